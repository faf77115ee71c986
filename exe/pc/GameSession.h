#pragma once

#include "exe/pc/GameServices.h"
#include "foundation/memory/TempHeapBlock.h"
#include "ui/UiPopupUi.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Engine;
class GameApplication;
class LoadingScreenIndicator;

// One run of the game once the launcher has been confirmed: the TEMP heap's block and the subsystems
// above the application frame installed, the application and the engine started. Run is the main
// loop; Shutdown takes the engine and the application down and uninstalls the subsystems, which live
// on (for their summaries) until the session ends. The program runs one session; the frame benchmark
// runs one as well.
//
//   GameSession session(argumentCount, arguments);
//   const double seconds = session.Run();
//   session.Shutdown();
class GameSession
{
public:
    GameSession(int argumentCount, const char* const* arguments);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the main loop until the application quits or its windows close; returns how long the loop
    // took in seconds.
    double Run();
    void Shutdown();

    // Frames run and start-up steps taken; both read before Shutdown.
    std::uint64_t GetFrameCount() const;
    std::size_t GetStartupStepCount() const;
    GameServices& GetServices() { return m_services; }

private:
    // The 4 MB block behind the TEMP heap, removed when the game has ended.
    TempHeapBlock m_tempBlock;
    GameServices m_services;
    GameApplication* m_application = nullptr;
    std::unique_ptr<LoadingScreenIndicator> m_loadingIndicator;
    UiPopupUi m_popupUi;
    Engine* m_engine = nullptr;
};
