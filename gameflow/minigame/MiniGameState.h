#pragma once

#include "app/gamestates/GameState.h"
#include "foundation/core/AsyncCaller.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class Cast;
class Character;
class MiniGameManager;
struct PlayerListEntry;
class PostProcessor;
class RenderQueue;
class RenderQueueParameters;
class ZMK3SaveData;
class ZMKCamera;

// The game state in which minigames are played: a whole show, a team game or one practice game. It
// prepares what the minigame manager does not own (the presenter and the players' characters, the
// state camera and a free camera, the render queue and the post-processor with their settings in the
// "Rendering" data set), hands the manager the minigames to play, runs it every frame, pushes the
// pause menu, and at the show's end pays out the prize, updates the statistics and moves on to the
// end-of-show screen or back to the main menu.
//
// The request ("MiniGameState"): "MiniGameMode" ("Show", "Team" or "Practice" in any letter case; a
// show without it), "MiniGameName" (first in the list), "MiniGameCount" n and "MiniGame0" to
// "MiniGame<n-1>"; for a start without players (the direct-start tool's) "Character1",
// "Character2" and "SecondPlayerIsAI" ("true" or "1").
class MiniGameState : public GameState
{
public:
    static constexpr const char* STATE_NAME = "MiniGameState";
    static constexpr const char* MINIGAME_FOLDER = "[PP]/Common/MiniGames";
    static constexpr const char* NEXT_STATE_END = "GameEndState";
    static constexpr const char* NEXT_STATE_MENU = "MainMenuState";
    static constexpr const char* PAUSE_STATE = "PauseState";
    static constexpr std::uint32_t ACTION_PAUSE = 0x40564006;
    // Player-name indices of the direct start: player one, the host, a second human.
    static constexpr std::int32_t NAME_INDEX_PLAYER_ONE = 5;
    static constexpr std::int32_t NAME_INDEX_HOST = 580;
    static constexpr std::int32_t NAME_INDEX_PLAYER_TWO = 203;
    static constexpr std::uint32_t SHOW_PRIZE = 500000;
    static constexpr std::uint32_t TEAM_PRIZE = 100000;
    // The manager's set-up is polled this often. No wait of the game for another thread passes unseen
    // (one that has not ended after the wait limit names what it waits for), and every such wait is the
    // one UnboundedWait, whose looks sleep on the services clock so that a test's manual clock runs it; a
    // bare spin would neither report a hang nor leave a core to the loader threads it waits for (a
    // machine may have two). One millisecond is the shortest sleep there is.
    static constexpr std::uint32_t READY_POLL_MILLISECONDS = 1;

    MiniGameState();
    ~MiniGameState() override;

    String GetName() const override { return STATE_NAME; }
    void Initialize(GameStateParameters& parameters) override;
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    // Queues the frame's scene into the post-processor's scene target.
    void PrepareRender() override;
    // Executes the queue, runs the post-processor and draws the overlay.
    void Render() override;
    // The player left: the manager aborts the show.
    void OnControllerAbort() override;

    std::int32_t GetMode() const { return m_mode; }
    const std::vector<String>& GetMiniGameNames() const { return m_names; }
    // The presenter first, then the sides' characters and the human sides' arms.
    const std::vector<std::unique_ptr<Character>>& GetCharacters() const { return m_characters; }
    ZMKCamera* GetFreeCamera() const { return m_freeCamera.get(); }
    PostProcessor* GetPostProcessor() const { return m_postProcessor.get(); }
    RenderQueue* GetRenderQueue() const { return m_renderQueue.get(); }
    RenderQueueParameters* GetRenderQueueParameters() const { return m_renderQueueParameters.get(); }

    // The mode a "MiniGameMode" text selects (MiniGameManager's modes); a show for an empty or other text.
    static std::int32_t ModeFromText(const String& text);

    // What the end of a show does, from the manager's mode, whether the running minigame came to its
    // game over and whether player two has at least player one's points.
    struct ShowEnd
    {
        bool paysOut = false;        // the prize, the statistics and the progress record
        std::uint32_t prize = 0;
        const char* nextState = NEXT_STATE_MENU;
        std::int32_t startMinigame = 0; // of the main menu
    };
    static ShowEnd DecideShowEnd(std::int32_t mode, bool finished, bool playerTwoAhead);
    // The active profile's cash and progress record of the mode, and the statistics (both capped).
    static void PayOut(ZMK3SaveData& data, std::int32_t mode, std::uint32_t prize, bool playerTwoAhead);

private:
    void ReadNames(GameStateParameters& parameters);
    void PrepareManager();
    void StartDirectly(GameStateParameters& parameters);
    // Creates the players' characters from the manager's player lists and adds the players.
    void LoadCharacters();
    void LoadCharactersCall(void* argument);
    // The current member of a side's player list; a list without one ends the game (see there).
    const PlayerListEntry& CurrentEntry(std::int32_t side) const;
    Character* AddCharacter(const String& id, const String& variation);
    Character* AddArms(const String& id);
    void SetUpCameras();
    void CreateRenderQueue();

    bool RequestPause();
    void RebuildPlayers();
    void EndShow();
    // The transcript's "show score games G points S1 S2 winner SIDE NAME" of a show played to its end.
    void RecordShowScore(bool playerTwoAhead) const;
    // Tells the transcript what changed in the manager: its state, the run state, each game that comes
    // to run ("show game N NAME"), the end of a game with its points, the tutorial screen's state and
    // each score screen with the decisions so far.
    void RecordManagerChanges();
    void DrawScene();

    std::vector<String> m_names;
    std::int32_t m_mode = 0;
    MiniGameManager* m_manager = nullptr;
    std::unique_ptr<PostProcessor> m_postProcessor;
    Cast* m_renderingCast = nullptr;
    std::unique_ptr<RenderQueue> m_renderQueue;
    // Owned with the queue it points into and lent to the manager, as the queue is, rather than a global:
    // the two go together in Shutdown, and no minigame can reach parameters over a queue already deleted.
    std::unique_ptr<RenderQueueParameters> m_renderQueueParameters;
    std::vector<std::unique_ptr<Character>> m_characters;
    AsyncCaller m_characterLoader;
    std::unique_ptr<ZMKCamera> m_freeCamera;
    // What the transcript was last told of the manager.
    struct Recorded
    {
        std::int32_t managerState = -1;
        std::int32_t runState = -1;
        std::int32_t tutorialState = -1;
        bool scoreScreenShown = false;
        // Games that came to run in this state, counted from 1.
        std::int32_t gamesPlayed = 0;
    } m_recorded;
};
