#pragma once

#include "app/gamestates/LoadingIndicator.h"
#include "app/gamestates/MessagePopup.h"
#include "app/gamestates/PopupUi.h"
#include "foundation/core/UnboundedWait.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/WorkerThread.h"
#include "foundation/text/Text.h"
#include "input/ControllerConfig.h"
#include "render/cameras/GameStateCameras.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class GameState;
class GameStateParameters;
class OrthogonalCamera;

// The game's screens as a stack of GameState objects. Code never pushes or pops a state directly: it
// queues commands, and ProcessCommands runs them once per frame, in order. A push creates the state by
// its class name through the game-state factory (a name no state answers ends the program with the
// factory's fatal error), initialises it, loads it on the "Loader" thread and
// puts it on top one frame later at the earliest; commands behind a push wait for it, and the input
// mappers are disabled until it completes. Every frame the application calls, in this order:
//
//   stack.ProcessCommands(dt);   // commands, then the controller check
//   stack.Update(dt);            // every state, bottom to top (none while the popup shows)
//   stack.PrepareRenderAll();    // every state, bottom to top, under the render device's lock
//   stack.RenderTop();           // once per view, from the application's render
//
// The stack also shows the message popup the application gives it, for controller problems and for the
// menus. Everything runs on the main thread except the states' Load.
class GameStateStack
{
public:
    // What the popup shows (GetPopupMode); the menus use the two last modes.
    enum PopupMode : std::int32_t
    {
        POPUP_NONE = 0,
        POPUP_LOST_CONTROLLER = 1,
        POPUP_MISSING_CONTROLLER = 2,
        POPUP_SURPLUS_CONTROLLER = 3,
        POPUP_CONTROLLERS_UNAVAILABLE = 4,
        POPUP_MENU_MESSAGE = 5,
        POPUP_MENU_QUESTION = 6,
    };

    // Asked when a state requests the end of the game; its answer is the answer of ProcessCommands.
    using QuitHandler = Delegate<bool>;

    static constexpr std::int32_t LOADER_PRIORITY = -1; // below normal
    static constexpr std::uint32_t LOADER_STACK_SIZE = 0x20000;
    static constexpr std::uint32_t LOADER_BUSY_SLEEP_MILLISECONDS = 15;

    // Creates the "Loader" thread (in ThreadingMode::Inline, loads run where they are started).
    GameStateStack();
    // Pops every state (PopAllNow).
    ~GameStateStack();
    GameStateStack(const GameStateStack&) = delete;
    GameStateStack& operator=(const GameStateStack&) = delete;

    // The services the stack works with; each is kept, not owned, and null restores the empty service.
    void SetCameras(GameStateCameras* cameras);
    GameStateCameras& GetCameras() const { return *m_cameras; }
    void SetLoadingIndicator(LoadingIndicator* loadingIndicator);
    void SetPopupUi(PopupUi* popupUi);
    // The popup box (kept, not owned); null: the stack shows no popup.
    // The application sets it from its start-up thread while frames already run on the main thread.
    void SetPopup(MessagePopup* popup) { m_popup.store(popup, std::memory_order_release); }
    // The screen camera the current view gets while no state is on the stack.
    void SetDefaultCamera(OrthogonalCamera* camera) { m_defaultCamera = camera; }
    void SetQuitHandler(const QuitHandler& handler) { m_quitHandler = handler; }
    // Replaces the controller configuration (created with 2 connected and 0 required).
    void SetControllerConfig(std::unique_ptr<ControllerConfig> config);
    ControllerConfig& GetControllerConfig() const { return *m_controllerConfig; }
    // Off: Load runs on the main thread inside the push.
    void SetLoadOnThread(bool loadOnThread) { m_loadOnThread = loadOnThread; }

    // The stack takes the parameters; their state name names the class to create.
    void QueuePush(GameStateParameters* parameters);
    void QueuePop(GameState* state);
    // Pops the state, then pushes.
    void QueueReplace(GameStateParameters* parameters, GameState* state);
    // One pop per state, topmost first.
    void QueuePopAll();
    // The state is popped in the frame after the command ran.
    void QueueDeferredPop(GameState* state);

    // Runs the queued commands (none while a state loads: then it sleeps 15 ms and answers false), then
    // the controller check. Answers the controller check (true when no controller problem stands), or
    // the quit handler's answer once a state asked to quit. A load is waited for however long it takes
    // (one line once past the wait limit, see UnboundedWait.h); one whose thread ended without returning
    // ends the program with a fatal error.
    bool ProcessCommands(float dt);
    void Update(float dt);
    void PrepareRenderAll();
    void RenderTop();
    // At exit: drops the queued commands, abandons a pending push and pops every state at once. A load
    // that does not finish within the wait limit ends the program with a fatal error, since the exit
    // stops the managers it uses; one whose thread ended inside it leaves its state behind.
    void PopAllNow();

    std::size_t GetStateCount() const { return m_states.size(); }
    // Bottom first.
    GameState* GetState(std::size_t index) const { return m_states[index]; }
    GameState* GetTop() const { return m_states.empty() ? nullptr : m_states.back(); }
    bool IsPushPending() const { return m_pending != nullptr; }

    // The three forms of the popup: no buttons, one button, two buttons. Showing closes a popup that
    // shows already.
    void ShowMessage(const Text& headline, const Text& text, std::int32_t mode);
    void ShowPopupWithButton(const Text& headline, const Text& text, const Text& buttonText,
                             const PopupButtonCallback& callback, std::int32_t mode);
    void ShowPopup(const Text& headline, const Text& text, const Text& firstButtonText, const Text& secondButtonText,
                   const PopupButtonCallback& firstCallback, const PopupButtonCallback& secondCallback,
                   std::int32_t mode);
    void ClosePopup();
    // The popup is visible and shows the mode.
    bool IsPopupShown(std::int32_t mode) const;
    bool IsPopupVisible() const;
    // The popup box, or null; the menus hand it their hotspot navigation while it shows. The stack sits
    // below the user interface and cannot name the box's UiBase, so it hands out the box's own interface,
    // whose MakeHotspotsCurrent does that handing.
    MessagePopup* GetPopup() const { return Popup(); }
    std::int32_t GetPopupMode() const { return m_popupMode; }

    void SetSecondControllerRequired(bool required) { m_secondControllerRequired = required; }
    bool IsSecondControllerRequired() const { return m_secondControllerRequired; }
    void SetControllerChecksEnabled(bool enabled) { m_controllerChecksEnabled = enabled; }
    void SetAlternativeCancelText(bool alternative) { m_alternativeCancelText = alternative; }
    // Whether the lost-controller message of the second player offers a cancel button; set from the
    // start, set again by the main menu and cleared by its screens when they start a game. One for the
    // program, atomic as the menu sets it while it loads on the "Loader" thread and the stack reads it on
    // the main thread.
    static void SetControllerPopupCancelAllowed(bool allowed) { s_controllerPopupCancelAllowed = allowed; }
    static bool IsControllerPopupCancelAllowed() { return s_controllerPopupCancelAllowed; }

    // A state asks for the end of the game; the next ProcessCommands hands it to the quit handler.
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }

private:
    enum class CommandKind : std::int32_t
    {
        Push = 1,
        Pop = 2,
        DeferredPop = 3,
    };

    struct Command
    {
        CommandKind kind;
        GameState* state;
        GameStateParameters* parameters;
    };

    static constexpr std::int32_t NO_LOST_CONTROLLER = 255;

    // Answers true when the push has completed.
    bool RunPush(Command& command);
    // Creates the state (a name no state answers is a fatal error), initialises it and starts its load.
    void BeginPush(GameStateParameters& parameters);
    // Ends the program when the pending load hangs or its thread has ended.
    void CheckLoad();
    // Frees the command's parameters as soon as the new state's OnLoaded has had them.
    void CompletePush(Command& command);
    // Ends a push whose state never reached the stack: waits for its load, then shuts the state down and
    // deletes it (OnLoaded never runs). The loading screen is left as it is: nothing draws after the exit.
    void AbandonPendingPush();
    void RunPop(GameState* state);
    void Adopt(GameState* state);
    void Release(GameState* state);
    void ShowView(const GameState* state);
    void RunLoad(void* parameters);
    static void DeleteCommand(Command& command);

    // The popup (GameStateStackPopup.cpp).
    void ShowPopupForm(const Text& headline, const Text& text, std::int32_t buttonCount, const Text& firstButtonText,
                       const Text& secondButtonText, const PopupButtonCallback& firstCallback,
                       const PopupButtonCallback& secondCallback, std::int32_t mode);
    void TakePopupInput();
    void AnswerPopupButton();
    bool CheckControllers(float dt);
    bool CheckLostController();
    void ShowLostControllerMessage(std::int32_t index);
    void CheckCountedControllers();

    std::vector<GameState*> m_deferredPops;
    bool m_deferredPopsDue = false;
    std::deque<Command> m_commands;
    std::vector<GameState*> m_states;

    WorkerThread m_loader;
    GameState* m_pending = nullptr;
    // The wait for the pending state's load, over the frames it takes.
    String m_loadWhat;
    std::optional<UnboundedWait> m_loadWait;
    bool m_loadOnThread = true;
    bool m_quitRequested = false;
    QuitHandler m_quitHandler;

    NoGameStateCameras m_noCameras;
    NoLoadingIndicator m_noLoadingIndicator;
    NoPopupUi m_noPopupUi;
    GameStateCameras* m_cameras = &m_noCameras;
    LoadingIndicator* m_loadingIndicator = &m_noLoadingIndicator;
    PopupUi* m_popupUi = &m_noPopupUi;
    OrthogonalCamera* m_defaultCamera = nullptr;

    MessagePopup* Popup() const { return m_popup.load(std::memory_order_acquire); }

    std::atomic<MessagePopup*> m_popup{nullptr};
    std::int32_t m_popupMode = POPUP_NONE;
    std::unique_ptr<ControllerConfig> m_controllerConfig;
    bool m_controllerChecksEnabled = true;
    bool m_secondControllerRequired = false;
    bool m_alternativeCancelText = false;
    bool m_savedRenderingEnabled = true;
    std::int32_t m_popupCursorX = 0;
    std::int32_t m_popupCursorY = 0;
    // The controller whose loss message shows: one for the program, as the controllers are.
    static inline std::int32_t s_lostControllerShown = NO_LOST_CONTROLLER;
    static inline std::atomic<bool> s_controllerPopupCancelAllowed{true};
};
