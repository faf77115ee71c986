/*
 * Builds the German text sheet from a fixed block of shared rows followed by the rows of the
 * sample games, and writes it as one file. The shared ids are each used once but are not sorted,
 * so a reader cannot rely on their order. Some literals are split after a \x escape because such
 * an escape takes in every hex digit that follows: without the split, the "e" after \x9f or the
 * "c" after \xbc would become part of the number.
 */
#include "tools/sampledata/TextData.h"

#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleGames.h"

#include <string>

namespace
{
// Rows of "id;text", CR LF after each row, UTF-8.
constexpr const char* kGermanTexts = "0;\"Controller %number% wurde getrennt. Bitte wieder anschlie\xc3\x9f"
                                     "en.\"\r\n"
                                     "20220;\"Controller %number% fehlt.\"\r\n"
                                     "20230;\"Keine Controller verf\xc3\xbc"
                                     "gbar.\"\r\n"
                                     "20310;\"Zu viele Controller angeschlossen.\"\r\n"
                                     "61010;\"Zur\xc3\xbc"
                                     "ck\"\r\n"
                                     // The main menu's profile, show and team screens.
                                     "10;\"Show\"\r\n"
                                     "20;\"Teamspiel\"\r\n"
                                     "61050;\"Ein gespeichertes Spiel wartet.\"\r\n"
                                     "61090;\"Weiterspielen?\"\r\n"
                                     "61060;\"Weiter\"\r\n"
                                     "61070;\"Neues Spiel\"\r\n"
                                     "61303;\"Neues Profil\"\r\n"
                                     // The minigames' ready-up titles and tie-breaker messages.
                                     "9070;\"%NAME1%, bereit?\"\r\n"
                                     "9080;\"%NAME1% und %NAME2%, bereit?\"\r\n"
                                     "9090;\"%NAME1%, bereit?\"\r\n"
                                     "25051;\"Stechen!\"\r\n"
                                     "26452;\"Stechen!\"\r\n"
                                     "25960;\"Stechen!\"\r\n"
                                     "26041;\"Stechen!\"\r\n"
                                     "26140;\"Stechen!\"\r\n"
                                     "26211;\"Stechen!\"\r\n"
                                     "26250;\"Stechen!\"\r\n"
                                     "26310;\"Stechen!\"\r\n"
                                     "26370;\"Stechen!\"\r\n"
                                     "26490;\"Stechen im Finale!\"\r\n";
} // namespace

bool WriteTextData(const SampleFolder& folder)
{
    // The last shared row ends in CR LF, so the first game row starts on a line of its own. A row
    // added at the end of the block needs that ending too, or the two rows would run together.
    return folder.WriteText("DvdPc/Common/Text/german.csv", std::string(kGermanTexts) + SampleGameTextRows());
}
