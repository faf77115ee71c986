// The mental-arithmetic quiz's folder: its description, settings (the opponent's numbers at their
// defaults), camera shots with the two winners' shots, task table with silent recordings of its
// solutions, and the voice-over table.
#include "tools/sampledata/NumPadQuizFolder.h"
#include "tools/sampledata/NumPadQuizTables.h"
#include "tools/sampledata/SampleGames.h"

#include <string>

namespace
{
// Builds the settings text and hands it, with the task table, host lines and winner scenes, to
// WriteNumPadQuizFolder, which does the writing. The registration object at the end carries the
// function that starts this. The task table is generated once and also used to derive the
// recordings, so both rest on the same tasks.
std::string KopfrechnenSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // One row per difficulty, with columns in the order of the suffixes below. Reordering either
    // array alone would put values under the wrong ids.
    const char* values[][5] = {{"7", "11", "70", "0", "0"}, {"3", "5", "90", "0", "0"}, {"1", "5", "70", "0", "0"}};
    const char* suffixes[] = {" Minimum Reaction Time", " Maximum Reaction Time", " Hit-Rate", " No Buzzing Chance",
                              " No Answer Chance"};
    std::string settings;
    // Writes 15 entries, three difficulties with five fields each. For d = 1 and field = 2 the id
    // is "Medium Hit-Rate" and the value 90; the space comes from the start of the suffix. Both
    // limits are fixed numbers and must grow with the arrays.
    for (int d = 0; d < 3; ++d)
        for (int field = 0; field < 5; ++field)
            settings += std::string("<Int32 id=\"") + difficulties[d] + suffixes[field] + "\" val=\"" + values[d][field] + "\"/>\n";
    return settings + "<Float id=\"No Buzzing Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
                      "<Float id=\"Post Buzzing Delay\" val=\"0.5\"/>\n<Int32 id=\"Characters per second\" val=\"15\"/>\n";
}

bool WriteKopfrechnenData(const SampleFolder& folder)
{
    // Kept in a variable because it is needed twice below, as the table itself and as the source
    // of the recordings.
    const std::string questions = KopfrechnenQuestionsCsv();
    return WriteNumPadQuizFolder(
        folder, {"KopfrechnenMiniGame", KopfrechnenSettingsValues(), questions, "Kopfrechnen.csv", "kopfrechnen_",
                 {{"INTRO", "Willkommen zum Kopfrechnen!"},
                  {"RULES", "Wer zuerst buzzert, tippt das Ergebnis ein. Falsch gerechnet gibt dem Gegner den Punkt."},
                  {"FIRST", "Hier kommt die erste Aufgabe."},
                  {"NEXT", "Und die nächste Aufgabe."},
                  {"PANSWEROK", "Richtig gerechnet!"},
                  {"PANSWERNO", "Das war leider falsch."},
                  {"TIMEOUT2", "Niemand hat gebuzzert, diese Aufgabe ist vorbei."},
                  {"TIMEOUT3", "Die Zeit ist um."},
                  {"GEN_SOLUTION", "Die richtige Lösung lautet:"},
                  {"PROBEFIN", "Die Proberunde ist vorbei."},
                  {"PWIN", "Gewonnen! Herzlichen Glückwunsch."},
                  {"TWIN", "Diesmal habe ich gewonnen."},
                  {"INTRESULT", "Schauen wir auf den Zwischenstand."}},
                 {"SCENE_WIN_PLAYER_ONE", "SCENE_WIN_PLAYER_TWO"},
                 NumPadQuizRecordings(questions, 1),
                 "",
                 {}});
}

// Each of the numbers 700 to 702 occurs twice, as the key of a text and as a string in a row. A
// new text with an input hint needs an entry in both lists.
const SampleGameRegistration kopfrechnenData{
    "KopfrechnenMiniGame", &WriteKopfrechnenData,
    {{700, "Buzzere und tippe das Ergebnis ein."}, {701, "Tippe das Ergebnis ein und bestätige mit OK."},
     {702, "Spieler 2: Buzzere und tippe das Ergebnis ein."}},
    {{"700", "pc", "3", "Buzzern", "0", ""}, {"701", "pc", "3", "Ergebnis eintippen", "0", ""},
     {"702", "pc", "3", "Buzzern", "0", ""}}};
} // namespace
