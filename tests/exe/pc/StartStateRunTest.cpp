// Game states in the running game: a copy of the sample data (for the developer states and a minigame, with
// the direct start and a run's settings that name the state) run headless in a child process as the program
// runs it (scripted input, a transcript), then read: the events of the transcript, the clears the Direct3D stand-in kept, and what
// the run wrote on standard error.
#include "app/CommandLineCheck.h"
#include "app/GameEnvironment.h"
#include "app/Launcher.h"
#include "exe/pc/GameSession.h"
#include "exe/pc/HeadlessMachine.h"
#include "exe/pc/ScriptedRun.h"
#include "foundation/diagnostics/Environment.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "tests/support/SampleData.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "tools/directstart/DirectStart.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The run's own settings, handed over with "--settings=".
constexpr const char* kSettingsFile = "settings.xml";
constexpr const char* kClearCall = "IDirect3DDevice9::Clear(";

// Where one run keeps its data, user folder, script, transcript and the clears it saw; the same path in
// the test and in the child that runs the game.
fs::path RunFolder(const std::string& run)
{
    return fs::path(testing::TempDir()) / ("velmora-run-" + run);
}

std::vector<std::string> ReadLines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Settings that name the state the direct start starts.
std::string StartStateSettings(const std::string& startState)
{
    return "<Config><Common><GameState name=\"" + startState + "\"/></Common></Config>";
}

// A fresh copy of the sample data for the run of the name, with the input script; with settings, the
// run's settings are those.
void PrepareRun(const std::string& run, const std::string& script, const std::string& settings = "")
{
    const fs::path folder = RunFolder(run);
    fs::remove_all(folder);
    fs::create_directories(folder / "user");
    fs::copy(SampleDataPath(), folder / "data", fs::copy_options::recursive);
    std::ofstream(folder / "script.txt") << script;
    if (!settings.empty())
        std::ofstream(folder / kSettingsFile) << settings;
}

// The program's run in this process, as main runs it, then the clears the stand-in kept and the run's
// summary (its standard error into a file); exits with the run's status.
[[noreturn]] void RunGame(const std::string& run, int frames = 600)
{
    const fs::path folder = RunFolder(run);
    fs::current_path(folder / "data");
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    const std::string frameBound = "--frames=" + std::to_string(frames);
    const std::string script = "--input-script=" + (folder / "script.txt").string();
    const std::string transcript = "--transcript=" + (folder / "transcript.txt").string();
    const std::string settings = "--settings=" + (folder / kSettingsFile).string();
    std::vector<const char*> arguments = {"velmora", "--autotest", frameBound.c_str(), script.c_str(), transcript.c_str()};
    if (fs::exists(folder / kSettingsFile))
        arguments.push_back(settings.c_str());
    const int count = static_cast<int>(arguments.size());
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(count, arguments.data());
    ScriptedRun scripted;
    if (!scripted.Start(CheckCommandLine(environment.GetOptions())))
        std::exit(3);
    SetUpHeadlessMachine(environment.GetOptions());
    if (RunLauncher(GameEnvironment::GetUserFolder()) != IDOK)
        std::exit(4);
    {
        GameSession session(count, arguments.data());
        session.Run();
        std::ofstream clears(folder / "clears.txt");
        for (const std::string& call : D3D9StandIn::GetCallLog().GetCalls(kClearCall))
            clears << call << '\n';
        session.Shutdown();
    }
    scripted.Finish(GameEnvironment::GetUserFolder().GetCString());
    if (std::freopen((folder / "errors.txt").c_str(), "w", stderr) == nullptr)
        std::exit(5);
    scripted.PrintSummary();
    std::fflush(stderr);
    std::exit(scripted.GetExitStatus());
}

// The frame of the transcript's last event of that text.
std::string FrameOf(const std::string& run, const std::string& event)
{
    std::string frame;
    for (const std::string& line : ReadLines(RunFolder(run) / "transcript.txt"))
    {
        const std::size_t space = line.find(' ');
        if (line.substr(space + 1) == event)
            frame = line.substr(0, space);
    }
    return frame;
}

// The transcript's events without their frame numbers, up to the script's quit.
std::vector<std::string> Events(const std::string& run)
{
    std::vector<std::string> events;
    for (const std::string& line : ReadLines(RunFolder(run) / "transcript.txt"))
    {
        events.push_back(line.substr(line.find(' ') + 1));
        if (events.back().ends_with(": quit"))
            break;
    }
    return events;
}
} // namespace

// Runs with the direct start installed (in the child that runs the game too), the game's own start-up
// state restored after.
class DirectStartRun : public testing::Test
{
protected:
    void SetUp() override { InstallDirectStart(); }
    void TearDown() override { RemoveDirectStart(); }
};

struct StartStateCase
{
    const char* state;
    // What the state answers as its name (the Flash test answers "TestState").
    const char* name;
    // The colour each of its frames clears to.
    const char* colour;
    // The state leaves on the back action.
    bool leavesOnBack;
};

// One state per test, so that the child that runs the game runs that state's test alone.
class StartStateRun : public DirectStartRun, public testing::WithParamInterface<StartStateCase>
{
};

TEST_P(StartStateRun, TheSettingsStartTheDeveloperStateWhichTheBackActionLeavesOrNot)
{
    const StartStateCase& entry = GetParam();
    const ScopedThreadsafeDeathTests threadsafe;
    // The back action 20 frames after the state came up; the run ends 2 frames after the state has gone,
    // or 20 frames after the back action.
    const std::string popped = std::string("state pop ") + entry.name;
    const std::string script = std::string("on \"state loaded ") + entry.name + "\" after 20 key ESCAPE press\n" +
                               "on \"" + popped + "\" after 2 quit\n" + "on \"script line 1:\" after 20 quit\n";
    PrepareRun(entry.state, script, StartStateSettings(entry.state));
    EXPECT_EXIT(RunGame(entry.state), testing::ExitedWithCode(0), "");

    const std::vector<std::string> events = Events(entry.state);
    const std::string pushed = std::string("state push ") + entry.state + " name=" + entry.state;
    const auto push = [](const std::string& event) { return event.starts_with("state push "); };
    const auto first = std::find_if(events.begin(), events.end(), push);
    ASSERT_NE(first, events.end());
    EXPECT_EQ(*first, std::string("state push StartupState name=") + entry.state);
    const auto second = std::find_if(first + 1, events.end(), push);
    ASSERT_NE(second, events.end());
    EXPECT_EQ(*second, pushed) << "instead of the start-up screens";
    const bool left = std::find(events.begin(), events.end(), popped) != events.end();
    EXPECT_EQ(left, entry.leavesOnBack) << "popped before the script quit";
    EXPECT_THAT(ReadLines(RunFolder(entry.state) / "clears.txt"),
                testing::Contains(testing::HasSubstr(std::string(", ") + entry.colour + ", ")));
    fs::remove_all(RunFolder(entry.state));
}

INSTANTIATE_TEST_SUITE_P(DeveloperStates, StartStateRun,
                         testing::Values(StartStateCase{"HudTestState", "HudTestState", "0xFF204080", true},
                                         StartStateCase{"SwfTestState", "TestState", "0xFF000000", true},
                                         StartStateCase{"AssetTestState", "AssetTestState", "0xFF800000", false},
                                         StartStateCase{"TestState", "TestState", "0xFF808080", false}),
                         [](const testing::TestParamInfo<StartStateCase>& run) { return run.param.state; });

// The data folder holds no settings of the run: a settings file put under its configuration is not read,
// and the game starts with the start-up screens.
using StartStateRunData = DirectStartRun;

TEST_F(StartStateRunData, ASettingsFileInTheDataFolderIsNotRead)
{
    const ScopedThreadsafeDeathTests threadsafe;
    const std::string run = "DataFolderSettings";
    PrepareRun(run, "at 100 quit\n");
    std::ofstream(RunFolder(run) / "data" / "DvdPc/Common/Config/Settings.xml") << StartStateSettings("HudTestState");
    EXPECT_EXIT(RunGame(run), testing::ExitedWithCode(0), "");
    const std::vector<std::string> events = Events(run);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "state push StartupState name=StartupState");
    fs::remove_all(RunFolder(run));
}

// The end-of-show screen reached from the main menu's credits in the running game (the start-up screens,
// a profile, the options, the credits): one random contestant, and the back action leads back to the menu.
TEST(EndScreenRun, TheMenusCreditsShowTheEndScreenWhichTheBackActionLeaves)
{
    const ScopedThreadsafeDeathTests threadsafe;
    const std::string run = "Credits";
    const std::string script = "on \"startup ready\" key RETURN press\n"
                               "on \"menu screen 0\" after 10 callback Profile.swf triggerProfile0\n"
                               "on \"menu screen 1\" after 10 callback MainMenu.swf triggerOptions\n"
                               "on \"menu screen 7\" after 10 callback Options.swf triggerCredits\n"
                               "on \"state loaded GameEndState\" after 60 key ESCAPE press\n"
                               "on \"state push MainMenuState startminigame=0\" after 10 quit\n"
                               "at 6000 quit\n";
    PrepareRun(run, script);
    EXPECT_EXIT(RunGame(run), testing::ExitedWithCode(0), "");
    const std::vector<std::string> events = Events(run);
    const std::vector<std::string> expected = {"menu request credits", "state pop MainMenuState",
                                               "state push GameEndState randomcharacter=1",
                                               "state loaded GameEndState", "state pop GameEndState",
                                               "state push MainMenuState startminigame=0"};
    auto next = events.begin();
    for (const std::string& event : expected)
    {
        next = std::find(next, events.end(), event);
        EXPECT_NE(next, events.end()) << event << " (in this order)";
    }
    fs::remove_all(RunFolder(run));
}

struct StallCase
{
    const char* run;
    // The run's settings; empty: the start-up screens come first.
    const char* settings;
    // What the script does before it waits for an event that never comes.
    const char* firstSteps;
    // Where the stall's line says the run stands, and the transcript's event in whose frame it came there.
    const char* place;
    const char* cameThere;
};

// Runs whose script waits for an event that never comes while the game waits for the script: one in the
// main menu, one in a game started directly that waits for its player to get ready.
class StalledScriptRun : public DirectStartRun, public testing::WithParamInterface<StallCase>
{
};

TEST_P(StalledScriptRun, TheStallsLineSaysWhereTheRunStandsAndSinceWhichFrame)
{
    const StallCase& entry = GetParam();
    const ScopedThreadsafeDeathTests threadsafe;
    const std::string script = std::string(entry.firstSteps) + "on \"never\" key A press\n";
    PrepareRun(entry.run, script, entry.settings);
    EXPECT_EXIT(RunGame(entry.run, 6000), testing::ExitedWithCode(SCRIPT_STALLED), "");

    const std::vector<std::string> errors = ReadLines(RunFolder(entry.run) / "errors.txt");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("the entry waits for the event \"never\""));
    const std::string frame = FrameOf(entry.run, entry.cameThere);
    ASSERT_FALSE(frame.empty()) << entry.cameThere;
    EXPECT_THAT(errors[0], testing::EndsWith(std::string("; the run stands at ") + entry.place + " since frame " + frame));
    fs::remove_all(RunFolder(entry.run));
}

INSTANTIATE_TEST_SUITE_P(
    Places, StalledScriptRun,
    testing::Values(StallCase{"MainMenu", "", "on \"startup ready\" key RETURN press\n", "the screen MainMenuState",
                              "state loaded MainMenuState"},
                    StallCase{"SlingshotReadyUp",
                              "<Config><Common><GameState name=\"MiniGameState\" MiniGameMode=\"practice\" "
                              "MiniGameName=\"FlitschenMiniGame\" Character1=\"HipGuy\" Character2=\"Tamo\" "
                              "SecondPlayerIsAI=\"true\"/></Common></Config>",
                              "on \"tutorial screen 4\" after 5 callback Pregame.swf triggerStart\n",
                              "the minigame FlitschenMiniGame in its state READY UP", "minigame enters READY UP"}),
    [](const testing::TestParamInfo<StallCase>& run) { return run.param.run; });
