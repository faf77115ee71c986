#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/shuffleboard/Disc.h"
#include "minigames/action/shuffleboard/ShuffleboardBoard.h"
#include "minigames/action/shuffleboard/ShuffleboardHud.h"
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"
#include "minigames/action/shuffleboard/ShuffleboardProps.h"
#include "minigames/action/shuffleboard/ShuffleboardShot.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "render/cameras/LookAtCameraController.h"
#include "world/characters/CharacterBones.h"

#include <array>
#include <cstdint>
#include <memory>

class Character;
class ShuffleboardMiniGameInfo;
class Timer;

// The shuffleboard game: each player pushes four discs (player 1 yellow, discs 0 to 3; player 2 black,
// discs 4 to 7) with a paddle from the near end of a long board into the scoring triangle at the far end.
// An inning is eight shots, the players alternating; the board points at its end are added to the
// scores. After four innings the higher score wins; a tie is broken by single innings whose board points
// alone are the scores. The sides of the board change after the second inning. A human aims with the
// mouse and stops a power bar; the computer (always player 2) picks a target, works out the speed that
// stops its disc there and spoils the shot by faults that shrink with the difficulty.
//
//   READY UP -> NEW INNING -> NEW SHOT -> IS AI -> AIMING (<-> ZOOM) -> POWERBAR (-> ZOOM) -> PUSHING, or
//   AI AIMING -> PUSHING; PUSHING -> FOLLOW DISC (-> DISC CLOSEUP) -> DISCS AT REST -> SCORE -> FADEOUT ->
//   PLAYER REACTION -> WAS FINAL ROUND -> NEW SHOT, or INNING SCORE -> IS GAME OVER -> READY UP or
//   FINAL WIDESHOT
//
// The game records no statistics in the save data. Main thread only.
class ShuffleboardMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* NAME = "ShuffleboardMiniGame";
    static constexpr std::int32_t INNINGS = 4;
    static constexpr std::int32_t SHOTS_PER_INNING = 8;
    // Game actions of the current player's controller.
    static constexpr std::uint32_t ACTION_POWERBAR = 0x40574019u;
    static constexpr std::uint32_t ACTION_PUSH = 0x40574018u;
    static constexpr std::uint32_t ACTION_ZOOM_ON = 0x40574020u;
    static constexpr std::uint32_t ACTION_ZOOM_OFF = 0x40574021u;
    // The cursor's x in pixels of a 1280-pixel-wide screen.
    static constexpr std::uint32_t ACTION_CURSOR_X = 0x40564000u;
    static constexpr const char* HEAD_BONE = "bjHead";

    static const String EVENT_ZOOM_ACTIVATED;
    static const String EVENT_ZOOM_DEACTIVATED;
    static const String EVENT_POWERBAR_STARTED;
    static const String EVENT_AI_SHOT;
    static const String EVENT_SHOT;
    static const String EVENT_PUCK_CROSSED_DEADLINE;
    static const String EVENT_ALL_DISCS_AT_REST;

    ShuffleboardMiniGame();
    // A game deleted without being unloaded still gives back what it holds.
    ~ShuffleboardMiniGame() override;

    // Slots.
    void Start() override;
    void RenderScene() override;
    // The framework's effects, then the aiming arrow while it is shown.
    void RenderEffects() override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void Unload() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void OnSceneChanged(const String& sceneName) override;
    void GameUpdate(float dt) override;
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    void HandleInput(float dt) override;
    void FixedUpdate(float step) override;
    // The pose hook on player 1's second model: its head turns towards the sliding disc while the game
    // follows the disc by head.
    virtual void TrackDiscWithHead(Character& model, float dt);

    // What the game stands at.
    const ShuffleboardMiniGameInfo& GetSettings() const { return *m_settings; }
    const ShuffleboardBoard& GetBoard() const { return m_board; }
    // The discs, the paddles, the arrow's texture and the discs' sounds.
    const ShuffleboardProps& GetProps() const { return m_props; }
    ShuffleboardShot::Discs GetDiscs() const;
    // The disc the current player shoots (null before the first shot).
    Disc* GetCurrentDisc() const;
    std::int32_t GetCurrentPlayer() const { return m_currentPlayer; }
    std::int32_t GetInning() const { return m_inning; }
    std::int32_t GetShotCounter() const { return m_shotCounter; }
    std::int32_t GetDiscIndex(std::int32_t player) const { return m_discIndex[player & 1]; }
    // The player's board points: the sum of the scores of the player's four discs.
    std::int32_t GetBoardPoints(std::int32_t player) const;
    std::int32_t GetRunningTotal(std::int32_t player) const { return m_totals[player & 1]; }
    std::int32_t GetLastChange() const { return m_lastChange; }
    bool HasImproved() const { return m_improved; }
    float GetPower() const { return m_power; }
    float GetAimAngle() const { return m_aimAngle; }
    const Vector3& GetAimPoint() const { return m_aimPoint; }
    const Vector2& GetStartPosition(std::int32_t index) const { return m_startPositions[index & 1]; }
    bool IsArrowShown() const { return m_arrowShown; }
    bool IsPhysicsOn() const { return m_physicsOn; }
    bool IsFollowingByHead() const { return m_followByHead; }
    bool IsZoomed() const { return m_zoomed; }
    bool IsAimUpdateOn() const { return m_aimUpdate; }
    // The score number, statistics, disc counter, power bar and side-change message.
    const ShuffleboardHud& GetHud() const { return m_hud; }
    const ShuffleboardPhysics& GetPhysics() const { return m_physics; }

    // The aim point under the controller's cursor across the far dead line.
    Vector3 GetMouseAimPoint(std::int32_t controller) const;
    // The current paddle turned about world y by the current scene's placement angle of the current player
    // plus the angle.
    void TurnPaddle(float angle);
    // The LEFT scene when (player 1 shoots and inning < 2) or (player 2 shoots and inning >= 2).
    bool UsesLeftScene() const;

private:
    // States (ShuffleboardStates.cpp).
    void NewInningEnter();
    void NewShotEnter();
    void AimingEnter();
    void AimingExit();
    void ZoomEnter();
    void PowerBarEnter();
    void PowerBarUpdate(float dt);
    void PowerBarExit();
    void AiAimingEnter();
    void AiAimingExit();
    void PushingEnter();
    void PushingExit();
    void FollowDiscEnter();
    void FollowDiscUpdate(float dt);
    void FollowDiscExit();
    void DiscCloseupEnter();
    void DiscCloseupExit();
    void ScoreEnter();
    void FadeoutEnter();
    void FadeoutExit();
    void PlayerReactionEnter();
    void ReactionExit();
    void InningScoreEnter();
    bool IsAi();
    bool WasFinalRound();
    bool IsGameOver();
    void FadeOutSideChange(const String& name);

    // The shot (ShuffleboardShots.cpp).
    void StartAiming(bool withPowerBar);
    void PushDisc();
    void AttachDiscToPaddle();
    void LayOutDiscs();
    void PlaceCharacters();
    void AttachPaddles();
    void ScoreShot(bool final);
    void PlayShotVoiceOver(std::int32_t change, std::int32_t ownGain);
    void PlayInningVoiceOver(std::int32_t a, std::int32_t b);
    void DrawAimArrow();
    bool IsAgainstComputer() const;
    bool IsComputer(std::int32_t player) const;
    bool IsHost(std::int32_t player) const;
    void ShowPanels(bool visible);
    void SetCharacterVisible(std::int32_t player, bool visible);
    void PlayOn(Character* model, const char* first, const char* second, const char* third);
    Character* CharacterOf(std::int32_t player) const;
    Character* CurrentPaddle() const { return m_props.GetPaddle(m_currentPlayer); }
    // The bone's matrix in the model's last pose; the model's origin for a bone it lacks, said once.
    Matrix4 BoneWorld(const Character& model, std::int32_t bone, const char* name);

    std::int32_t m_discIndex[2] = {-1, 3};
    float m_aimAngle = 0.0f;
    // The collided pairs and impact controls live in the physics, the discs, paddles, casts, arrow and
    // slide sample in the props, the panels in the HUD. The order of a game's members only ever shaped
    // its 32-bit object layout, which on this 64-bit build cannot be kept (pointers and handles double in
    // size) and which no file, save or peer reads; so the members are grouped by our rule of one job per
    // class instead, each group loaded, released and tested as one. No group's construction depends on
    // another's.
    ShuffleboardPhysics m_physics;
    ShuffleboardProps m_props;
    BoneOrOrigin m_bones;
    std::int32_t m_inning = -1;
    std::int32_t m_shotCounter = 0;
    float m_powerDirection = 1.0f;
    ShuffleboardHud m_hud;
    std::int32_t m_currentPlayer = 0;
    ShuffleboardMiniGameInfo* m_settings;
    // The defaults, in use until LoadContent takes the minigame's settings, and after it when it has none.
    std::unique_ptr<ShuffleboardMiniGameInfo> m_defaultSettings;
    bool m_clearLead = true;
    bool m_zoomed = false;
    LookAtCameraController m_followCamera;
    std::int32_t m_totals[2] = {0, 0};
    Vector2 m_startPositions[2];
    std::int32_t m_lastChange = 0;
    ShuffleboardBoard m_board;
    float m_power = 0.0f;
    Vector3 m_aimPoint;
    bool m_improved = false;
    bool m_arrowShown = false;
    bool m_discHeld = false;
    bool m_aiming = false;
    bool m_aimUpdate = false;
    bool m_physicsOn = false;
    bool m_placement = false;
    bool m_followByHead = false;
    Timer* m_sideChangeTimer = nullptr;
    Character* m_hookedModel = nullptr;
};
