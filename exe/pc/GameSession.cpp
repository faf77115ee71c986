/*
 * Builds the application and the engine, times the engine's main loop and takes both down again.
 * The application must exist before the engine, which is given a pointer to it, and is deleted
 * after it for the same reason. A null engine pointer marks the session as shut down.
 */
#include "exe/pc/GameSession.h"

#include "app/Engine.h"
#include "app/GameApplication.h"
#include "platform/windows/Clock.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingScreenIndicator.h"

GameSession::GameSession(int argumentCount, const char* const* arguments)
{
    m_application = new GameApplication();
    GameApplication::SetInstance(m_application);
    m_loadingIndicator = std::make_unique<LoadingScreenIndicator>(*LoadingScreen::GetInstance());
    // The state stack gets a plain pointer; the indicator is a member of the session and so
    // outlives the application, which Shutdown deletes.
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
    // Ticks divided by ticks per second: 30,000,000 ticks at a frequency of 10,000,000 make 3.0
    // seconds.
    return static_cast<double>(loopEnd - loopStart) / static_cast<double>(frequency);
}

void GameSession::Shutdown()
{
    // After an explicit Shutdown, the destructor's call ends here.
    if (m_engine == nullptr)
        return;
    m_engine->Shutdown();
    delete m_engine;
    m_engine = nullptr;
    GameApplication::SetInstance(nullptr);
    delete m_application;
    m_application = nullptr;
    m_services.Uninstall();
}

std::uint64_t GameSession::GetFrameCount() const
{
    return m_engine != nullptr ? m_engine->GetFrameCount() : 0;
}

std::size_t GameSession::GetStartupStepCount() const
{
    return m_engine != nullptr ? m_engine->GetStartupSteps().size() : 0;
}
