#include "app/ArgumentStore.h"
#include "app/BuildStamp.h"
#include "app/Engine.h"
#include "app/GameApplication.h"
#include "app/GameEnvironment.h"
#include "app/Launcher.h"
#include "app/services/ServiceSlot.h"
#include "exe/pc/HeadlessMachine.h"
#include "exe/pc/PcAudioServices.h"
#include "foundation/diagnostics/Environment.h"
#include "foundation/memory/TempHeapBlock.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/Clock.h"
#include "scene/services/SceneServicesImplementation.h"
#include "ui/UiFlashServices.h"
#include "ui/UiPopupUi.h"
#include "ui/background/BackgroundAnim.h"
#include "ui/background/UiMenuBackgroundServices.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingScreenIndicator.h"

#include <cinttypes>
#include <cstdio>

namespace
{
// The program proper, once the launcher has been confirmed.
int RunGame(int argumentCount, const char* const* arguments)
{
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetProjectTitle(GameEnvironment::TITLE);
    environment.SetBuildTime(__DATE__ " " __TIME__);
    BuildStamp::Apply(environment);

    // The 4 MB block behind the TEMP heap, removed when the game has ended.
    TempHeapBlock tempBlock;
    // The subsystems above the application frame, installed for the engine's lifetime.
    SceneServicesImplementation sceneServices;
    ServiceSlot<SceneServices>::Install(&sceneServices);
    PcAudioServices audio;
    ServiceSlot<AudioServices>::Install(&audio);
    UiFlashServices flash;
    ServiceSlot<FlashServices>::Install(&flash);
    UiMenuBackgroundServices menuBackground;
    ServiceSlot<MenuBackgroundServices>::Install(&menuBackground);
    auto* application = new GameApplication();
    GameApplication::SetInstance(application);
    LoadingScreenIndicator loadingIndicator(*LoadingScreen::GetInstance());
    application->GetGameStateStack().SetLoadingIndicator(&loadingIndicator);
    UiPopupUi popupUi;
    application->GetGameStateStack().SetPopupUi(&popupUi);
    auto* engine = new Engine(argumentCount, arguments, application);

    std::int64_t frequency = 1;
    std::int64_t loopStart = 0;
    std::int64_t loopEnd = 0;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&loopStart);
    engine->Run();
    QueryPerformanceCounter(&loopEnd);

    const std::uint64_t frames = engine->GetFrameCount();
    const std::size_t startupSteps = engine->GetStartupSteps().size();
    engine->Shutdown();
    delete engine;
    GameApplication::SetInstance(nullptr);
    delete application;
    ServiceSlot<MenuBackgroundServices>::Install(nullptr);
    ServiceSlot<FlashServices>::Install(nullptr);
    ServiceSlot<AudioServices>::Install(nullptr);
    ServiceSlot<SceneServices>::Install(nullptr);

    const double seconds = static_cast<double>(loopEnd - loopStart) / static_cast<double>(frequency);
    std::printf("Velmora: %" PRIu64 " frames, %zu start-up steps, %.3f ms per frame\n", frames, startupSteps,
                frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0);
    std::printf("Background: %" PRIu64 " frames drawn\n", BackgroundAnim::GetInstance()->GetRenderCount());
    audio.PrintSummary();
    const SwfCounts flashCounts = SwfStandIn::GetCounts();
    std::printf("Flash: %" PRIu64 " movies loaded, %" PRIu64 " ticks, %" PRIu64 " draws\n", flashCounts.moviesLoaded,
                flashCounts.ticks, flashCounts.draws);
    // Written out now, whether standard output is a terminal, a file or a pipe: nothing that happens
    // during the exit can take the summary with it.
    std::fflush(stdout);
    return 0;
}
} // namespace

int main(int argumentCount, char** arguments)
{
    static const ArgumentStore store(argumentCount, arguments);
    Environment& environment = *Singleton<Environment>::GetInstance();
    environment.SetArguments(store.GetCount(), store.GetArguments());
    SetUpHeadlessMachine(environment.GetArguments());

    const INT_PTR launcherResult = RunLauncher(GameEnvironment::GetUserFolder());
    if (launcherResult != IDOK)
        return static_cast<int>(launcherResult);
    return RunGame(store.GetCount(), store.GetArguments());
}
