/*
 * Checks how the minigame manager turns the Info.xml of minigame folders into descriptions it can
 * look up by name, by Id and by kind. The tests write small XML files into a temporary project
 * folder, load them in bulk or folder by folder, then ask the manager and the captured log what
 * came of them. Manager and file system are process-wide singletons, so descriptions and the
 * "[PP]" shortcut have to be dropped after a test, or the next one would start with them. The last
 * test runs on the sample data instead and, having no fixture, sets up and tidies by itself.
 */
#include "data/files/FileSystem.h"
#include "minigames/framework/MiniGameManager.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace
{
// Builds the text of an Info.xml with every child element but the one named by skipChild. The
// default "" equals no child name, so nothing is left out. An empty text still writes its element:
// SpecialFx comes out as an open and a close tag, which loads, while skipping it makes the file
// incomplete. Values are pasted in unescaped, so they must hold no XML special characters.
std::string InfoXml(const std::string& miniGame, const std::string& id, const std::string& type,
                    const std::string& skipChild = "")
{
    std::string xml = "<MiniGameInfo MiniGame=\"" + miniGame + "\" Id=\"" + id + "\">";
    const std::pair<const char*, std::string> children[] = {
        {"EditorName", miniGame + " Editor"}, {"Type", type},       {"Stage", "MainStage"},
        {"SideStage", "StageMinigame"},      {"SkyDome", "Sky"},    {"SpecialFx", ""},
    };
    for (const auto& [name, text] : children)
        if (skipChild != name)
            xml += std::string("<") + name + ">" + text + "</" + name + ">";
    return xml + "</MiniGameInfo>";
}

// The process's working folder while it lives, for paths that are relative as the shipped ones are.
class WorkingFolder
{
public:
    // The previous folder is read in the initializer, before the body changes it; the other way
    // round the destructor would return to the wrong place. The working folder belongs to the
    // whole process, so relative paths everywhere are affected while this object lives.
    explicit WorkingFolder(const std::filesystem::path& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(m_previous); }
    // A copy would restore the folder a second time, at the end of its own life, so copying is
    // ruled out.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

// A project folder "DvdPc" (the "[PP]" shortcut while the fixture lives) with minigame folders under
// "Common/MiniGames"; the manager's descriptions are forgotten at the end.
class MiniGameDescriptionsTest : public ::testing::Test
{
protected:
    MiniGameDescriptionsTest()
    {
        // The members are built before this body runs, so the temporary folder already has its
        // path here. The shortcut ends in a slash.
        FileSystem::GetInstance()->AddShortcut("[PP]", String((m_folder.Path().string() + "/DvdPc/").c_str()));
    }
    // This body runs before m_log and m_folder are destroyed, so the shortcut is gone before the
    // folder it points into.
    ~MiniGameDescriptionsTest() override
    {
        Manager().ClearDescriptions();
        FileSystem::GetInstance()->RemoveShortcut("[PP]");
    }

    static MiniGameManager& Manager() { return *MiniGameManager::GetInstance(); }

    // The folder name and the name inside the text are given apart, so that a test can make them
    // disagree, as "Foo" holding "Bar" does.
    void WriteInfo(const std::string& folder, const std::string& text)
    {
        m_folder.WriteFile("DvdPc/Common/MiniGames/" + folder + "/Info.xml", text);
    }

    TemporaryFolder m_folder;
    CapturedLog m_log;
};

// Turns descriptions into plain strings, keeping their order, so that a failed comparison prints
// names instead of pointers. The pointers must not be null.
std::vector<std::string> Names(const std::vector<const MiniGameDescription*>& descriptions)
{
    std::vector<std::string> names;
    for (const MiniGameDescription* description : descriptions)
        names.push_back(description->name.GetCString());
    return names;
}
} // namespace

// Fifteen entries are written and nine load: Alpha, Beta, Lower, WordId, EmptyId, HighId,
// TrailingId, NegativeId and NoId. An odd Id or Type does not cost a minigame its place; a wrong
// name, a missing child or an unreadable file does.
TEST_F(MiniGameDescriptionsTest, EveryMinigameFolderWithASoundDescriptionIsLoaded)
{
    WriteInfo("AlphaMiniGame", InfoXml("AlphaMiniGame", "3", "Action"));
    WriteInfo("BetaMiniGame", InfoXml("BetaMiniGame", "0", "Quiz"));
    WriteInfo("LowerMiniGame", InfoXml("LowerMiniGame", "24", "action"));
    // Complete and well named, so the folder name "Common" alone keeps it out.
    WriteInfo("Common", InfoXml("Common", "5", "Action"));
    WriteInfo("Foo", InfoXml("Bar", "6", "Action"));
    WriteInfo("MissingChildMiniGame", InfoXml("MissingChildMiniGame", "7", "Action", "SpecialFx"));
    WriteInfo("WordIdMiniGame", InfoXml("WordIdMiniGame", "x1", "Action"));
    WriteInfo("EmptyIdMiniGame", InfoXml("EmptyIdMiniGame", "", "Action"));
    WriteInfo("HighIdMiniGame", InfoXml("HighIdMiniGame", "25", "Action"));
    WriteInfo("TrailingIdMiniGame", InfoXml("TrailingIdMiniGame", "7x", "Action"));
    WriteInfo("NegativeIdMiniGame", InfoXml("NegativeIdMiniGame", "-3", "Action"));
    // InfoXml cannot leave out the Id attribute, so an empty one is written and then cut. The
    // searched text is six characters long: a space, I, d, the equals sign and two quotes.
    std::string noId = InfoXml("NoIdMiniGame", "", "Quiz");
    noId.erase(noId.find(" Id=\"\""), 6);
    WriteInfo("NoIdMiniGame", noId);
    // Neither Type nor the root element is closed, so the parse itself fails.
    WriteInfo("BrokenMiniGame", "<MiniGameInfo MiniGame=\"BrokenMiniGame\" Id=\"8\"><Type>");
    m_folder.WriteFile("DvdPc/Common/MiniGames/NoInfoMiniGame/Scenes.xml", "<Root/>");
    // The text is valid and names its own file, so the one thing wrong with it is being a file and
    // not a folder.
    m_folder.WriteFile("DvdPc/Common/MiniGames/LooseFile.xml", InfoXml("LooseFile.xml", "9", "Action"));

    EXPECT_EQ(Manager().LoadMiniGames("[PP]/Common/MiniGames"), 9);
    EXPECT_EQ(Manager().GetState(), MiniGameManager::STATE_DESCRIPTIONS_LOADED);
    EXPECT_EQ(Manager().GetDescriptionCount(), 9);
    EXPECT_TRUE(m_log.Contains("Loading MiniGame from '"));
    // A missing Id or one that is no number reads 0, and the minigame stays.
    EXPECT_TRUE(m_log.Contains("the Id 'x1' of 'WordIdMiniGame' is not a number; it reads 0"));
    EXPECT_TRUE(m_log.Contains("the Id '' of 'EmptyIdMiniGame' is not a number; it reads 0"));
    EXPECT_TRUE(m_log.Contains("the Id '' of 'NoIdMiniGame' is not a number; it reads 0"));
    for (const char* name : {"WordIdMiniGame", "EmptyIdMiniGame", "NoIdMiniGame"})
        EXPECT_EQ(Manager().GetMiniGameId(name), 0) << name;
    // The logged paths are matched from the folder name on, since what stands before it changes
    // with the temporary folder.
    EXPECT_TRUE(m_log.Contains("BrokenMiniGame/Info.xml' cannot be read"));
    EXPECT_TRUE(m_log.Contains("MissingChildMiniGame/Info.xml' has no \"SpecialFx\""));
    // Every folder skipped, and every description read with a value it does not know, says so.
    EXPECT_TRUE(m_log.Contains("NoInfoMiniGame/Info.xml' cannot be opened; the minigame is skipped"));
    EXPECT_TRUE(m_log.Contains("Foo/Info.xml' describes the minigame 'Bar', not 'Foo'; the minigame is skipped"));
    EXPECT_TRUE(m_log.Contains("the Type 'action' of 'LowerMiniGame' is neither \"Action\" nor \"Quiz\"; the minigame "
                               "counts as a quiz"));

    const MiniGameDescription* alpha = Manager().FindDescription("AlphaMiniGame");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->id, 3);
    EXPECT_TRUE(alpha->isAction);
    EXPECT_EQ(alpha->editorName, String("AlphaMiniGame Editor"));
    EXPECT_EQ(alpha->stage, String("MainStage"));
    EXPECT_EQ(alpha->sideStage, String("StageMinigame"));
    EXPECT_EQ(alpha->skyDome, String("Sky"));
    EXPECT_EQ(alpha->specialEffects, String(""));
    // The path comes back with the shortcut resolved to the real folder, not as the "[PP]" text
    // that was passed in.
    EXPECT_EQ(alpha->dataPath, String((m_folder.Path().string() + "/DvdPc/Common/MiniGames/AlphaMiniGame").c_str()));
    EXPECT_FALSE(Manager().FindDescription("LowerMiniGame")->isAction);

    EXPECT_EQ(Manager().FindDescriptionById(24), Manager().FindDescription("LowerMiniGame"));
    // Beyond the Ids with play counters.
    EXPECT_EQ(Manager().GetMiniGameId("HighIdMiniGame"), 25);
    // An Id read as an integer attribute: its leading number.
    EXPECT_EQ(Manager().GetMiniGameId("TrailingIdMiniGame"), 7);
    // A negative Id is kept as it stands: no table is indexed by it unchecked.
    EXPECT_EQ(Manager().GetMiniGameId("NegativeIdMiniGame"), -3);
    EXPECT_EQ(Manager().FindDescriptionById(-3), Manager().FindDescription("NegativeIdMiniGame"));
    // Id 5 was written for "Common" alone, so finding nothing shows that the folder was left out.
    EXPECT_EQ(Manager().FindDescriptionById(5), nullptr);
    EXPECT_EQ(Manager().GetMiniGameId("BetaMiniGame"), 0);
    // An unknown name answers -1, which differs from the 0 of a known minigame whose Id could not
    // be read.
    EXPECT_EQ(Manager().GetMiniGameId("Foo"), -1);
    EXPECT_TRUE(m_log.Contains("MiniGameManager::GetMiniGameId: there is no minigame 'Foo'"));
    // Four minigames hold Id 0 here: Beta, EmptyId, NoId and WordId. Beta is the first by name.
    EXPECT_EQ(Manager().FindDescriptionById(0), Manager().FindDescription("BetaMiniGame"));
    // Lower is in this list because its Type "action" has a small a, and the comparison minds the
    // case. Both lists come sorted by name, and together their 3 and 6 entries make up the 9
    // loaded.
    EXPECT_EQ(Names(Manager().GetQuizMiniGames()),
              (std::vector<std::string>{"BetaMiniGame", "LowerMiniGame", "NoIdMiniGame"}));
    EXPECT_EQ(Names(Manager().GetActionMiniGames()),
              (std::vector<std::string>{"AlphaMiniGame", "EmptyIdMiniGame", "HighIdMiniGame",
                                        "NegativeIdMiniGame", "TrailingIdMiniGame", "WordIdMiniGame"}));
    Manager().SetCurrentName("BetaMiniGame");
    EXPECT_EQ(Manager().FindCurrentDescription(), Manager().FindDescription("BetaMiniGame"));
    // The manager outlives the test, so the current name is put back to empty.
    Manager().SetCurrentName("");
}

// Two games may share an Id: both are kept, and the lookup by Id answers the first by name.
TEST_F(MiniGameDescriptionsTest, SharedIdsAreKeptAndKnownNamesKeepTheirFirstDescription)
{
    WriteInfo("AlphaMiniGame", InfoXml("AlphaMiniGame", "3", "Action"));
    EXPECT_EQ(Manager().LoadMiniGames("[PP]/Common/MiniGames"), 1);

    // A folder outside the project folder keeps its path with slashes only.
    m_folder.WriteFile("Elsewhere/TakenMiniGame/Info.xml", InfoXml("TakenMiniGame", "3", "Quiz"));
    // Same name as the minigame already loaded but with Id 4 and another Type, so that an
    // overwrite would show.
    m_folder.WriteFile("Elsewhere/AlphaMiniGame/Info.xml", InfoXml("AlphaMiniGame", "4", "Quiz"));
    m_folder.WriteFile("Elsewhere/DeltaMiniGame/Info.xml", InfoXml("DeltaMiniGame", "4", "Quiz"));
    const std::string elsewhere = m_folder.Path().string() + "/Elsewhere/";
    EXPECT_TRUE(Manager().LoadDescription(String((elsewhere + "TakenMiniGame").c_str())));
    EXPECT_EQ(Manager().FindDescription("TakenMiniGame")->id, 3);
    EXPECT_EQ(Manager().FindDescriptionById(3), Manager().FindDescription("AlphaMiniGame"));
    // Loading a known name again counts as success, yet the Id stays 3 and not 4: the description
    // read first wins.
    EXPECT_TRUE(Manager().LoadDescription(String((elsewhere + "AlphaMiniGame").c_str())));
    EXPECT_EQ(Manager().FindDescription("AlphaMiniGame")->id, 3);
    // The same folder spelled with backslashes must load and come back as the spelling with
    // slashes.
    std::string backslashed = elsewhere + "DeltaMiniGame";
    for (char& c : backslashed)
        if (c == '/')
            c = '\\';
    EXPECT_TRUE(Manager().LoadDescription(String(backslashed.c_str())));
    EXPECT_EQ(Manager().FindDescription("DeltaMiniGame")->dataPath, String((elsewhere + "DeltaMiniGame").c_str()));
    // Four loads leave three descriptions, Alpha, Taken and Delta, since the second Alpha added
    // none.
    EXPECT_EQ(Manager().GetDescriptionCount(), 3);
}

// The data path is the folder with slashes; only a folder listed under "Data" is written with "[PP]/",
// whatever the shortcut resolves to (here the shipped "DvdPc\").
TEST_F(MiniGameDescriptionsTest, TheDataPathWritesALeadingDataFolderAsTheProjectShortcut)
{
    // Declared first, so it is destroyed last of the locals, and the old working folder is back
    // before the fixture deletes the temporary one.
    const WorkingFolder inFolder(m_folder.Path());
    // Takes the place of the fixture's absolute folder. Being relative, it now depends on the
    // working folder set above.
    FileSystem::GetInstance()->AddShortcut("[PP]", "DvdPc\\");
    m_folder.WriteFile("Data/Common/MiniGames/FooMiniGame/Info.xml", InfoXml("FooMiniGame", "1", "Action"));
    WriteInfo("BarMiniGame", InfoXml("BarMiniGame", "2", "Action"));
    const struct
    {
        const char* folder;
        const char* name;
        const char* dataPath;
    } cases[] = {
        {"Data\\Common\\MiniGames\\FooMiniGame", "FooMiniGame", "[PP]/Common/MiniGames/FooMiniGame"},
        {"DvdPc\\Common\\MiniGames\\BarMiniGame", "BarMiniGame", "DvdPc/Common/MiniGames/BarMiniGame"},
    };
    // The first case loses "Data" and gains "[PP]". The second lies in the very folder the
    // shortcut stands for and still keeps "DvdPc", so the rule looks at the written name, not at
    // where the shortcut leads.
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Manager().LoadDescription(c.folder)) << c.folder;
        const MiniGameDescription* description = Manager().FindDescription(c.name);
        ASSERT_NE(description, nullptr) << c.folder;
        EXPECT_EQ(description->dataPath, String(c.dataPath));
    }
}

// Finding no folder is not an error that stops the loading: the state still moves on, so code
// waiting for it does not hang. An empty path given to LoadDescription is refused with false.
TEST_F(MiniGameDescriptionsTest, AMissingFolderLoadsNothingAndStillFinishes)
{
    EXPECT_EQ(Manager().LoadMiniGames("[PP]/Common/NoMiniGames"), 0);
    EXPECT_EQ(Manager().GetState(), MiniGameManager::STATE_DESCRIPTIONS_LOADED);
    EXPECT_EQ(Manager().GetDescriptionCount(), 0);
    EXPECT_FALSE(Manager().LoadDescription(""));
}

TEST(MiniGameSampleDescriptionsTest, TheShippedDataDescribesEveryMinigameFolderAndTheSampleMinigamesAddTheirOwnIds)
{
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
    CapturedLog log;
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    std::int32_t described = 0;
    // The expected number is counted from the disk, so sample data may grow without a change here.
    // The check that it is above zero keeps an empty folder from passing as 0 equal to 0.
    for (const auto& entry : std::filesystem::directory_iterator(SampleDataPath("/DvdPc/Common/MiniGames")))
        described += std::filesystem::exists(entry.path() / "Info.xml") ? 1 : 0;
    EXPECT_GT(described, 0);
    EXPECT_EQ(manager.LoadMiniGames("[PP]/Common/MiniGames"), described);
    const MiniGameDescription* crossbow = manager.FindDescription("ArmbrustschiessenMiniGame");
    ASSERT_NE(crossbow, nullptr);
    EXPECT_EQ(crossbow->id, 1);
    EXPECT_TRUE(crossbow->isAction);
    // Looked at before the sample minigames are loaded, so it speaks for the shipped data alone.
    EXPECT_FALSE(log.Contains("LoadDescription: "));
    EXPECT_TRUE(manager.HasDescription("AirhockeyMiniGame"));
    // The framework's sample minigames beside them, as the tools load both.
    EXPECT_EQ(manager.LoadMiniGames(String(TestDataPath("/MiniGames").c_str())), 16);
    // The sum holds because no sample minigame repeats a shipped name; a repeated one would keep
    // its first description and add nothing.
    EXPECT_EQ(manager.GetDescriptionCount(), described + 16);
    EXPECT_EQ(manager.GetMiniGameId("SampleAction01MiniGame"), 25);
    EXPECT_EQ(manager.GetMiniGameId("SampleQuiz08MiniGame"), 40);
    EXPECT_EQ(manager.GetState(), MiniGameManager::STATE_DESCRIPTIONS_LOADED);
    // The shared folder is listed but never read as a minigame.
    EXPECT_TRUE(log.Contains("Loading MiniGame from '"));
    // Both separators are tried, since the logged path may join folder and file with either.
    EXPECT_FALSE(log.Contains("Common/Info.xml"));
    EXPECT_FALSE(log.Contains("Common\\Info.xml"));
    manager.ClearDescriptions();
    FileSystem::GetInstance()->RemoveShortcut("[PP]");
}
