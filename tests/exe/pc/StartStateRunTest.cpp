// Game states in the running game: a copy of the sample data (for the developer states, with a run's
// settings that name the start state) run headless in a child process as the program runs it (scripted input, a
// transcript), then read: the events of the transcript, and the clears the Direct3D stand-in kept.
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

// Settings that name the start state.
std::string StartStateSettings(const std::string& startState)
{
    return "<Config><Common><GameState name=\"" + startState + "\"/></Common></Config>";
}

// A fresh copy of the sample data for the run of the name, with the input script; with a start state,
// the run's settings start it.
void PrepareRun(const std::string& run, const std::string& script, const std::string& startState = "")
{
    const fs::path folder = RunFolder(run);
    fs::remove_all(folder);
    fs::create_directories(folder / "user");
    fs::copy(SampleDataPath(), folder / "data", fs::copy_options::recursive);
    std::ofstream(folder / "script.txt") << script;
    if (!startState.empty())
        std::ofstream(folder / kSettingsFile) << StartStateSettings(startState);
}

// The program's run in this process, as main runs it, then the clears the stand-in kept; exits.
[[noreturn]] void RunGame(const std::string& run)
{
    const fs::path folder = RunFolder(run);
    fs::current_path(folder / "data");
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    const std::string script = "--input-script=" + (folder / "script.txt").string();
    const std::string transcript = "--transcript=" + (folder / "transcript.txt").string();
    const std::string settings = "--settings=" + (folder / kSettingsFile).string();
    std::vector<const char*> arguments = {"velmora", "--autotest", "--frames=600", script.c_str(), transcript.c_str()};
    if (fs::exists(folder / kSettingsFile))
        arguments.push_back(settings.c_str());
    const int count = static_cast<int>(arguments.size());
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(count, arguments.data());
    ScriptedRun scripted;
    if (!scripted.Start(CheckCommandLine(environment.GetArguments())))
        std::exit(3);
    SetUpHeadlessMachine(environment.GetArguments());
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
    std::exit(0);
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
class StartStateRun : public testing::TestWithParam<StartStateCase>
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
    PrepareRun(entry.state, script, entry.state);
    EXPECT_EXIT(RunGame(entry.state), testing::ExitedWithCode(0), "");

    const std::vector<std::string> events = Events(entry.state);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), std::string("state push ") + entry.state + " name=" + entry.state)
        << "instead of the start-up screens";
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
TEST(StartStateRunData, ASettingsFileInTheDataFolderIsNotRead)
{
    const ScopedThreadsafeDeathTests threadsafe;
    const std::string run = "DataFolderSettings";
    PrepareRun(run, "at 100 quit\n");
    std::ofstream(RunFolder(run) / "data" / "DvdPc/Common/Config/Settings.xml") << StartStateSettings("HudTestState");
    EXPECT_EXIT(RunGame(run), testing::ExitedWithCode(0), "");
    const std::vector<std::string> events = Events(run);
    ASSERT_FALSE(events.empty());
    EXPECT_THAT(events.front(), testing::StartsWith("state push StartupState"));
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
