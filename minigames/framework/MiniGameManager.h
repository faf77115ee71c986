#pragma once

#include "foundation/core/AsyncCaller.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "minigames/framework/MiniGameDescription.h"
#include "minigames/framework/intro/IntroLogo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/minigame/MiniGameRunState.h"
#include "ui/game/UiMiniGames.h"
#include "ui/screens/ScoreScreen.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Character;
class IngameTutorial;
class IntroScreen;
class MiniGame;
class Player;
class RenderQueue;
class RenderQueueParameters;
class Stage;
class TutorialScreen;
class ZMKCamera;

// A played or pending game of the show: its minigame and who won it.
struct ShowResult
{
    static constexpr std::int32_t UNDECIDED = -1;

    String name;
    // UNDECIDED, 0 side 1 won, 1 side 2 won.
    std::int32_t decision = UNDECIDED;
};

// The show manager: runs one minigame after the other. It holds the table of minigame descriptions (read
// once at start-up from the minigame folders, each named after its minigame with its "Info.xml"), the live
// game settings (copied in from the active profile, read by every new minigame), the two players and the
// team lists, the show's queue and results, and the one minigame that exists at a time. Each frame the
// minigame game state calls Update: the show's intro screen, then per game the title card, the tutorial
// screen with its start, try-out and back choices, the game itself and the score screen, until the show
// rules end the show with the show-end request. It also routes the game state's render passes, marks the
// active player and moves the Flash menu cursor.
//
//   MiniGameManager& manager = *MiniGameManager::GetInstance();
//   manager.LoadMiniGames("[PP]/Common/MiniGames");
//   manager.Init();                      // then poll IsReady
//   manager.SetCamera(camera); manager.SetModerator(moderator); manager.AddPlayer(...);
//   manager.SetMode(MiniGameManager::MODE_SHOW);
//   ... state STATE_SHOW_INTRO_DONE: manager.StartShow(names);
//   every frame: manager.Update(dt); ... manager.IsShowEndRequested(): manager.ExitMiniGame();
//   at exit: manager.Shutdown();
//
// Update, the render passes and the player operations run on the main thread; Init's score-screen load,
// each minigame's data loading and the title card load on loader threads. The state, the team-rotation
// flags and the title card's state are atomics read across threads.
//
// The games reach the manager only through MiniGameHost: the project's rule hands the users of a class of
// many jobs a narrow interface of what they may ask.
class MiniGameManager final : public Singleton<MiniGameManager, 4, 0>, public MiniGameHost
{
public:
    static constexpr std::int32_t DEFAULT_DIFFICULTY = 1;

    // Where the reading of the descriptions stands (other threads may ask).
    enum State : std::int32_t
    {
        STATE_UNINITIALISED = 0,
        STATE_LOADING_DESCRIPTIONS = 1,
        STATE_DESCRIPTIONS_LOADED = 2,
        STATE_INITIALISING = 3,
        STATE_READY = 4,
        STATE_SHOW_INTRO = 5,
        STATE_SHOW_INTRO_DONE = 6,
        STATE_LOADING_MINIGAME = 7,
        STATE_MINIGAME_ACTIVE = 8,
        STATE_SHUTTING_DOWN = 9,
        STATE_SHUT_DOWN = 10,
    };

    MiniGameManager();
    ~MiniGameManager();
    MiniGameManager(const MiniGameManager&) = delete;
    MiniGameManager& operator=(const MiniGameManager&) = delete;

    std::int32_t GetDifficulty() const override { return m_difficulty; }
    void SetDifficulty(std::int32_t difficulty) { m_difficulty = difficulty; }
    bool IsFirstPersonView() const override { return m_firstPersonView; }
    void SetFirstPersonView(bool firstPerson) { m_firstPersonView = firstPerson; }
    std::int32_t GetState() const { return m_state.load(std::memory_order_acquire); }

    // Reads the description of every sub-folder of the folder (a resource path); returns the number of
    // descriptions stored. A missing folder gives 0. The state is STATE_LOADING_DESCRIPTIONS meanwhile and
    // STATE_DESCRIPTIONS_LOADED after.
    std::int32_t LoadMiniGames(const String& folder);
    // Reads "<folder>/Info.xml"; true when a description was stored. The folder "Common", a file that
    // cannot be read or parsed, a "MiniGame" attribute other than the folder's name and a missing child
    // are skipped; a missing Id or one that is not a number reads 0 (with a message); a second description
    // of a known name is dropped (and answers true). The data path is the folder with slashes, a leading "Data/" written as "[PP]/".
    bool LoadDescription(const String& folder);
    // Stores the description; a description of a known name is dropped. Any Id is kept, one that another
    // minigame has as well (the lookup by Id finds the first by name). Ids outside 0 to 24 have no play
    // counter and no unlock entry.
    void AddDescription(const MiniGameDescription& description);
    // Forgets every description; the state stays as it is (STATE_SHUT_DOWN at exit).
    void ClearDescriptions();

    // Null when the name has no description.
    const MiniGameDescription* FindDescription(const String& name) const override;
    bool HasDescription(const String& name) const { return FindDescription(name) != nullptr; }
    // The description of the current minigame's name.
    const MiniGameDescription* FindCurrentDescription() const { return FindDescription(m_currentName); }
    // The first description in name order with the Id; null for none.
    const MiniGameDescription* FindDescriptionById(std::int32_t id) const override;
    // The Id of the name's description; -1, with a message, for a name without description.
    std::int32_t GetMiniGameId(const String& name) const override;
    // The descriptions of one kind, in name order.
    std::vector<const MiniGameDescription*> GetQuizMiniGames() const;
    std::vector<const MiniGameDescription*> GetActionMiniGames() const;
    std::int32_t GetDescriptionCount() const override { return static_cast<std::int32_t>(m_descriptions.size()); }

    // The players of the match in the order they were added, player 1 first; null for an index past
    // them. AddPlayer's players are the manager's (deleted by ResetPlayers and Shutdown); SetPlayers
    // installs two players someone else owns (deleting the manager's own first), or none when both are
    // null.
    Player* GetPlayer(std::int32_t index) const override
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_players.size()
                   ? m_players[static_cast<std::size_t>(index)]
                   : nullptr;
    }
    void SetPlayers(Player* first, Player* second);
    // Appends a player of the entry (name, spoken-name index, female flag) with the character, the
    // first-person arms (none for the computer) and the controller, computer or human.
    Player* AddPlayer(const PlayerListEntry& entry, Character* character, Character* arms, bool isAi,
                      std::uint32_t controller);
    // Deletes the manager's players; no players and no active player afterwards.
    void ResetPlayers();
    // The presenter each minigame uses as its moderator; null until the show sets it. Not owned.
    Character* GetModerator() const override { return m_moderator; }
    void SetModerator(Character* moderator) override { m_moderator = moderator; }
    // The player whose turn it is; null for none.
    Player* GetActivePlayer() const override { return m_activePlayer; }
    // Marks the player's HUD panel active and the other's not; a new active human gets its own cursor
    // type and the cursor at its pointer, and the computer after a human takes the human's type away.
    // Null marks no panel active and leaves nobody active, popping the previous human's cursor type.
    void SetActivePlayer(Player* player) override;
    // Both panels active, nobody's turn (the active human's cursor type popped).
    void SetBothPlayersActive() override;
    // No panel active, nobody's turn (an active human's cursor types emptied).
    void ClearActivePlayer() override;
    // The minigame that runs now; null between minigames. Not owned.
    MiniGame* GetRunningMiniGame() const { return m_runningMiniGame; }
    void SetRunningMiniGame(MiniGame* miniGame) { m_runningMiniGame = miniGame; }
    // The winner of the current minigame (0 side 1, 1 side 2): the first result of the current name and
    // the active profile's progress entry at its position take it. Nothing in practice or for a name
    // without result.
    void RecordDecision(std::int32_t decision) override;
    // The in-game tutorial's page Id x 100 + 100 + offset of the current minigame (one page or two
    // taking turns), shown in front of or below everything; HideTutorial hides it.
    void ShowTutorialText(std::int32_t offset, bool inFront) override;
    void ShowTutorialTexts(std::int32_t firstOffset, std::int32_t secondOffset, bool inFront) override;
    void HideTutorial() override;
    static std::int32_t TutorialKey(std::int32_t id, std::int32_t offset) { return id * 100 + 100 + offset; }

    // The show's mode: MODE_SHOW (a player against the host), MODE_TEAM or MODE_PRACTICE.
    std::int32_t GetMode() const override { return m_mode; }
    // Stores the mode; a show or team show then opens with its intro screen (STATE_SHOW_INTRO, then
    // STATE_SHOW_INTRO_DONE once it has finished), which stands the show's cast on its stage.
    void SetMode(std::int32_t mode);
    // Stores the mode alone, for a minigame played outside a show's opening (a single game run on its own,
    // the score rules of a mode): no intro screen, the state stays.
    void SetModeAlone(std::int32_t mode) { m_mode = mode; }
    IntroScreen* GetIntroScreen() const { return m_introScreen.get(); }

    // Platform 1, STATE_INITIALISING; the tutorial screen and the in-game tutorial are made and the score
    // screen's movie is read on the manager's loader, which then sets STATE_READY.
    void Init();
    // STATE_READY reached (the loader's finished thread released).
    bool IsReady();
    // Leaves the minigame (a bounded wait for its exit), deletes the intro screen, the players, the team
    // lists, the tutorials, hides the score screen and ends the title card (its meshes go before the render
    // device); STATE_SHUT_DOWN.
    void Shutdown();
    // The player left the show: the tutorial screen closed (unless its back choice closed it already),
    // mode MODE_SHOW, the minigame exiting and the show-end request raised.
    void AbortShow();
    // The minigame game state's render queue, whose lock the start and the exit of a game take.
    void SetRenderQueue(RenderQueue* queue) { m_renderQueue = queue; }
    RenderQueue* GetRenderQueue() const { return m_renderQueue; }
    // The parameters over that queue ("Rendering.xml" or the defaults), applied at the start of each game.
    void SetRenderQueueParameters(RenderQueueParameters* parameters) { m_renderQueueParameters = parameters; }
    TutorialScreen* GetTutorialScreen() const { return m_tutorialScreen.get(); }
    IngameTutorial* GetIngameTutorial() const { return m_ingameTutorial.get(); }
    ScoreScreen& GetScoreScreen() { return m_scoreScreen; }
    // The start sequence's step (0 to 3) of the loading minigame.
    enum StartStep : std::int32_t
    {
        START_STEP_BEGIN = 0,
        START_STEP_TITLE_CARD = 1,
        START_STEP_TUTORIAL = 2,
        START_STEP_START = 3,
    };
    std::int32_t GetStartStep() const { return m_startStep; }
    // The time every start-sequence step begins with.
    static constexpr std::uint32_t START_STEP_SLEEP_MILLISECONDS = 15;
    // The hotspot the tutorial screen selects when it takes input.
    static constexpr std::int32_t TUTORIAL_FIRST_HOTSPOT = 1;
    // A game asks for the menu cursor to jump to the selected hotspot once.
    void RequestCursorJump() { m_cursorJumpRequested = true; }
    bool IsCursorJumpRequested() const { return m_cursorJumpRequested; }
    // A game that chose the highlighted hotspot itself sets this: the next menu-cursor step leaves the
    // selection as it is once (a moving pointer does not clear it), then clears the flag. The letter
    // scramble relies on both flags: its board moves the highlight by its own keys, and a pointer moved
    // in the same frame would otherwise take the letter the player has just reached away again.
    void SetHotspotSetThisFrame(bool set) override { m_hotspotSetThisFrame = set; }
    bool IsHotspotSetThisFrame() const { return m_hotspotSetThisFrame; }
    // While set, the menu cursor keeps the hotspot selection cleared and the directions select nothing:
    // the letter scramble sets it while its board is away, whose hidden buttons must not be picked.
    // Cleared whenever a minigame starts.
    void SetHotspotSuspended(bool suspended) override { m_hotspotSuspended = suspended; }
    bool IsHotspotSuspended() const { return m_hotspotSuspended; }
    // The menu cursor in the 1280 x 720 menu space.
    std::int32_t GetCursorX() const { return m_cursorX; }
    std::int32_t GetCursorY() const { return m_cursorY; }
    bool IsMenuInputActive() const { return m_menuInputActive; }
    // Moving the pointer clears the hotspot selection, so that the next direction starts from the
    // hotspot nearest to the cursor.
    static constexpr bool DESELECT_ON_POINTER_MOVE = true;
    // The platform index handed to the minigames (MiniGameHost's PLATFORM_PC or PLATFORM_MOTION_CONTROLLER).
    std::int32_t GetPlatform() const override { return m_platform; }
    void SetPlatform(std::int32_t platform) { m_platform = platform; }
    // The request to end the show, which the minigame game state reads and clears.
    bool IsShowEndRequested() const { return m_showEndRequested; }
    void RequestShowEnd() { m_showEndRequested = true; }
    void ClearShowEndRequest() { m_showEndRequested = false; }

    // The team members of side 0 or 1 in the order added; empty for another side.
    const std::vector<PlayerListEntry>& GetPlayerList(std::int32_t side) const;
    void AddToPlayerList(const PlayerListEntry& entry, std::int32_t side);
    void ClearPlayerLists();
    // One result per game of the show in playing order.
    const std::vector<ShowResult>& GetResults() const { return m_results; }
    void AddResult(const ShowResult& result) { m_results.push_back(result); }
    void ClearResults() { m_results.clear(); }
    // Side 2 has at least side 1's points.
    bool IsPlayerTwoAhead() const;

    // The show: game i of the results is worth i points to the side that won it; the first side past
    // WINNING_POINTS wins the show, and 60:60 after the 15 games of a show goes to the tie-breaker.
    static constexpr std::int32_t WINNING_POINTS = 60;
    static constexpr std::int32_t SCORE_SCREEN_GAMES = 15;
    // Both sides' points; true when a side has passed WINNING_POINTS.
    bool GetPoints(std::int32_t& side1, std::int32_t& side2) const;
    // The title card's game number for the game about to start (IntroCard's numbers): the tie-breaker
    // at 60:60 (tieBreaker set), a match ball when this game can decide the show, else the count of
    // decided games plus 1 (0, the next game, without a show).
    std::int32_t GetIntroGameNumber(bool& tieBreaker) const;
    // The decisions the score screen shows (undecided beyond the results) and the count of the leading
    // decided ones.
    std::array<std::int32_t, SCORE_SCREEN_GAMES> GetScoreScreenDecisions(std::int32_t& gamesPlayed) const;
    // What follows a game's score screen.
    enum ShowStep : std::int32_t
    {
        SHOW_STEP_TIE_BREAKER = 0,
        SHOW_STEP_NEXT_GAME = 1,
        SHOW_STEP_END = 2,
    };
    ShowStep GetStepAfterGame() const;
    // Starts a show of the names: the results are cleared; outside practice a show in progress in the
    // active profile resumes with its names and decisions (one queued name dropped per decided game).
    // Then the first queued name starts. An empty queue requests the show end.
    void StartShow(const std::vector<String>& names);
    // Starts the first queued name; the show ends when none is left.
    void StartNextMiniGame();
    // Creates the named minigame and starts loading its data on the manager's loader (state
    // STATE_LOADING_MINIGAME). A name without description is refused (false) and changes nothing; a
    // described name that no class registered under ends the program with the factory's fatal error.
    bool StartMiniGame(const String& name);
    const std::vector<String>& GetShowQueue() const { return m_showQueue; }

    // The per-frame step of the show: a loaded minigame becomes active; the active minigame is stepped
    // through its run state (the title card, running, and after its end the try-out's restart, the end
    // of practice or the score screen and what follows it).
    void Update(float dt);
    void SetCamera(ZMKCamera* camera) { m_camera = camera; }
    ZMKCamera* GetCamera() const { return m_camera; }
    // The run states the manager writes (the minigame writes 1, 2, 4, 6 and 7 itself), and
    // RUN_STATE_NONE, the answer without a minigame.
    static constexpr MiniGameRunState RUN_STATE_CREATED = 0;
    static constexpr MiniGameRunState RUN_STATE_RUNNING = 3;
    static constexpr MiniGameRunState RUN_STATE_SCORE_SCREEN = 5;
    static constexpr MiniGameRunState RUN_STATE_INIT_REQUESTED = 8;
    static constexpr std::int32_t RUN_STATE_NONE = 9;
    // The run state of the current minigame; RUN_STATE_NONE without one.
    MiniGameRunState GetMiniGameState() const;
    IntroLogo& GetIntroLogo() { return m_introLogo; }
    // Whether the current game is the tie-breaker of a 60:60 show.
    bool IsTieBreakerRunning() const { return m_tieBreakerRunning; }
    // Team rotation: set when a game after the first since ResetCounter starts; the minigame game state
    // rebuilds the players and clears the waiting flag.
    bool IsRebuildPlayersRequested() const { return m_rebuildPlayers.load(std::memory_order_acquire); }
    void ClearRebuildPlayersRequest() { m_rebuildPlayers.store(false, std::memory_order_release); }
    bool IsWaitingForPlayers() const { return m_waitingForPlayers.load(std::memory_order_acquire); }
    void ClearWaitingForPlayers() { m_waitingForPlayers.store(false, std::memory_order_release); }
    std::uint32_t GetGameCounter() const { return m_gameCounter; }
    void ResetCounter() { m_gameCounter = 0; }
    bool IsScoreScreenShown() const { return m_scoreScreenShown; }

    // The entry of the side's team list (0 or 1) whose turn it is: the game counter modulo the list's
    // length; null for an empty list.
    const PlayerListEntry* GetCurrentListEntry(std::int32_t side) const;
    // The current entry's character folder and outfit; empty and 0 without an entry.
    String GetCurrentCharacterName(std::int32_t side) const;
    std::int32_t GetCurrentOutfit(std::int32_t side) const;
    // Run state 3 of the current minigame; its try-out flag.
    bool IsMiniGameRunning() const;
    bool IsTryout() const;
    // No player and both team lists empty; both lists empty; side 2's list empty.
    bool HasNoPlayers() const;
    bool HasNoPlayerLists() const { return m_playerLists[0].empty() && m_playerLists[1].empty(); }
    bool HasNoTeamList2() const { return m_playerLists[1].empty(); }
    // Player 2 for player 1, else player 1.
    Player* GetOpponent(const Player* player) const override;

    // The render passes of the minigame game state, routed to what is on screen: while a minigame is
    // active, the running minigame's passes; before it runs the view is black, and while it loads the
    // title card draws itself until it has finished, then the view is grey.
    void RenderOffscreen();
    void RenderScene();
    void RenderView();
    void DrawOverlay();
    void PostRender();
    static constexpr std::uint32_t LOADED_CLEAR_COLOUR = 0xCCCCCCFF;
    static constexpr std::uint32_t BLACK_CLEAR_COLOUR = 0x000000FF;
    // True when the loader is idle (the minigame's data has loaded).
    bool IsLoaderIdle() { return m_loader.IsIdle(); }

    // Ends the running minigame at once: its run state becomes finished (the pause menu's way out of a
    // tryout). Nothing without one.
    void FinishMiniGame();
    // Leaves the running minigame (deleted when the manager started it) and a show's intro screen still
    // running; the manager is then without either and ready.
    void ExitMiniGame();

    // Makes the description's stage set (stage, side stage, sky dome, effects) the current stage, loading
    // on the calling thread what differs from the current one; a name without description gets "MainStage"
    // with the side stage "StageMinigame". Returns the current stage.
    Stage* SwitchStageFor(const String& name) override;

    // The minigame the show plays now.
    const String& GetCurrentName() const override { return m_currentName; }
    void SetCurrentName(const String& name) { m_currentName = name; }

private:
    std::vector<const MiniGameDescription*> CollectOfKind(bool isAction) const;

    // The active minigame when it runs; null otherwise.
    MiniGame* RunningForRender() const;
    void RunStateStep(float dt);
    void StartTitleCard();
    void AfterGame(float dt);
    void StartSequenceStep(float dt);
    void TutorialStep(float dt);
    void CloseTutorialScreen();
    void StartGame();
    // Resets the render queue under its lock. There is always a queue here: the minigame game state hands
    // its queue over when it loads, before a show can start, and takes it back only after it has left the
    // running game (MiniGameState::Shutdown). The lock is held for the reset only: a game's start and
    // exit take the cast manager's, the Flash player's and the device's locks, which come before the
    // queue's (see DeviceLock.h).
    void ResetRenderQueue();
    // Orders the render queue afresh by its parameters (when there are some): reset, the key layout and
    // the states groups' ids from their priorities. The parameters take the queue's lock themselves.
    void ApplyRenderQueueParameters();
    void UpdateIntroScreen(float dt);
    void UpdateMenuCursor();
    bool IsMenuCursorActive(std::int32_t& controller) const;
    void JumpCursorToSelection();
    void SetPanelsActive(const Player* active, bool all);
    void LoadScoreScreen(void*);
    // Exits and deletes the manager's minigame, waiting (bounded) for its exit to end.
    void DeleteMiniGame();

    std::map<String, MiniGameDescription> m_descriptions;
    std::atomic<std::int32_t> m_state{STATE_UNINITIALISED};
    std::int32_t m_startStep = START_STEP_BEGIN;
    bool m_scoreScreenShown = false;
    // The minigame that runs now; the manager's own one is held below, after the players.
    MiniGame* m_runningMiniGame = nullptr;
    String m_currentName;
    ScoreScreen m_scoreScreen;
    IntroLogo m_introLogo;
    AsyncCaller m_loader;
    std::vector<Player*> m_players;
    std::vector<std::unique_ptr<Player>> m_ownedPlayers;
    // A minigame deleted with the manager detaches itself from the players on its way out: held after
    // them, it goes first; before them it would reach players already freed.
    std::unique_ptr<MiniGame> m_ownedMiniGame;
    std::array<std::vector<PlayerListEntry>, 2> m_playerLists;
    std::uint32_t m_gameCounter = 0;
    Player* m_activePlayer = nullptr;
    Character* m_moderator = nullptr;
    ZMKCamera* m_camera = nullptr;
    RenderQueue* m_renderQueue = nullptr;
    std::int32_t m_cursorX = 0;
    std::int32_t m_cursorY = 0;
    std::unique_ptr<TutorialScreen> m_tutorialScreen;
    std::unique_ptr<IngameTutorial> m_ingameTutorial;
    bool m_menuInputActive = false;
    std::vector<String> m_showQueue;
    std::int32_t m_mode = MODE_SHOW;
    std::vector<ShowResult> m_results;
    bool m_showEndRequested = false;
    std::int32_t m_platform = PLATFORM_PC;
    std::atomic<bool> m_rebuildPlayers{false};
    std::atomic<bool> m_waitingForPlayers{false};
    std::unique_ptr<IntroScreen> m_introScreen;
    bool m_tieBreakerRunning = false;
    std::int32_t m_difficulty = DEFAULT_DIFFICULTY;
    bool m_firstPersonView = false;
    bool m_cursorJumpRequested = false;
    RenderQueueParameters* m_renderQueueParameters = nullptr;
    bool m_hotspotSetThisFrame = false;
    bool m_hotspotSuspended = false;
    // Finish sends the card back to idle, as it is before any card: the view pass reads this to keep
    // the view grey once the card has played, black before.
    bool m_titleCardFinished = false;
};
