#pragma once

#include "app/gamestates/GameState.h"
#include "foundation/text/String.h"
#include "gameflow/gameend/ConfettiSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AssetRequestList;
class Character;
class CsvTable;
class GameEndInfo;
class HudGeneric;
class Player;
class PostProcessor;
class RenderQueue;
class RenderQueueParameters;
class Stage;
class VoiceApparatus;
class ZMKCamera;
struct PlayerListEntry;

// The end-of-show screen: the winning side's characters (at most four placed), the host Tamo, the
// moderator and two money bags stand on the studio stage under the placements of GameEndInfo, the camera
// flies along the info's camera animation, the moderator announces the result, confetti rains and the
// credits scroll. When the credits have run out, or any player presses skip or back, the state replaces
// itself with "MainMenuState" ("startMinigame" 0).
//
// Pushed by the minigame state at the end of a show or team game (no parameters), and by the main
// menu's credits entry in practice mode with "RandomCharacter" (one random contestant, no host, no
// voice-over). Load runs on the stack's loader thread; everything else on the main thread. The
// placements are applied whenever the info has changed (the editor may move them while the screen runs).
// The render queue keeps the sort-key layout and states-group order that Load gives it, and the
// post-processor its defaults: the end screen reads no render settings file.
//
// The credits: the table "[CP]/Credits/Credits_PC.csv" (headlines in row 0, bodies in row 1; entry k is
// cell k of both) is handed four entries at a time to the movie "[CP]/Gui/menu/Credits_Pc.swf", which
// scrolls one page per info scroll time and asks for the next page ("UpdateSecondTexts") each time it
// swaps. After the last filled page two pages of empty slots pass, then the credits have finished.
// Missing rows and cells read as empty texts, so a table without entries finishes after two empty pages.
//
//   parameters->SetInt("RandomCharacter", 1);  stack.QueuePush(parameters);   // "GameEndState"
class GameEndState : public GameState
{
public:
    static constexpr const char* MODEL_FORMAT = "[CHARP]/%s/%s.gr2";
    static constexpr const char* VARIATION_FORMAT = "Variation%d";
    static constexpr const char* MODERATOR_GRAPH = "[CHARP]/Animation/Moderator/General/ModeratorGeneral.gsf";
    static constexpr const char* MODERATOR_FOLDER = "[CHARP]/Animation/Moderator/General/";
    static constexpr const char* GENERIC_FOLDER = "[CHARP]/Animation/Tamo/Generic/";
    static constexpr const char* IDLE_FOLDER = "[CHARP]/Animation/Tamo/Generic";
    static constexpr const char* IDLE_CLIP = "stand01";
    static constexpr const char* WIN_GRAPH = "CreditsWin.gsf";
    static constexpr const char* LOSE_GRAPH = "CreditsLose.gsf";
    static constexpr const char* MONEY_BAG_ID = "MoneyBag";
    static constexpr const char* MONEY_BAG_MODEL = "[CHARP]/Props/MoneyBag/MoneyBag.gr2";
    static constexpr const char* STAGE = "MainStage";
    static constexpr const char* SIDE_STAGE = "StageMinigame";
    static constexpr const char* SCREEN_TEXTURE = "[ENV_BASE]/MainStage/Textures/Screens/ZMK_diffa.tga";
    static constexpr const char* VOICE_TABLE = "[PP]/Common/MiniGames/Common/General.csv";
    static constexpr const char* VOICE_FOLDER = "[PP]/Common/MiniGames/Common/VoiceOvers";
    static constexpr const char* MUSIC = "menu";
    static constexpr const char* AUDIENCE_SOUND = "clap_big_loop";
    static constexpr const char* NEXT_STATE = "MainMenuState";
    // Game actions read for any player.
    static constexpr std::uint32_t ACTION_SKIP = 0x40574002u;
    static constexpr std::uint32_t ACTION_BACK = 0x40554001u;
    static constexpr std::int32_t ANY_PLAYER = -1;
    // The host's spoken-name index as player 2.
    static constexpr std::int32_t HOST_NAME_INDEX = 580;
    static constexpr float BYE_DELAY = 20.0f;
    static constexpr std::int32_t CONFETTI_WARM_UP_STEPS = 10;
    static constexpr float CONFETTI_WARM_UP_STEP = 0.1f;
    static constexpr std::uint32_t STAGE_POLL_MILLISECONDS = 10;
    static constexpr const char* CREDITS_TABLE = "[CP]/Credits/Credits_PC.csv";
    static constexpr const char* CREDITS_MOVIE = "[CP]/Gui/menu/Credits_Pc.swf";
    static constexpr std::uint32_t CREDITS_PAGE_SLOTS = 4;
    // Layout width in pixels that one credits page scrolls.
    static constexpr float CREDITS_PAGE_WIDTH = 1280.0f;

    enum CreditsState : std::int32_t
    {
        CREDITS_REFILL = 0,
        CREDITS_RUNNING = 1,
        CREDITS_FINISHED = 2,
    };

    GameEndState();
    ~GameEndState() override;

    String GetName() const override { return String("GameEndState"); }
    void Initialize(GameStateParameters& /*parameters*/) override {}
    void Load(GameStateParameters& parameters) override;
    void OnLoaded(GameStateParameters& parameters) override;
    void Shutdown() override;
    void Update(float dt, bool isTop) override;
    // Fills the render queue: the reflections, then the scene into the post-processor's scene target.
    void PrepareRender() override;
    // Executes the queue, draws the confetti into the scene target and runs the post-processor.
    void Render() override;

    // The stage with its audience and every character, into the current render queue.
    void DrawScene();

    // Reads the credits table (the first step of Load; a table that cannot be read leaves no entries).
    void LoadCreditsTable(const String& path);
    // Loads the credits movie hidden with its callback bound, hands it the first page and lets it print.
    void LoadCreditsMovie();
    // Advances the credits' scroll by dt with pages of the info's scroll time; true once they have
    // finished.
    bool UpdateCredits(float dt);
    // Hands the next four entries to the movie's second slots.
    void FillNextCreditsPage();
    void OnCreditsCallback(const String& name);

    // 1 when the host's side (side 2) won the show.
    std::int32_t GetWinner() const { return m_winner; }
    std::int32_t GetMode() const { return m_mode; }
    const std::vector<std::unique_ptr<Character>>& GetSideCharacters() const { return m_sideCharacters; }
    Character* GetModerator() const { return m_moderator.get(); }
    Character* GetHost() const { return m_host.get(); }
    Character* GetMoneyBag(std::size_t index) const { return m_moneyBags[index].get(); }
    Player* GetPlayer1() const { return m_player1.get(); }
    Player* GetPlayer2() const { return m_player2.get(); }
    VoiceApparatus& GetVoice() const { return *m_voice; }
    GameEndInfo* GetInfo() const { return m_info; }
    std::uint32_t GetCreditsCursor() const { return m_creditsCursor; }
    std::int32_t GetCreditsState() const { return m_creditsState; }
    std::uint32_t GetCreditsEntryCount() const;
    HudGeneric* GetCreditsMovie() const { return m_creditsMovie.get(); }
    ConfettiSystem& GetConfetti() { return m_confetti; }
    Stage* GetStage() const { return m_stage; }
    RenderQueue* GetRenderQueue() const { return m_renderQueue.get(); }
    PostProcessor* GetPostProcessor() const { return m_postProcessor.get(); }

private:
    void CreateRenderQueue();
    void CreateModerator();
    // winners: the list of the side that won.
    void CreateHost(GameStateParameters& parameters, const std::vector<PlayerListEntry>& winners);
    void CreateMoneyBags();
    void CreateShownSide(const std::vector<PlayerListEntry>& side);
    void CreatePlayers(const std::vector<PlayerListEntry>& side);
    void StartCamera();
    void PlayCameraAnimation(const String& file);
    void WaitForStage();
    void RegisterScreenTexture();
    void PlayResultVoiceOver();
    // Once the info has changed: the camera restarted on a new animation name, everyone placed.
    void ApplyPlacements();
    void Leave();
    ZMKCamera& GetStateCamera() const;
    // Every character the scene holds (side, moderator, host, money bags), each present one once.
    std::vector<Character*> GetCharacters() const;

    GameEndInfo* m_info = nullptr;
    Stage* m_stage = nullptr;
    std::vector<std::unique_ptr<Character>> m_sideCharacters;
    std::unique_ptr<Character> m_moderator;
    std::unique_ptr<Character> m_host;
    std::array<std::unique_ptr<Character>, 2> m_moneyBags;
    std::unique_ptr<RenderQueue> m_renderQueue;
    std::unique_ptr<RenderQueueParameters> m_renderQueueParameters;
    std::unique_ptr<PostProcessor> m_postProcessor;
    std::unique_ptr<CsvTable> m_credits;
    std::uint32_t m_creditsCursor = 0;
    std::unique_ptr<HudGeneric> m_creditsMovie;
    std::int32_t m_creditsState = CREDITS_RUNNING;
    float m_scrollTime = 0.0f;
    std::unique_ptr<VoiceApparatus> m_voice;
    std::unique_ptr<Player> m_player1;
    std::unique_ptr<Player> m_player2;
    std::unique_ptr<AssetRequestList> m_cameraAnimationFile;
    ConfettiSystem m_confetti;
    std::int32_t m_winner = 0;
    std::int32_t m_mode = 0;
    // The move to the main menu is queued (once: the state keeps updating on top until it is replaced).
    bool m_leaving = false;
};
