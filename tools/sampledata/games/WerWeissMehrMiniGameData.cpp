// The answer-picking quiz's folder: its description, settings (the opponent's defaults), camera shots,
// question table and voice-over table.
#include "tools/sampledata/PickQuizTables.h"
#include "tools/sampledata/QuizFolderData.h"
#include "tools/sampledata/SampleGames.h"

#include <string>

namespace
{
// Supplies one quiz's own parts, the difficulty settings and the spoken lines, and hands them with
// the text from WerWeissMehrQuestionsCsv to WriteQuizFolder, whose result is returned unchanged.
// The registration holds a pointer to WriteWerWeissMehrData, so the work happens when that is
// called.
std::string WerWeissMehrSettingsValues()
{
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* hitRates[] = {"50", "70", "90"};
    // Index d picks from all three arrays: d = 1 writes "Medium Hit-Rate" as 70 and "Medium
    // Hit-Rate Change" as 3. The rate rises with the difficulty while the change shrinks.
    const char* changes[] = {"5", "3", "1"};
    std::string values;
    for (int d = 0; d < 3; ++d)
    {
        values += std::string("<Int32 id=\"") + difficulties[d] + " Hit-Rate\" val=\"" + hitRates[d] + "\"/>\n";
        values += std::string("<Float id=\"") + difficulties[d] + " Hit-Rate Change\" val=\"" + changes[d] + "\"/>\n";
    }
    return values + "<Float id=\"Min Think Time\" val=\"1\"/>\n<Float id=\"Max Think Time\" val=\"4\"/>\n";
}

bool WriteWerWeissMehrData(const SampleFolder& folder)
{
    return WriteQuizFolder(folder, {"WerWeissMehrMiniGame", WerWeissMehrSettingsValues(), WerWeissMehrQuestionsCsv(),
                                    "WerWeissMehr.csv", "werweissmehr_",
                                    {{"FIRST", "Wer weiß mehr? Hier kommt die erste Frage."},
                                     {"NEXT", "Und weiter mit der nächsten Frage."},
                                     {"PANSWEROK", "Richtig, das zählt!"},
                                     {"PANSWERNO", "Das war leider falsch, der Punkt geht an die andere Seite."},
                                     {"TIENOPOINT", "Alle zehn gefunden, niemand bekommt einen Punkt."}}});
}

// The id 1200 stands twice, as a number beside its text and as a string in the page row, so
// renumbering has to touch both.
const SampleGameRegistration werWeissMehrData{
    "WerWeissMehrMiniGame", &WriteWerWeissMehrData,
    {{1200, "Wähle abwechselnd eine richtige Antwort. Wer zuerst danebenliegt, gibt dem anderen einen Punkt."}},
    {{"1200", "pc", "3", "Antwort anklicken", "0", ""}}};
} // namespace
