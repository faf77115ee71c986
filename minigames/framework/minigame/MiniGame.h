#pragma once

#include "audio/voice/VoiceOverId.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/core/StateMachine.h"
#include "foundation/math/Quaternion.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"
#include "minigames/framework/minigame/MiniGameRunState.h"
#include "render/device/TextureBase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class AssetRequestList;
class AsyncCaller;
class Color32;
class Audience;
class Cast;
class Character;
class GameObject;
class HudCameraSwitch;
class HudNumber;
class HudPlayer;
class HudReadyUp;
class MiniGameHost;
class MiniGameInfo;
class MiniGameManager;
class Player;
class PropList;
class Scene;
class SoundControl;
class SoundManager;
class Stage;
class State;
class Timer;
class Transform;
class Vector2;
class UiBase;
class VoiceApparatus;
class ZMKCamera;

// The events of the standard states.
extern const String MINIGAME_EVENT_INTRO_VOICE_FINISHED;
extern const String MINIGAME_EVENT_INTRO_CAMERA_FINISHED;
extern const String MINIGAME_EVENT_SKIP;
extern const String MINIGAME_EVENT_READY_UP_FINISHED;
// Posted 1.0 s after the result voice-over; leads from FINAL WIDESHOT to GAME OVER.
extern const String MINIGAME_EVENT_RESULT;

// The base of every minigame. A state machine whose standard states open and close each game:
//
//   INTRO -> (RULES) -> INTRO WIDESHOT -> READY UP -> the game's own states -> FINAL WIDESHOT -> GAME OVER
//
// READY UP and GAME OVER have no way out of their own: a game adds READY UP -> its first state on
// MINIGAME_EVENT_READY_UP_FINISHED, and its last state -> FINAL WIDESHOT. The minigame owns its timers,
// HUD widgets, voice-over timeline and sound effects; it reads its two players, the moderator and the
// stage from the minigame manager, which it takes when it is made (the manager exists before any game).
// Its games see the manager through MiniGameHost. The manager drives it:
//
//   game->Start(); game->PrepareFirstFrame(); game->StartIntro(); game->Update(0.0f);
//   every frame: game->Update(dt); game->LateUpdate(); ... until GetRunState() == RUN_STATE_FINISHED.
//
// Time runs four times faster while fast-forwarding; FixedUpdate runs in steps of 1/60 s of the scaled
// time. Main thread only, except the run state, which the loading thread writes.
class MiniGame : public StateMachine, public NonCopyable
{
public:
    // The run states the minigame writes itself (the manager drives the others).
    static constexpr MiniGameRunState RUN_STATE_INITIALIZING = 1;
    static constexpr MiniGameRunState RUN_STATE_INITIALIZED = 2;
    static constexpr MiniGameRunState RUN_STATE_FINISHED = 4;
    static constexpr MiniGameRunState RUN_STATE_EXITING = 6;
    static constexpr MiniGameRunState RUN_STATE_EXITED = 7;
    // How often Exit looks whether Init has ended, and Init whether the stage has loaded.
    static constexpr std::uint32_t LOADING_POLL_MILLISECONDS = 10;
    static constexpr float FAST_FORWARD_FACTOR = 4.0f;
    static constexpr float FIXED_STEP = 1.0f / 60.0f;
    static constexpr float READY_UP_MIN_TIME = 0.5f;
    static constexpr float END_DELAY = 3.0f;
    static constexpr float FINISH_DELAY = 1.1f;
    static constexpr float EVENT_DELAY = 1.0f;
    // Input actions, any controller.
    static constexpr std::uint32_t ACTION_SKIP = 0x40574002u;
    static constexpr std::uint32_t ACTION_CAMERA_SWITCH = 0x40574008u;
    // Held while player 1 looks around in first person.
    static constexpr std::uint32_t ACTION_LOOK = 0x40574035u;
    // The platform index that shows no look cursor.
    static constexpr std::int32_t PLATFORM_WITHOUT_LOOK_CURSOR = 2;
    static constexpr std::int32_t ANY_CONTROLLER = -1;
    // Player moods by the points lead.
    static constexpr std::int32_t MOOD_RELAXED = 1;
    static constexpr std::int32_t MOOD_NORMAL = 2;
    static constexpr std::int32_t MOOD_STRESSED = 3;
    static constexpr std::int32_t MIN_DIFFICULTY = 0;
    static constexpr std::int32_t MAX_DIFFICULTY = 2;
    // Ready-up titles in the text sheet.
    static constexpr std::int32_t TEXT_READY_UP_ONE = 9070;
    static constexpr std::int32_t TEXT_READY_UP_BOTH = 9080;
    static constexpr std::int32_t TEXT_READY_UP_TWO = 9090;
    static constexpr const char* SOUND_FOLDER = "[PP]/Common/Audio/Sfx/Gui/";

    MiniGame();
    ~MiniGame() override;

    // What a concrete game overrides.
    virtual void OnTutorialClosed() {}
    virtual void Start();
    virtual void PostRender() {}
    virtual void LateUpdate();
    // The audience's pre-render into its target.
    virtual void RenderOffscreen();
    // Queues the stage with its audience, the moderator (its pose brought up to date first,
    // UpdateCharacterPoses), the players' active characters and the game objects.
    virtual void RenderScene();
    // The back-buffer pass: the background when shown, then the first-person fade.
    virtual void DrawOverlay();
    // Gathers the stage's lights and visits the cameras; games draw their effects after calling it.
    virtual void RenderEffects();
    virtual void Update(float dt);
    virtual const char* GetName() const = 0;
    virtual bool IsClearLead() const { return false; }
    virtual void LoadContent() {}
    virtual void LoadAnimations();
    virtual void LoadSounds();
    virtual void OnDifficultyChanged(std::int32_t /*difficulty*/) {}
    virtual void UpdateScene();
    virtual void OnFinalWideshot() {}
    virtual void OnReadyUp() {}
    virtual void OnSceneChanged(const String& /*sceneName*/) {}
    virtual void GameUpdate(float /*dt*/) {}
    virtual void PlayModeratorWinnerAnimation();
    virtual void PlayIdleAnimation(Player* player, bool crossFade) = 0;
    virtual void PlayLoseAnimation(Player* player) = 0;
    virtual void PlayWinAnimation(Player* player) = 0;
    virtual void HandleInput(float /*dt*/) {}
    virtual void Unload() {}
    virtual void FixedUpdate(float /*step*/) {}

    // The world the minigame plays in: the show's moderator, the stage and the game camera (given while
    // the minigame is initialised). The show always has its moderator and both players with their
    // characters when a game plays, and the scenes and the drawing use them as they are; the stage and
    // the camera may be null. The moderator and the manager's players become the speakers of the
    // voice-overs.
    void SetWorld(Character* moderator, Stage* stage, ZMKCamera* camera);
    // The settings object in use (not owned).
    void SetInfo(MiniGameInfo* info) { m_info = info; }
    // The minigame's data sets: game objects and the two scene sets (owned by the cast manager).
    void SetCasts(Cast* gameObjects, Cast* globalScenes, Cast* scenes);

    // What the manager's loader hands LoadDataAsync (which deletes it).
    struct LoadDataRequest
    {
        String className;
        String folder;
        std::int32_t platform;
    };
    // The manager's loader entry: LoadData with the request's values, then deletes the request.
    void LoadDataAsync(void* request);
    // Creates the data sets below the cast "MiniGame" (game objects from the data folder, loaded by Init;
    // the shared scenes with the default scene as an outside member; the minigame's scenes; the settings
    // file "<folder>/<className>.xml") and the settings objects of platforms 1 to 4 ("<className>Info"
    // or a plain MiniGameInfo), the platform's one active; then loads the scenes and settings. A platform
    // outside 1 to 4 is refused (false, logged) and creates nothing.
    bool LoadData(const String& className, const String& folder, std::int32_t platform);
    MiniGameInfo* GetInfo() const { return m_info; }
    // The data folder LoadData was given.
    const String& GetDataFolder() const { return m_dataFolder; }
    Cast* GetRootCast() const { return m_rootCast; }
    Cast* GetSettingsCast() const { return m_settingsCast; }
    Cast* GetGlobalScenesCast() const { return m_globalScenes; }
    Cast* GetScenesCast() const { return m_scenes; }
    Cast* GetGameObjectsCast() const { return m_gameObjects; }
    const std::vector<std::unique_ptr<MiniGameInfo>>& GetInfos() const { return m_infos; }

    // Main thread, once the data is loaded: run state 1, the generator seeded from the time of day, the
    // world and the players made ready (points 0, cursor types 0/0 against the computer, else 1/2), then
    // Init handed to the minigame's worker "MiniGame Async Caller"; returns at once. Init ends with run
    // state 2, also when something failed on the way.
    void Initialize(ZMKCamera* camera);
    // Main thread: waits while Init runs (without a limit, reported past the wait limit), then undoes
    // everything the minigame created and leaves the characters, players and stage reusable for the next
    // minigame (their animations unloaded, the moderator's state graph off); ends with run state 7.
    void Exit();

    void PrepareFirstFrame();
    void StartIntro();

    MiniGameRunState GetRunState() const { return m_runState.load(std::memory_order_acquire); }
    void SetRunState(MiniGameRunState state) { m_runState.store(state, std::memory_order_release); }
    bool IsFinished() const { return m_finished; }
    bool IsTryout() const { return m_tryout; }
    void SetTryout(bool tryout) { m_tryout = tryout; }

    // A timer whose name is posted as an event when it expires; advanced with the scaled frame time,
    // stopped at the end of the game, deleted with the minigame.
    Timer* CreateTimer();
    // Clamped to 0 ... 2; tells the game.
    void SetDifficulty(std::int32_t difficulty);
    std::int32_t GetDifficulty() const { return m_difficulty; }
    // Updated and drawn with the game objects; the caller keeps it, and takes it back with
    // RemoveGameObject before deleting it.
    void AddGameObject(GameObject* object);
    // Takes the object out of the game objects (nothing once they are gone). A game's Unload runs before
    // the minigame removes its casts when the game is deleted without Exit: an object it deletes there
    // must leave the cast first, or the cast's removal would read the deleted object.
    void RemoveGameObject(GameObject* object);

    // Scenes.
    // The minigame's scene of the name, else the shared one, else the default scene; never null.
    Scene* GetScene(const String& name) const;
    // Makes the scene current and applies it: the camera animation, where the players and the host
    // stand and face, their mirroring and the lighting. A scene already current is applied again only
    // with force.
    void SetScene(Scene* scene, bool force);
    void ShowScene(const String& name, bool force = false);
    Scene* GetCurrentScene() const { return m_currentScene; }
    const String& GetCurrentSceneName() const { return m_currentSceneName; }
    Scene* GetDefaultScene() const { return m_defaultScene.get(); }
    // Places the game camera for the scene: the scene's camera animation, its fixed third-person view,
    // or, against the computer in first person, player 1's view from the arms' head, turned by the look
    // input within the scene's limits (dt unscaled). Arms without a head bone fall back to third person.
    void UpdateCamera(Scene& scene, float dt);
    // The moderator's per-frame callback: the head turns towards the camera in scenes that track it,
    // closing half of the remaining angle every 0.1 s.
    void TrackCamera(Character& character, float dt);
    const Quaternion& GetModeratorHeadRotation() const { return m_moderatorHeadRotation; }
    // Never in a game of two humans.
    bool IsFirstPersonView() const;
    void SetFirstPersonView(bool firstPerson);

    // HUD. The list owns its widgets; a widget registered twice is refused.
    bool AddHudElement(UiBase* element);
    void UpdateHudElements();
    // Plays the interface sounds a widget's movie asks for ("playOnOverSfx", names starting with "sfx_").
    void OnHudCallback(const String& name);
    // The player panels, the camera-switch hint and the tie-breaker message.
    void CreateHud();
    void CreateReadyUpHud();
    // Null for both players.
    void ShowReadyUp(Player* player);
    void OnPlayerReady(Player& player);
    void ShowSkipHint(bool show);
    void SetTieBreakerText();
    void ShowTieBreaker();
    void HideTieBreaker(const String& name);

    // Voice-overs, animations and sounds.
    // The voice-over "<name>.wav" of the game's own folder.
    void PlayVoiceOver(const String& name);
    void PlayResultVoiceOver();
    void PlayResultAnimations();
    void PlayIdleOnPlayers(bool crossFade);
    void PlayIdleOn(Player* player) { PlayIdleAnimation(player, true); }
    // While enabled (the default), builds the moderator model's world pose again before it is drawn, so
    // that bones changed after its update show; a game whose moderator poses itself switches it off.
    void UpdateCharacterPoses();
    void SetUpdateCharacterPoses(bool enabled) { m_updateCharacterPoses = enabled; }
    bool IsUpdatingCharacterPoses() const { return m_updateCharacterPoses; }
    void LoadInterfaceSounds();

    // A textured quad over screen corners (pixels, in drawing order), one colour (RGBA) per corner.
    static void DrawScreenQuad(const Vector2 (&corners)[4], const Color32 (&colours)[4],
                               TextureBase<TextureImpl>* texture);
    // Requests every scene's camera animations (the first-person one where the scene supports it, then
    // the third-person one), shared scenes first, from the asset loader into the minigame's requests.
    void PreloadSceneCameras();
    AssetRequestList& GetAssetRequests() { return *m_assetRequests; }
    // The quiz card the moderator holds in the right hand: its material cast, its props and the hand bone
    // ("bjRightHand" of the moderator's model; without it the card is not drawn).
    void LoadQuizCard();
    void SetDrawQuizCard(bool draw) { m_drawQuizCard = draw; }
    std::int32_t GetRightHandBone() const { return m_rightHandBone; }
    // The studio screens' texture of this minigame ("<name>_diffa.tga" among the main stage's screen
    // textures, else the common "ZMK_diffa.tga"), which the first frame puts on the stage's text walls,
    // and the full-screen background "[CP]/Gui/Background/Background_diff.png", drawn while shown.
    void LoadScreenTextures();
    // Drops this game's count of both textures and forgets them. Others may hold the same textures (the
    // stage's text walls hold the screen texture), and their pictures stay.
    void ReleaseScreenTextures();
    TextureBase<TextureImpl>* GetScreenTexture() const { return m_screenTexture; }
    void SetShowBackground(bool show) { m_showBackground = show; }

    // Players: 0 player 1, 1 player 2.
    Player* GetPlayer(std::int32_t index) const;
    bool IsFirstPlayer(const Player* player) const { return player == GetPlayer(0); }
    bool IsSecondPlayer(const Player* player) const { return !IsFirstPlayer(player); }
    // The arms while they are active and exist, else the main character.
    Character* GetPlayerCharacter(std::int32_t index) const;
    Audience* GetAudience() const;

    std::int32_t GetWinner() const { return m_winner; }
    bool IsFastForward() const { return m_fastForward; }
    bool IsFastForwardAvailable() const { return m_fastForwardAvailable; }
    bool IsReadyUpActive() const { return m_readyUpActive; }
    bool WasSkipped() const { return m_skipped; }
    float GetFadeAlpha() const { return m_fadeAlpha; }
    bool IsLookCursorPopped() const { return m_lookCursorPopped; }
    VoiceApparatus& GetVoiceApparatus() const { return *m_voiceApparatus; }
    SoundManager& GetSoundManager() const { return *m_soundManager; }
    const std::vector<std::unique_ptr<UiBase>>& GetHudElements() const { return m_hudElements; }
    HudPlayer* GetHudPlayer(std::int32_t index) const { return m_hudPlayers[index & 1]; }
    HudReadyUp* GetReadyUpHud() const { return m_readyUpHud; }
    HudNumber* GetTieBreakerHud() const { return m_tieBreakerHud; }
    HudCameraSwitch* GetCameraSwitchHud() const { return m_hudCameraSwitch; }
    Timer* GetStateTimer() const { return m_stateTimer; }
    // The player whose turn it is (0 or 1) for scenes that switch the players' places; -1 none.
    std::int32_t GetActivePlayerIndex() const { return m_activePlayer; }

protected:
    // Records "minigame event <event>" (when there is one) and "minigame enters <name>" in the run's
    // transcript.
    void OnEnteringState(const String& event, const State& state) override;

    // What a game may ask of the show: the manager's narrow interface.
    MiniGameHost& GetMiniGameHost() const;

    // The game's settings: the description's settings object when it is of the game's kind, else the
    // game's defaults. A description whose settings are missing or of another game (a damaged or
    // hand-edited minigame file) must not leave the game reading settings that are not there: it plays
    // on the defaults, and the log names what the settings were for, so the designer sees why the
    // tunables do nothing.
    template <class Settings>
    Settings* SettingsOrDefaults(Settings* defaults, const char* what) const
    {
        if (auto* settings = dynamic_cast<Settings*>(GetInfo()))
            return settings;
        LogPlayingOnDefaults(what);
        return defaults;
    }

    // The standard states for the games' transitions.
    State* GetIntroState() const { return m_introState; }
    State* GetIntroWideshotState() const { return m_introWideshotState; }
    State* GetReadyUpState() const { return m_readyUpState; }
    State* GetFinalWideshotState() const { return m_finalWideshotState; }
    void SetWinner(std::int32_t winner) { m_winner = winner; }
    void SetActivePlayerIndex(std::int32_t index) { m_activePlayer = index; }

private:
    void LogPlayingOnDefaults(const char* what) const;
    String GetVoiceOverFile(const String& name) const;
    void CreateStandardStates();
    // The worker's part of the loading (MiniGameLifecycle.cpp).
    void Init(void* unused);
    void InitSteps();
    // Exit's steps after the wait for Init.
    void StopShow();
    void ReleaseContent();
    // The players outlive the minigame: the panels it made for them (its widgets) are taken back.
    void DetachPlayerPanels();
    void UnloadWorld();
    // Update's steps.
    void UpdateMoods();
    void UpdateWorld(float dt);
    // The members of the game objects' cast that are game objects, in cast order.
    std::vector<GameObject*> CollectGameObjects() const;
    void UpdateReadyUp(float dt);
    void HandleSkip();
    void RunFixedSteps(float dt);
    void UpdateFade(float dt);
    void UpdateCurrentCamera(float dt, float scaledDt);
    // Player 1's cursor gives way while the player looks around in first person.
    void UpdateLookCursor();
    // The quiz card under the moderator's right hand.
    void DrawQuizCard();
    bool OwnsLookCursor() const;
    // The first-person camera's transform; false when player 1's arms have no head bone.
    bool PlaceFirstPersonCamera(const Scene& scene, float dt, Transform& transform);

    // The standard states (MiniGameStates.cpp).
    void IntroEnter();
    void RulesEnter();
    void IntroWideshotEnter();
    void ReadyUpEnter();
    void ReadyUpUpdate(float dt);
    void ReadyUpExit();
    void FinalWideshotEnter();
    void GameOverEnter();
    void FinishGame(std::int32_t winner);
    void EndMiniGame();
    void MarkFinished(const String& name);
    void PlayCrowdSound(const char* outdoor, const char* indoor);
    bool IsOutdoorStage() const;
    void SetIntroSkippable(bool skippable);
    bool IsPlayingComputer() const;

protected:
    // The show's moderator and the game's camera come with Initialize: both are null in a game left before
    // it (the show closed while its title card showed).
    Character* m_moderator = nullptr;
    MiniGameInfo* m_info = nullptr;

private:
    bool m_drawQuizCard = true;
    float m_fixedStepTime = 0.0f;
    std::unique_ptr<VoiceApparatus> m_voiceApparatus;
    // The settings objects of platforms 1 to 4; m_info is one of them once the data is loaded.
    std::vector<std::unique_ptr<MiniGameInfo>> m_infos;
    std::unique_ptr<Scene> m_defaultScene;
    Cast* m_rootCast = nullptr;
    Cast* m_gameObjects = nullptr;
    Cast* m_globalScenes = nullptr;
    Cast* m_scenes = nullptr;
    Cast* m_settingsCast = nullptr;
    Scene* m_currentScene = nullptr;
    String m_currentSceneName;
    bool m_tryout = false;
    bool m_readyUpActive = false;
    float m_readyUpMinTime = READY_UP_MIN_TIME;
    float m_readyUpTime = 0.0f;
    std::int32_t m_readyCount = 0;
    std::int32_t m_readyRequired = 0;
    bool m_readyUpShown = false;
    HudReadyUp* m_readyUpHud = nullptr;
    bool m_finished = false;
    TextureBase<TextureImpl>* m_screenTexture = nullptr;
    std::unique_ptr<PropList> m_quizCard;
    Cast* m_quizCardMaterials = nullptr;
    std::int32_t m_rightHandBone = -1;
    std::vector<std::unique_ptr<Timer>> m_timers;
    Timer* m_stateTimer = nullptr;
    Timer* m_endTimer = nullptr;
    std::atomic<MiniGameRunState> m_runState{0};
    std::unique_ptr<AsyncCaller> m_asyncCaller;
    HudPlayer* m_hudPlayers[2] = {nullptr, nullptr};
    HudCameraSwitch* m_hudCameraSwitch = nullptr;

protected:
    Stage* m_stage = nullptr;
    // Null until Initialize (see m_moderator).
    ZMKCamera* m_camera = nullptr;

private:
    std::unique_ptr<SoundManager> m_soundManager;
    std::vector<std::unique_ptr<UiBase>> m_hudElements;
    // The platform index given with the data (1 pc).
    std::int32_t m_platform = 1;
    // The manager singleton, taken when the minigame is made.
    MiniGameManager* m_manager = nullptr;
    std::unique_ptr<AssetRequestList> m_assetRequests;
    State* m_introState = nullptr;
    State* m_introWideshotState = nullptr;
    State* m_readyUpState = nullptr;
    State* m_finalWideshotState = nullptr;
    std::int32_t m_winner = -1;
    bool m_firstPersonView = false;
    std::int32_t m_difficulty = 1;
    // The full-screen background is drawn.
    bool m_showBackground = false;
    TextureBase<TextureImpl>* m_backgroundTexture = nullptr;
    // The player whose turn it is, for scenes that switch the players' places; -1 none.
    std::int32_t m_activePlayer = -1;
    bool m_fastForwardAvailable = false;
    bool m_fastForward = false;
    bool m_smoothFirstPersonCamera = false;
    float m_fadeAlpha = 0.0f;
    float m_fadeTime = 0.0f;
    SoundControl* m_fastForwardLoop = nullptr;
    HudNumber* m_tieBreakerHud = nullptr;
    Timer* m_tieBreakerTimer = nullptr;
    bool m_lookCursorPopped = false;
    bool m_skipped = false;
    Quaternion m_moderatorHeadRotation;
    bool m_cameraMoving = false;
    // Whether the movies took input when the game was initialized; Exit restores it (see Exit).
    bool m_flashInputBefore = true;
    bool m_updateCharacterPoses = true;
    String m_dataFolder;
};
