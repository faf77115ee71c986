// The estimation quiz's folder: its description, settings (every value at its default), camera shots,
// question table with silent recordings of its questions and solutions, the voice-over table and the
// game's click sound.
#include "tools/sampledata/NumPadQuizFolder.h"
#include "tools/sampledata/NumPadQuizTables.h"
#include "tools/sampledata/SampleGames.h"

#include <string>

namespace
{
// Builds the settings as one XML element per line. The nested loops join each difficulty with each
// suffix, so the outer index picks the row of values and the inner one the column.
std::string SchaetzenSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // Rows follow the difficulties and columns the suffixes, so reordering one array alone would
    // give values to the wrong ids. With d = 1 and field = 0 the loop writes the id "Medium
    // Exactly Correct Hit-Rate" with the value 90.
    const char* values[][3] = {{"70", "50", "100"}, {"90", "30", "60"}, {"70", "5", "10"}};
    // The leading space separates the suffix from the difficulty's name in the finished id.
    const char* suffixes[] = {" Exactly Correct Hit-Rate", " Estimation Percent +/- Min", " Estimation Percent +/- Max"};
    std::string settings;
    for (int d = 0; d < 3; ++d)
        for (int field = 0; field < 3; ++field)
            settings += std::string("<Int32 id=\"") + difficulties[d] + suffixes[field] + "\" val=\"" + values[d][field] + "\"/>\n";
    return settings + "<Float id=\"No Answer Timeout\" val=\"30\"/>\n<Float id=\"Player Timer Delay\" val=\"7\"/>\n"
                      "<Float id=\"Ai Answer Delay\" val=\"5.5\"/>\n";
}

bool WriteSchaetzenData(const SampleFolder& folder)
{
    // The same table text goes into the folder and into both lists of recordings, so a changed
    // question table changes all three together.
    const std::string questions = SchaetzenQuestionsCsv();
    std::vector<std::string> recordings = NumPadQuizRecordings(questions, 1);
    const std::vector<std::string> solutions = NumPadQuizRecordings(questions, 7);
    // The folder's description takes a single list of recordings, so the solutions are appended to
    // the questions'; that is why the first list is not const.
    recordings.insert(recordings.end(), solutions.begin(), solutions.end());
    return WriteNumPadQuizFolder(
        folder, {"SchaetzenMiniGame", SchaetzenSettingsValues(), questions, "Schaetzen.csv", "schaetzen_",
                 {{"INTRO", "Willkommen zum Schätzen! Wer liegt näher dran?"},
                  {"RULES", "Ich stelle eine Frage, ihr tippt eine Zahl. Wer näher liegt, bekommt den Punkt."},
                  {"FIRST", "Hier kommt die erste Schätzfrage."},
                  {"NEXT", "Und die nächste Frage."},
                  {"YOURTURN", "Jetzt bist du dran mit deiner Schätzung."},
                  {"TIENOPOINT", "Gleich nah dran, dafür gibt es keinen Punkt."},
                  {"SCHA_CORRECT", "Genau getroffen! Unglaublich."},
                  {"SCHA_CORRECTT", "Genau getroffen, da staunt sogar der Moderator."},
                  {"SCHA_CLOSE", "Das war näher dran. Ein Punkt!"},
                  {"SCHA_CLOSET", "Ich lag näher dran, der Punkt gehört mir."},
                  {"PROBEFIN", "Die Proberunde ist vorbei."},
                  {"PWIN", "Gewonnen! Herzlichen Glückwunsch."},
                  {"TWIN", "Diesmal habe ich gewonnen."},
                  {"INTRESULT", "Schauen wir auf den Zwischenstand."}},
                 {},
                 recordings,
                 "DvdPc/Common/Audio/Sfx/Minigames/SchaetzenMiniGame/",
                 {"sfx_giveanswer"}});
}

const SampleGameRegistration schaetzenData{
    "SchaetzenMiniGame", &WriteSchaetzenData,
    {{600, "Tippe deine Schätzung ein und bestätige mit OK."}},
    {{"600", "pc", "3", "Zahl eintippen", "0", ""}}};
} // namespace
