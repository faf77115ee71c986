// The letter-scramble quiz's folder "[PP]/Common/MiniGames/BuchstabensalatMiniGame": its description,
// settings at their defaults, camera shots, the question table (German clues of our own with their
// solution words in capitals, umlauts written out, some with repeated letters and some that begin and
// end with one letter) and the voice-over table "Buchstabensalat.csv"; its tutorial pages.
#include "tools/sampledata/games/BuchstabensalatSampleData.h"

#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleGames.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
const std::vector<std::pair<const char*, const char*>>& BuchstabensalatSampleRows()
{
    static const std::vector<std::pair<const char*, const char*>> rows = {
        {"Gelbe Frucht, die Affen lieben", "BANANE"},
        {"Tropische Frucht mit einem Schopf", "ANANAS"},
        {"Gro\xC3\x9F" "er Vogel, der nicht fliegen kann", "STRAUSS"},
        {"Rotes Gem\xC3\xBC" "se, oft im Salat", "TOMATE"},
        {"Hauptstadt von Deutschland", "BERLIN"},
        {"Ger\xC3\xA4t zum Telefonieren unterwegs", "HANDY"},
        {"Gefrorenes Wasser", "EIS"},
        {"Tier mit langem Hals in Afrika", "GIRAFFE"},
        {"S\xC3\xBC\xC3\x9F" "es Geb\xC3\xA4" "ck zum Geburtstag", "KUCHEN"},
        {"F\xC3\xA4hrt im Winter den Berg hinunter", "SCHLITTEN"},
        {"Instrument mit schwarzen und wei\xC3\x9F" "en Tasten", "KLAVIER"},
        {"Gelbe K\xC3\xB6rner am Kolben", "MAIS"},
        {"Kleines Haustier, das miaut", "KATZE"},
        {"Fallen im Herbst von den B\xC3\xA4umen", "BLAETTER"},
        {"Leuchtet nachts am Himmel", "MOND"},
        {"F\xC3\xA4hrt auf Schienen", "EISENBAHN"},
        {"S\xC3\xBC\xC3\x9F" "e Speise, die wackelt", "PUDDING"},
        {"Sch\xC3\xBCtzt vor Regen", "REGENSCHIRM"},
        {"Schreibger\xC3\xA4t mit Mine", "BLEISTIFT"},
        {"Gro\xC3\x9F" "e Hafenstadt an der Elbe", "HAMBURG"},
        {"Rote Beere im Sommer", "ERDBEERE"},
        {"Gr\xC3\xBCnes Blattgem\xC3\xBC" "se", "SPINAT"},
        {"Wachsen am Weinstock", "TRAUBEN"},
        {"Macht man im Schwimmbad", "SCHWIMMEN"},
    };
    return rows;
}

std::string BuchstabensalatSettingsValues()
{
    return "<Int32 id=\"Easy Correct letter placement probability of AI\" val=\"60\"/>\n"
           "<Int32 id=\"Medium Correct letter placement probability of AI\" val=\"70\"/>\n"
           "<Int32 id=\"Hard Correct letter placement probability of AI\" val=\"80\"/>\n"
           "<Float id=\"The letter placement time\" val=\"15\"/>\n"
           "<Float id=\"Mouse Damping\" val=\"0.05\"/>\n";
}

bool WriteBuchstabensalatData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"BuchstabensalatMiniGame", BuchstabensalatSettingsValues(), BuchstabensalatQuestionsCsv(),
                                    "Buchstabensalat.csv", "buchstabensalat_",
                                    {{"BUCH_SUCH", "Welches Wort suchen wir?"},
                                     {"BUCH_STABE", "Hier sind die Buchstaben."},
                                     {"BUCH_CORR", "Richtig, weiter so!"},
                                     {"BUCH_INCORR", "Falsch, der andere ist dran."},
                                     {"BUCH_SOLV", "Das Wort ist komplett!"},
                                     {"TIMEOUT3", "Die Zeit ist um."}}});
}

// The tutorial pages: taking a letter and dropping it, then for two humans the second player's page.
const SampleGameRegistration buchstabensalatData{
    "BuchstabensalatMiniGame", &WriteBuchstabensalatData,
    {{1400, "Nimm einen Buchstaben und lege ihn an seine Stelle im Wort."},
     {1402, "Spieler 2: Buchstaben nehmen und ablegen."}},
    {{"1400", "pc", "3", "Buchstaben w\xC3\xA4hlen und ablegen", "0", ""},
     {"1402", "pc", "3", "Spieler 2: Buchstaben ablegen", "0", ""}}};
} // namespace

// The clue; three unused cells; the solution word.
std::string BuchstabensalatQuestionsCsv()
{
    std::string text;
    for (const auto& [clue, word] : BuchstabensalatSampleRows())
        text += std::string(clue) + ";;;;" + word + "\r\n";
    return text;
}
