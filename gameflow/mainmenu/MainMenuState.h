#pragma once

#include "app/gamestates/GameState.h"
#include "gameflow/mainmenu/MenuCamera.h"
#include "gameflow/mainmenu/MenuVoicePlayer.h"
#include "ui/menu/MenuVoiceOver.h"

#include <atomic>
#include <cstdint>
#include <memory>

class Cast;
class GameStateParameters;
class MainMenu;

// The main menu as a game state. It owns the MainMenu (the studio with the menu screens), feeds it the
// players' pointer and direction input, plays the voice lines it queues, and turns its requests into
// game-flow changes: a show, a team game or a practice game ("MiniGameState", whose line-up it draws),
// the unlockables shop (pushed over it), the credits ("GameEndState") and quitting. A start or a quit
// waits while the menu waits for a voice line to end. "startMinigame" 1 in the request reopens the
// minigame selection after a practice game; any other value opens the main screen after a show.
//
// Phases: 0 idle, 1 loading (Initialize to the end of Load), 2 loaded, 3 shutting down; Shutdown
// waits while the load runs on the stack's loader thread.
class MainMenuState : public GameState
{
public:
    static constexpr const char* STATE_NAME = "MainMenuState";
    static constexpr const char* CAST_NAME = "MainMenuState";
    static constexpr const char* CAST_FILE = "Menus/MainMenuState.xml";
    static constexpr const char* START_PARAMETER = "startMinigame";
    static constexpr std::uint32_t LOAD_WAIT_MILLISECONDS = 10;

    enum Phase : std::int32_t
    {
        PHASE_IDLE = 0,
        PHASE_LOADING = 1,
        PHASE_LOADED = 2,
        PHASE_SHUTTING_DOWN = 3,
    };

    MainMenuState();
    ~MainMenuState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    void PrepareRender() override;
    void Render() override;
    void OnCovered(GameState* newTop) override;
    void OnUncovered(GameState* poppedState) override;
    void OnControllerAbort() override;

    // Replaces this state by the "MiniGameState" request of the menu's chosen mode.
    void StartShow();
    // The line-up of a show or team game (game mode 0 or 1) as "MiniGame%d" parameters; a fresh draw is
    // written to the profile's progress record of the mode and a save is requested. Answers the number of
    // minigames.
    static std::int32_t ChooseMiniGames(GameStateParameters& request, std::int32_t gameMode);
    // On the deeper screens of a team or practice game against a person, both controllers play.
    bool NeedsSecondController() const;
    void RequireSecondController();

    std::int32_t GetPhase() const { return m_phase.load(std::memory_order_acquire); }
    MainMenu* GetMenu() const { return m_menu.get(); }
    const MenuCamera* GetMenuCamera() const { return m_camera.get(); }
    const MenuVoicePlayer& GetVoicePlayer() const { return m_voicePlayer; }
    MenuPlayQueue& GetVoiceLines() { return m_voiceLines; }
    std::int32_t GetPointerX() const { return m_x; }
    std::int32_t GetPointerY() const { return m_y; }
    bool IsReturningFromShop() const { return m_returningFromShop; }

private:
    // Steps of Update.
    void UpdateControllers();
    void UpdateInput(bool secondController);
    void UpdatePointer(std::int32_t player);
    void HandleRequests(std::int32_t startRequest);
    // The start flags of the request: back from practice, back from a show.
    static void ReadStart(GameStateParameters& parameters, bool& fromPractice, bool& fromShow);
    void SetRequiredControllers(std::int32_t count) const;

    // Before the menu, which fills them and flies the camera.
    MenuPlayQueue m_voiceLines;
    MenuVoicePlayer m_voicePlayer{m_voiceLines};
    std::unique_ptr<MenuCamera> m_camera;
    std::unique_ptr<MainMenu> m_menu;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::atomic<std::int32_t> m_phase{PHASE_IDLE};
    bool m_returningFromShop = false;
    Cast* m_cast = nullptr;
};
