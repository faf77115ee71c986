#include "exe/pc/GameSession.h"

#include "app/Engine.h"
#include "app/GameApplication.h"
#include "foundation/core/ServiceSlot.h"
#include "platform/windows/Clock.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingScreenIndicator.h"

GameSession::GameSession(int argumentCount, const char* const* arguments)
{
    ServiceSlot<SceneServices>::Install(&m_sceneServices);
    ServiceSlot<StageEnvironmentServices>::Install(&m_stageServices);
    ServiceSlot<WorldServices>::Install(&m_stageServices);
    ServiceSlot<StaticMeshServices>::Install(&m_staticMeshes);
    ServiceSlot<AnimationServices>::Install(&m_animation);
    ServiceSlot<AudioServices>::Install(&m_audio);
    ServiceSlot<FlashServices>::Install(&m_flash);
    ServiceSlot<MenuBackgroundServices>::Install(&m_menuBackground);
    ServiceSlot<MiniGameServices>::Install(&m_miniGames);
    UiAssetLoader::SetInstance(&m_assetLoader);
    m_saveData.Install();
    UiGameWorld::SetInstance(&m_uiWorld);
    m_application = new GameApplication();
    GameApplication::SetInstance(m_application);
    m_loadingIndicator = std::make_unique<LoadingScreenIndicator>(*LoadingScreen::GetInstance());
    m_application->GetGameStateStack().SetLoadingIndicator(m_loadingIndicator.get());
    m_application->GetGameStateStack().SetPopupUi(&m_popupUi);
    m_engine = new Engine(argumentCount, arguments, m_application);
}

GameSession::~GameSession()
{
    Shutdown();
}

double GameSession::Run()
{
    std::int64_t frequency = 1;
    std::int64_t loopStart = 0;
    std::int64_t loopEnd = 0;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&loopStart);
    m_engine->Run();
    QueryPerformanceCounter(&loopEnd);
    return static_cast<double>(loopEnd - loopStart) / static_cast<double>(frequency);
}

void GameSession::Shutdown()
{
    if (m_engine == nullptr)
        return;
    m_engine->Shutdown();
    delete m_engine;
    m_engine = nullptr;
    GameApplication::SetInstance(nullptr);
    delete m_application;
    m_application = nullptr;
    UiGameWorld::SetInstance(nullptr);
    m_saveData.Uninstall();
    UiAssetLoader::SetInstance(nullptr);
    ServiceSlot<MiniGameServices>::Install(nullptr);
    ServiceSlot<MenuBackgroundServices>::Install(nullptr);
    ServiceSlot<FlashServices>::Install(nullptr);
    ServiceSlot<AudioServices>::Install(nullptr);
    ServiceSlot<AnimationServices>::Install(nullptr);
    ServiceSlot<StaticMeshServices>::Install(nullptr);
    ServiceSlot<WorldServices>::Install(nullptr);
    ServiceSlot<StageEnvironmentServices>::Install(nullptr);
    ServiceSlot<SceneServices>::Install(nullptr);
}

std::uint64_t GameSession::GetFrameCount() const
{
    return m_engine != nullptr ? m_engine->GetFrameCount() : 0;
}

std::size_t GameSession::GetStartupStepCount() const
{
    return m_engine != nullptr ? m_engine->GetStartupSteps().size() : 0;
}
