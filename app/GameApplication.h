#pragma once

#include "app/GameEnvironment.h"
#include "app/ScreenPointerLayout.h"
#include "app/VantorelUserApplication.h"
#include "app/gamestates/GameStateStack.h"
#include "foundation/core/AsyncCaller.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/Mutex.h"
#include "render/immediate/FrameRateCounter.h"
#include "render/immediate/ImmediateRenderer.h"

#include <memory>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class AsyncTaskDispatcher;
class GameOstrix;
class OrthogonalCamera;
struct CameraView;

class GameStateParameters;

// The game as the engine runs it. Init brings the game's managers up on the "Startup" thread while the
// main thread keeps the screen cleared, then starts the second phase "GameApplication::InitAsync" on
// its own thread and queues the start state "StartupState" with the attributes of the settings key
// "Common/GameState" as its parameters. Until that phase has finished, frames run the state stack and the
// loading screen only; after it, the Flash layer, force feedback, music and
// interface sounds join. Exit undoes every step of the start-up, the states first. The start-up is
// waited for however long it takes; one whose thread ends without finishing ends the program with a
// fatal error.
class GameApplication : public VantorelUserApplication
{
public:
    using WindowResizeListener = Delegate<void, Window*>;

    static constexpr const char* START_STATE = "StartupState";
    static constexpr float FRAME_RATE_WINDOW = 0.25f;

    GameApplication();
    ~GameApplication() override;
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The one application of the program (set by the main function); null outside its life.
    static GameApplication* GetInstance();
    static void SetInstance(GameApplication* application);

    void Init(Engine* engine) override;
    void Exit() override;
    void Update(float dt) override;
    void Render() override;
    bool WantsQuit() override { return m_quit; }
    // The data roots of the game environment.
    const char* GetProjectPath() override { return GameEnvironment::GetProjectRoot().GetCString(); }
    const char* GetShaderPath() override { return GameEnvironment::GetShaderRoot().GetCString(); }
    // Built on first request from the display mode chosen in the launcher.
    const char* GetConfigXml() override;
    void OnWindowResized(Window* window) override;

    // Asks the state stack to end the game; it hands the request on to RequestQuit.
    virtual void QuitGame() { m_stack.RequestQuit(); }
    virtual bool IsQuittingGame() { return m_stack.IsQuitRequested(); }
    // The main loop ends at its next pass. Always accepted.
    virtual bool RequestQuit();
    virtual const char* GetTitle();

    GameStateStack& GetGameStateStack() { return m_stack; }

    void AddWindowResizeListener(const WindowResizeListener& listener);
    void RemoveWindowResizeListener(const WindowResizeListener& listener);

    // While paused, every update runs with dt = 0.
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }
    // True once the asynchronous start-up phase has finished (written on the main thread only).
    bool IsInitialised() const { return m_initialised; }
    const FrameRateCounter& GetFrameRateCounter() const { return m_frameRateCounter; }
    std::uint32_t GetMainThreadId() const { return m_mainThreadId; }

    // The start state's parameters from the attributes of "Common/GameState": START_STATE, whatever the
    // attributes say, with every attribute ("name" too) as a text parameter, in document order.
    static GameStateParameters* MakeStartStateParameters(const std::vector<std::pair<String, String>>& attributes);

private:
    // Start-up and exit run one table of paired steps (GameApplicationLifecycle.cpp).
    enum class Phase;
    struct LifecycleStep;
    static std::span<const LifecycleStep> GetLifecycleSteps();
    void RunSteps(Phase phase);
    // The start-up job of the "Startup" thread.
    void RunStartup(void* engine);
    // The asynchronous phase.
    void RunInitAsync(void* unused);
    // Steps that take more than one line.
    void CreateTaskDispatcher();
    void DeleteTaskDispatcher();
    void RegisterInputMapper();
    void CreateView();
    void DeleteView();
    void ApplyViewPort();
    void StartInitAsync();
    void CreatePopup();
    void DeletePopup();
    void QueueStartState();
    void RemoveStates();

    static constexpr const char* STARTUP_UNFINISHED = "The game cannot start: its start-up did not finish.";

    // Once the asynchronous phase has ended, the game is initialised; a phase whose thread ended
    // without returning ends the program.
    void CheckInitAsync();
    static void ClearBackBuffer();
    void DrawInterface();

    bool m_quit = false;
    bool m_initialised = false;
    // The game-global object, from the start-up thread's creation to the exit's deletion.
    GameOstrix* m_ostrix = nullptr;
    GameStateStack m_stack;
    bool m_paused = false;
    // Made and published as the current immediate renderer by the start-up job, deleted at exit.
    std::unique_ptr<ImmediateRenderer> m_renderer;
    // View 0 of the camera stack: no scene camera, the application's screen camera, the whole back buffer.
    CameraView* m_view = nullptr;
    OrthogonalCamera* m_camera = nullptr;
    FrameRateCounter m_frameRateCounter{FRAME_RATE_WINDOW};
    std::uint32_t m_mainThreadId;
    Mutex m_mutex;
    AsyncTaskDispatcher* m_taskDispatcher = nullptr;
    AsyncCaller m_initAsync{"GameApplication::InitAsync"};
    Engine* m_engine = nullptr;
    std::vector<WindowResizeListener> m_windowResizeListeners;
    // Handed to the state stack; owned here.
    MessagePopup* m_popup = nullptr;
    // The game mapper converts the mouse through it.
    ScreenPointerLayout m_pointerLayout;
    std::string m_configXml;
};
