/*
 * Checks the generated sample data folder, partly through the game's own loaders (settings, text
 * sheet, model paths, problem log) and partly by scanning directories and reading files directly.
 * The fixture opens a device, publishes a texture manager on it, then points the game environment
 * at the folder before a test body runs. Roots, settings and texts live in process-wide objects,
 * so what a test loads must be undone before the next one starts. Tests that loop over a folder
 * also check how many items they met, because a loop over nothing would otherwise pass.
 */
#include "app/ContentPaths.h"
#include "app/GameEnvironment.h"
#include "data/files/FileSystem.h"
#include "data/xml/Settings.h"
#include "data/xml/TextManager.h"
#include "foundation/diagnostics/Log.h"
#include "render/textures/TextureManager.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedStandardError.h"
#include "tests/support/SampleData.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "tools/sampledata/MiniGameIds.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{
// The text between the first `before` and the `after` that follows it; empty when either is missing.
std::string ElementText(const std::string& text, const std::string& before, const std::string& after)
{
    // With "<Type>Quiz</Type>", `before` is found at 0 and is 6 long, `after` is found at 10, so
    // 10 - 0 - 6 = 4 characters are returned. An element with no content also gives an empty
    // string, so callers can't tell it from a missing one.
    const std::size_t begin = text.find(before);
    if (begin == std::string::npos)
        return "";
    // The search starts behind `before`, so an `after` that occurs earlier in the text or inside
    // `before` is not taken.
    const std::size_t end = text.find(after, begin + before.size());
    return end == std::string::npos ? "" : text.substr(begin + before.size(), end - begin - before.size());
}

// The game environment on the generated data folder; the default roots and empty settings afterwards.
// The engine publishes its texture manager (on a device, for its placeholders) before the game starts.
class SampleDataTest : public DeviceFixture
{
protected:
    SampleDataTest()
    {
        Open();
        m_textures = std::make_unique<TextureManager>();
        // The instance is a plain pointer; the fixture keeps the ownership.
        TextureManager::SetInstance(m_textures.get());
    }
    // The body runs before the members are destroyed, so the published pointer is cleared while
    // the manager still exists. The device fixture, as the base class, is destroyed last.
    ~SampleDataTest() override { TextureManager::SetInstance(nullptr); }

    void SetUp() override
    {
        // The base folder is static state that outlives this object, which is why TearDown has to
        // restore the roots.
        GameEnvironment::SetBaseFolder(SampleDataPath("/DvdPc").c_str());
        m_environment.Initialize();
    }

    void TearDown() override
    {
        m_environment.Shutdown();
        GameEnvironment::RestoreShippedRoots();
        // Settings is a singleton; without this, the values of Engine.xml would still be there for
        // the next test in the process.
        Settings::Instance()->Clear();
    }

    std::unique_ptr<TextureManager> m_textures;
    GameEnvironment m_environment;
};
} // namespace

TEST_F(SampleDataTest, EngineConfigurationHoldsTheDefaultDisplayMode)
{
    Settings& settings = *Settings::Instance();
    // Every check below reads from this file, so a failed load ends the test here.
    ASSERT_TRUE(settings.LoadFile("[CP]/Config/Engine.xml"));
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/width"), 1280);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/height"), 720);
    EXPECT_EQ(settings.GetInt("Vantorel/Windows/BackBuffer/refreshRate"), 60);
    EXPECT_STREQ(settings.GetString("Vantorel/Windows/BackBuffer/format").GetCString(), "R8G8B8A8");
    EXPECT_STREQ(settings.GetString("Vantorel/Windows/BackBuffer/antiAliasing").GetCString(), "none");
    EXPECT_TRUE(settings.GetBool("Vantorel/Windows/BackBuffer/vSync"));
    EXPECT_TRUE(settings.GetBool("Vantorel/Windows/BackBuffer/fullScreen"));
    std::vector<std::pair<String, String>> attributes;
    ASSERT_TRUE(settings.GetAttributes("Common/GameState", attributes));
    // Asserted rather than expected, because the next lines index the first element.
    ASSERT_EQ(attributes.size(), 1u);
    EXPECT_STREQ(attributes[0].first.GetCString(), "name");
    EXPECT_STREQ(attributes[0].second.GetCString(), "StartupState");
}

TEST_F(SampleDataTest, TextSheetHoldsTheControllerMessages)
{
    TextManager& texts = *Singleton<TextManager>::GetInstance();
    ASSERT_TRUE(texts.LoadTextFile("[PP]/Common/Text/german.csv", "", true));
    for (const std::int32_t id : {0, 20220, 20230, 20310, 61010})
        EXPECT_TRUE(texts.HasText(id, 1)) << id;
    // The sheet's text comes back with its "%number%" placeholder still in it.
    EXPECT_STREQ(texts.GetText(20220, 1).ToAscii().GetCString(), "Controller %number% fehlt.");
    // The text manager is a singleton too, so the test removes the sheet it loaded.
    texts.UnloadAll();
}

TEST_F(SampleDataTest, EveryModelAndStateGraphOfTheCommonTreeIsWhereTheGameLoadsThemFrom)
{
    const std::filesystem::path common = SampleDataPath("/DvdPc/Common");
    std::size_t models = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(common))
    {
        // The comparison is case-sensitive: a file ending in ".GR2" would be neither checked nor
        // counted.
        if (entry.path().extension() != ".gr2" && entry.path().extension() != ".gsf")
            continue;
        ++models;
        // Rebuilds the path the way the game asks for it: the part below Common, with forward
        // slashes, behind "[CP]/". The resolver may answer with another folder, so the existence
        // check is on its result and not on the scanned file.
        const std::string relative = std::filesystem::relative(entry.path(), common).generic_string();
        const String resolved = ResolveModelPath(String(("[CP]/" + relative).c_str()));
        EXPECT_TRUE(FileSystem::GetInstance()->FileExists(resolved)) << relative << " as " << resolved.GetCString();
    }
    // A lower bound, so models can be added without touching the test while a mostly empty tree
    // still fails.
    EXPECT_GT(models, 100u);
}

TEST_F(SampleDataTest, EveryDescribedMinigameHasItsTitleOnTheTitleCard)
{
    const std::filesystem::path common = SampleDataPath("/DvdPc/Common");
    std::size_t games = 0;
    for (const auto& entry : std::filesystem::directory_iterator(common / "MiniGames"))
    {
        // Skips folders without a description, and also plain files such as IngameTutorials.csv,
        // since no path leads through them.
        if (!std::filesystem::exists(entry.path() / "Info.xml"))
            continue;
        ++games;
        // Spelled as the game asks for it, the air hockey's title with a capital H.
        const std::string folder = entry.path().filename().string();
        const std::string title = (folder == "AirhockeyMiniGame" ? std::string("AirHockeyMiniGame") : folder) + ".tga";
        EXPECT_TRUE(std::filesystem::exists(common / "Gui/Titlecard/Textures/Text" / title)) << title;
    }
    EXPECT_GT(games, 0u);
}

// Each described game carries its class's Id, its kind and its stage, and the tutorial sheet holds at
// least one page of its own (the pages Id x 100 + 100 + offset).
TEST_F(SampleDataTest, EveryDescribedMinigameHasItsIdItsKindItsStageAndItsTutorialPages)
{
    const std::filesystem::path games = SampleDataPath("/DvdPc/Common/MiniGames");
    std::set<std::int32_t> pages;
    std::ifstream sheet(games / "IngameTutorials.csv");
    // Only rows that begin with a digit count as pages, which also keeps std::stoi from throwing
    // on headings or blank rows; it reads the leading digits and ignores the rest of the row. If
    // the sheet can't be opened the set stays empty and each game fails its page check below.
    for (std::string row; std::getline(sheet, row);)
        if (!row.empty() && row[0] >= '0' && row[0] <= '9')
            pages.insert(std::stoi(row));
    std::size_t described = 0;
    std::size_t actionGames = 0;
    for (const auto& entry : std::filesystem::directory_iterator(games))
    {
        // Opening fails for an entry without an Info.xml, which then isn't counted as a game.
        std::ifstream file(entry.path() / "Info.xml");
        if (!file)
            continue;
        ++described;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string info = text.str();
        // The match is literal, so the description has to name its own folder and put the Id
        // straight after it; any other name or attribute order leaves the Id text empty.
        const std::string head = "<MiniGameInfo MiniGame=\"" + name + "\" Id=\"";
        const std::string idText = ElementText(info, head, "\">");
        ASSERT_FALSE(idText.empty()) << info;
        // std::stoi would read "12x" as 12 and throw on "x", so anything but digits is rejected
        // first.
        ASSERT_EQ(idText.find_first_not_of("0123456789"), std::string::npos) << info;
        const std::int32_t id = std::stoi(idText);
        EXPECT_EQ(id, SampleMiniGameId(name));
        const std::string kind = ElementText(info, "<Type>", "</Type>");
        EXPECT_TRUE(kind == "Action" || kind == "Quiz") << info;
        actionGames += kind == "Action" ? 1 : 0;
        const std::string stage = ElementText(info, "<Stage>", "</Stage>");
        EXPECT_FALSE(stage.empty()) << info;
        // std::all_of is true for an empty range, hence the separate check for an empty stage. The
        // parameter is an unsigned char because std::isalpha is undefined for negative values
        // other than EOF.
        EXPECT_TRUE(std::all_of(stage.begin(), stage.end(), [](unsigned char c) { return std::isalpha(c) != 0; })) << info;
        // For an Id of 12 the pages run from 1300 to 1399: lower_bound gives the smallest page
        // from 1300 up, and it must lie below 1400. This relies on the set being sorted.
        const auto first = pages.lower_bound(id * 100 + 100);
        EXPECT_TRUE(first != pages.end() && *first < id * 100 + 200) << "no tutorial page of the Id " << id;
    }
    // Every game the program has, and nothing else: a show draws its quiz and action games from these.
    EXPECT_EQ(described, std::size(kSampleMiniGameIds));
    EXPECT_EQ(actionGames, 11u);
}

TEST_F(SampleDataTest, EveryNumberedVoiceLineOfTheMainMenuIsThere)
{
    const std::filesystem::path voices = SampleDataPath("/DvdPc/Common/MiniGames/Common/VoiceOvers");
    // Each prefix with its highest number; the numbering starts at 1 and has no gaps.
    const std::pair<const char*, std::int32_t> lines[] = {{"GEN_STARTUP", 24},    {"GEN_PLAYERNR", 10},
                                                          {"GEN_CHOOSENAMES", 10}, {"GEN_CHOOSENAMEP", 10},
                                                          {"GEN_PLAYERWHO", 22},  {"GEN_CHARCHOS", 15}};
    for (const auto& [name, count] : lines)
        for (std::int32_t number = 1; number <= count; ++number)
        {
            // Numbers are padded to two digits: 9 gives "GEN_STARTUP_09.wav" and 10 gives
            // "GEN_STARTUP_10.wav".
            const std::string file = std::string(name) + (number < 10 ? "_0" : "_") + std::to_string(number) + ".wav";
            EXPECT_TRUE(std::filesystem::exists(voices / file)) << file;
        }
}

// The problem lines name the file the game reads: a model asked for under "[CP]" is read from the PC
// data (the common folder holds a copy of the camera files), a file of another kind from the folder it
// is asked in, and a model that is nowhere keeps that folder too.
TEST_F(SampleDataTest, ProblemLinesNameAModelWhereThePcDataHoldsIt)
{
    const ScopedThreadsafeDeathTests threadsafe; // the lines on standard error are counted per process
    const auto linesNameTheFilesRead = [] {
        const std::string expected =
            "velmora: AssetLoader: '" + SampleDataPath("/DvdPc/Pc/Cameras/Intro_Cam_char_sel_01.gr2") + "' could not be loaded\n" +
            "velmora: Texture '" + SampleDataPath("/DvdPc/Common/Gui/LoadingScreen/ZMK3Logo.tga") + "' could not be loaded.\n" +
            "velmora: ModelUtil: could not load '" + SampleDataPath("/DvdPc/Common/Cameras/Nowhere.gr2") + "'\n";
        // The process id keeps test processes that run at the same time from capturing into the
        // same file.
        const std::string file = testing::TempDir() + "velmora_problem_lines_" + std::to_string(getpid());
        CapturedStandardError captured(file);
        EnableLogToStandardError(false);
        LogDataProblem("AssetLoader: '%s' could not be loaded", "[CP]/Cameras/Intro_Cam_char_sel_01.gr2");
        // Asked for with backslashes, yet the expected line has forward slashes.
        LogDataProblem("Texture '%s' could not be loaded.", "[CP]\\Gui\\LoadingScreen\\ZMK3Logo.tga");
        LogDataProblem("ModelUtil: could not load '%s'", "[CP]/Cameras/Nowhere.gr2");
        const std::string shown = captured.Finish();
        std::remove(file.c_str());
        // Only an exit code leaves this process, so both texts are printed to show where they
        // differ.
        if (shown != expected)
            std::fprintf(stderr, "expected:\n%sshown:\n%s", expected.c_str(), shown.c_str());
        return shown == expected;
    };
    // The lambda runs in the death test's child process, so redirecting standard error and
    // switching the log there leaves the parent untouched. Its result travels back as the exit
    // code, 0 for a match.
    EXPECT_EXIT(std::exit(linesNameTheFilesRead() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
