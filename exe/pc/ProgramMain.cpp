#include "exe/pc/ProgramMain.h"

#include "app/ArgumentStore.h"
#include "app/BuildStamp.h"
#include "app/CommandLineCheck.h"
#include "app/GameEnvironment.h"
#include "exe/pc/GameSession.h"
#include "exe/pc/HeadlessMachine.h"
#include "exe/pc/ScriptedRun.h"
#include "foundation/diagnostics/Environment.h"
#include "gameflow/save/SaveGame.h"
#include "platform/swf/SwfStandIn.h"
#include "ui/background/BackgroundAnim.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
// The game reads its data relative to the current folder. On this platform no shortcut of an installer
// sets that folder: the game starts in whatever folder the shell stands in, and started elsewhere it would
// end in a fatal error after a screenful of files not found. So it refuses first, alone, with exit status 2
// (the README's table of exit statuses).
bool CheckDataFolder()
{
    if (GameEnvironment::HasDataFolder())
        return true;
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    std::fprintf(stderr,
                 "velmora: the current folder %s holds no data folder \"DvdPc\": start the game in the folder "
                 "that holds it (the build's sample data: BUILD_FOLDER/sampledata, where scripts/run-game.sh "
                 "BUILD_FOLDER starts it)\n",
                 error ? "" : here.c_str());
    return false;
}

// The program proper, once the launcher has been confirmed.
int RunGame(int argumentCount, const char* const* arguments, ScriptedRun& scripted)
{
    GameSession session(argumentCount, arguments);
    const double seconds = session.Run();
    const std::uint64_t frames = session.GetFrameCount();
    const std::size_t startupSteps = session.GetStartupStepCount();
    session.Shutdown();
    scripted.Finish(GameEnvironment::GetUserFolder().GetCString());

    // This build has no window to show what was played: the summary on standard output is how a
    // headless run (the README's run command, its checks) tells what the show did, system by system.
    std::printf("Velmora: %" PRIu64 " frames, %zu start-up steps, %.3f ms per frame\n", frames, startupSteps,
                frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0);
    std::printf("Background: %" PRIu64 " frames drawn\n", BackgroundAnim::GetInstance()->GetRenderCount());
    session.GetServices().GetAudio().PrintSummary();
    std::printf("Minigames: %d descriptions loaded\n", session.GetServices().GetMiniGames().GetLoadedDescriptionCount());
    const SaveGame& saves = *SaveGame::GetInstance();
    std::printf("Save game: %s\n", DescribeSaveGame(saves.GetLoadReport(), saves.GetSaveCounts()).GetCString());
    const SwfCounts flashCounts = SwfStandIn::GetCounts();
    std::printf("Flash: %" PRIu64 " movies loaded, %" PRIu64 " ticks, %" PRIu64 " draws\n", flashCounts.moviesLoaded,
                flashCounts.ticks, flashCounts.draws);
    session.GetServices().PrintModelSummary();
    scripted.PrintSummary();
    // Written out now, whether standard output is a terminal, a file or a pipe: nothing that happens
    // during the exit can take the summary with it.
    std::fflush(stdout);
    // 0, unless an input script stopped being played: a scripted run that stalls must not pass for one
    // that played to its end, so it ends with its own status (the program's exit statuses are listed in
    // the README).
    return scripted.GetExitStatus();
}
} // namespace

int RunProgram(int argumentCount, char** arguments, const char* buildTime)
{
    Environment& environment = *Singleton<Environment>::GetInstance();
    // The build information comes first, so that every crash dump and log line carries it, also those of
    // a refused command line. The compile time is what an unstamped build date leaves in place.
    environment.SetBuildTime(buildTime);
    BuildStamp::Apply(environment);
    // Named next, so that a crash dump written from here on carries the program's title.
    environment.SetProjectTitle(GameEnvironment::TITLE);
    static const ArgumentStore store(argumentCount, arguments);
    environment.SetArguments(store.GetCount(), store.GetArguments());
    // The options stand in for this platform's missing launcher dialog and bound the run; an argument
    // that is not one of them (a mistyped "--frame=100") would start a run other than the one asked for,
    // unbounded, so the command line is refused with exit status 2 (the README's table of exit statuses).
    const CommandLineCheck check = CheckCommandLine(environment.GetOptions());
    if (!ReportCommandLine(check) || !CheckDataFolder())
        return COMMAND_LINE_REFUSED;
    ScriptedRun scripted;
    if (!scripted.Start(check))
        return COMMAND_LINE_REFUSED;
    const int launched = LaunchOnHeadlessMachine(environment.GetOptions());
    if (launched != IDOK)
        return launched;
    return RunGame(store.GetCount(), store.GetArguments(), scripted);
}
