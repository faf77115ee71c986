/*
 * Generates the folders of the sample minigames and their tutorial pages. Small helpers build the
 * settings and cast XML as strings, WriteGame puts one game's files together, and the public
 * functions loop over the action and quiz games. Names, Ids and tutorial keys all derive from the
 * same two constants, the games per kind and the first Id, so the parts stay in step. Every write
 * reports success, and the first failure stops the work.
 */
#include "tools/sampleminigames/SampleMiniGameData.h"

#include "tools/sampledata/MiniGameData.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/sampleminigames/QuestionsCsv.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
// The minigame sources register the numbers 01 to 08 for each kind, so raising this also needs new
// registrations there.
constexpr int kGamesPerKind = 8;
constexpr int kSampleQuestions = 10;
constexpr int kSampleAnswers = 4;

// The number is padded to two digits: "Quiz" and 3 give "SampleQuiz03MiniGame".
std::string SampleName(const char* kind, int number)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Sample%s%02dMiniGame", kind, number);
    return name;
}

std::string ActionSettings()
{
    std::string values = "<Float id=\"Play Time\" val=\"4\"/>\n";
    const char* difficulties[] = {"Easy", "Normal", "Hard"};
    for (int side = 0; side < 2; ++side)
        for (int difficulty = 0; difficulty < 3; ++difficulty)
            values += "<Int32 id=\"Points Player " + std::to_string(side + 1) + " " + difficulties[difficulty] +
                      "\" val=\"" + std::to_string(side * 6 + difficulty + 1) + "\"/>\n";
    // The platform section comes before the common values, so 1.5 is the pc's play time and 4 the
    // common one.
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "<Float id=\"Play Time\" val=\"1.5\"/>\n", values);
}

std::string QuizSettings()
{
    return SettingsCastXml("MiniGame/Settings", 2.0f, 2.0f, "<Float id=\"Answer Time\" val=\"10\"/>\n",
                           "<Int32 id=\"Question Count\" val=\"3\"/>\n<Float id=\"Answer Time\" val=\"6\"/>\n");
}

// The cast of the game objects with the card prop "Card" (SampleCardProp) and its shadow's settings.
std::string GameObjectsXml()
{
    return R"(<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MiniGame/GameObjects"/><I id="CastType" val="1"/>
<Section id="Cast"><Section id="GameObjects">
<Section id="Member_0"><T id="Name" val="Card"/><T id="Type" val="SampleCardProp"/><I id="MemberType" val="1"/>
<Section id="Object"><Section id="BlobShadowComponent"><Float id="Stickiness" val="0.75"/></Section>
<Section id="TransformationComponent"/></Section></Section>
</Section></Section></Section></Section></Section></Root>
)";
}

bool WriteGame(const SampleFolder& folder, const std::string& root, const std::string& name, int id, bool isAction)
{
    // A copy of the fourth global scene, so renaming it leaves the shared list alone. The list
    // must hold at least four scenes.
    SampleScene own = SampleGlobalScenes()[3];
    own.name = "SCENE_" + name;
    const std::string path = root + "/" + name + "/";
    bool written = folder.WriteText(path + "Info.xml", MiniGameInfoXml(name, id, isAction, "MainStage", "StageMinigame")) &&
                   folder.WriteText(path + "Scenes.xml", SceneCastXml("MiniGame/Scenes", {own})) &&
                   folder.WriteText(path + "GameObjects.xml", GameObjectsXml()) &&
                   folder.WriteText(path + name + ".xml", isAction ? ActionSettings() : QuizSettings());
    // Only quiz games read questions, so action folders get no table.
    if (written && !isAction)
        written = folder.WriteText(path + "Questions.csv", QuestionsCsv(kSampleQuestions, kSampleAnswers, false, false));
    return written;
}
} // namespace

bool WriteSampleMiniGameData(const SampleFolder& folder, const std::string& miniGamesPath)
{
    for (int number = 1; number <= kGamesPerKind; ++number)
    {
        // Quiz Ids follow directly after the action Ids: with a first Id of 25, action game 1 gets
        // 25 and quiz game 1 gets 25 + 8 + 1 - 1 = 33.
        if (!WriteGame(folder, miniGamesPath, SampleName("Action", number), kFirstSampleMiniGameId + number - 1, true) ||
            !WriteGame(folder, miniGamesPath, SampleName("Quiz", number), kFirstSampleMiniGameId + kGamesPerKind + number - 1,
                       false))
            return false;
    }
    return true;
}

std::string SampleMiniGameTutorialRows()
{
    std::string rows;
    for (int game = 0; game < 2 * kGamesPerKind; ++game)
    {
        // The first game gives 25 * 100 + 100 = 2600 and the last one, game 15, gives 40 * 100 +
        // 100 = 4100.
        const std::string key = std::to_string((kFirstSampleMiniGameId + game) * 100 + 100);
        // The literal is split because the "c" after \xBC is a hex digit and would be read as part
        // of the escape.
        rows += key + ";pc;3;Probe " + std::to_string(game) + ": Taste dr\xC3\xBC" "cken;0;\r\n";
    }
    return rows;
}

bool WriteSampleMiniGameTutorials(const SampleFolder& folder)
{
    const std::filesystem::path table = folder.GetRoot() / kSampleTutorialTable;
    // Binary mode keeps the line ends as they are, so the table is not altered beyond the added
    // rows.
    std::ifstream in(table, std::ios::binary);
    std::stringstream shipped;
    shipped << in.rdbuf();
    std::string text = shipped.str();
    const std::size_t header = text.find('\n');
    // Covers a table that could not be opened as well as one without a complete header line.
    if (!in || header == std::string::npos)
        return false;
    // The rows go right below the header, ahead of the existing ones. Each call inserts them
    // again, so call this once per copy.
    text.insert(header + 1, SampleMiniGameTutorialRows());
    return folder.WriteText(kSampleTutorialTable, text) &&
           WriteTgaPicture(folder, std::string(kSampleTutorialPictures) + SampleName("Action", 1) + "_01.tga", 64, 36,
                           [](float u, float v) { return Color32(PictureByte(u), PictureByte(v), 160, 255); });
}
