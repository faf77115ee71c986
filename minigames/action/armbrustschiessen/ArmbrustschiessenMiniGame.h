#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"
#include "minigames/action/common/shooting/TurnShootingMiniGame.h"
#include "render/cameras/LookAtCameraController.h"
#include "render/cameras/PerspectiveCamera.h"
#include "world/characters/CharacterBones.h"

#include <cstdint>
#include <memory>
#include <vector>

class ArmbrustschiessenMiniGameInfo;
class Cast;
class HudNumber;
class HudStatistics;
class HudToolCount;
class PropList;
class Shader;
class ShaderMaterial;
class VertexDeclaration;

// The crossbow game: the two sides take turns shooting innings of five bolts at a target disc on the
// stage, four rounds of one inning each (one round in the tryout); each bolt scores 0 to 10 on the rings
// and the higher total wins. A human aims in first person with the pointer against the weapon's sway and
// kickback; the computer (player 2) is shown in third person and hits a random point of a square whose
// size follows the difficulty, which every game and tie-break sets to 1. A tie after the last round is
// broken by fresh one-round games until the scores differ. A side that can no longer catch up ends the
// game early. While aiming, a close-up of the target is drawn in a picture-in-picture viewport.
//
// States after the framework's READY UP:
//   NEW GAME -> NEW ROUND -> NEW INNING -> (PLAYER READY UP) -> LIFT WEAPON -> NEW BOLT -> SHOT FIRED ->
//   END BOLT -> (5 bolts) END INNING -> (both innings) END ROUND -> (last round) END GAME -> IS TIE ->
//   NEW GAME again or FINAL WIDESHOT.
// Main thread only.
class ArmbrustschiessenMiniGame : public TurnShootingMiniGame
{
public:
    static constexpr const char* NAME = "ArmbrustschiessenMiniGame";
    static constexpr std::int32_t ROUNDS = 4;
    static constexpr std::int32_t BOLTS_PER_INNING = 5;
    // Player 1 leads clearly from this score on, when ahead.
    static constexpr std::int32_t CLEAR_LEAD_SCORE = 160;
    // The computer's wait before the first bolt of its inning.
    static constexpr float FIRST_COMPUTER_SHOT_DELAY = 3.0f;
    // The score number shows this long; the last bolt's result this long before the inning ends.
    static constexpr float SCORE_DISPLAY_TIME = 1.0f;
    // The manager's platform on which a stick steers the cursor.
    static constexpr std::int32_t STICK_CURSOR_PLATFORM = TurnShooting::STICK_CURSOR_PLATFORM;
    // Game actions: the pointer in pixels of the 1280 x 720 reference screen, and the shot.
    static constexpr std::uint32_t ACTION_POINTER_X = 0x40564000u;
    static constexpr std::uint32_t ACTION_POINTER_Y = 0x40564001u;
    static constexpr std::uint32_t ACTION_FIRE = 0x40574015u;
    static constexpr const char* STATISTIC_BOLTS = "numOfShotCrossbowQuarrels";
    // The crossbows' bone the loaded bolt lies on.
    static constexpr std::int32_t BOLT_BONE = 1;

    static const String EVENT_NEW_ROUND_FINISHED;
    static const String EVENT_NEW_INNING_FINISHED;
    static const String EVENT_LIFT_WEAPON_FINISHED;
    static const String EVENT_NEW_BOLT_FINISHED;
    static const String EVENT_SHOT_FIRED_FINISHED;
    static const String EVENT_END_BOLT_FINISHED;
    static const String EVENT_END_INNING_FINISHED;
    static const String EVENT_END_GAME_FINISHED;

    ArmbrustschiessenMiniGame();
    ~ArmbrustschiessenMiniGame() override;

    // Slots.
    void RenderScene() override;
    void DrawOverlay() override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void UpdateScene() override;
    void OnSceneChanged(const String& sceneName) override;
    void GameUpdate(float dt) override;
    void HandleInput(float dt) override;
    void Unload() override;

    // The aiming model.
    Vector2 GetSway() const { return ArmbrustschiessenShooting::Sway(m_swayClock); }
    float GetKickback() const { return ArmbrustschiessenShooting::Kickback(m_kickbackPhase); }
    // The aim point and eye from the current player's pointer; the first-person look-at follows them.
    void UpdateAim(float dt);
    static bool IntersectDiscPlane(const Vector3& normal, float distance, const Vector3& origin,
                                   const Vector3& direction, bool allowBehind, Vector3& out)
    {
        return ArmbrustschiessenShooting::IntersectDiscPlane(normal, distance, origin, direction, allowBehind, out);
    }
    // The weapon and loaded-bolt matrices of the first-person or the third-person crossbow.
    void UpdateWeaponFirstPerson();
    void UpdateWeaponThirdPerson();
    // The scene pass: the stage with its audience, then what the flags ask for, the bullet holes and the
    // bolts.
    void DrawScene(bool characters, bool firstPersonWeapon, bool firstPersonBolt, bool thirdPersonWeapon,
                   bool thirdPersonBolt);

    // How an inning ends by its score: the shooter's and the crossbow's clip and the clip held after it,
    // the moderator's line and the audience's applause (up to 20 bad, from 40 good, mediocre between).
    struct InningResult
    {
        const char* clip;
        const char* hold;
        VoiceOverId line;
        const char* crowd;
    };
    static InningResult ResultFor(std::int32_t inningScore);

    // BOLT_BONE when the crossbow's model has it, else -1.
    static std::int32_t FindBoltBone(const Character* crossbow);
    // The world matrix of the bone in the crossbow's pose; the identity (the model's origin) for -1, said
    // once per game.
    Matrix4 BoneOneMatrix(Character* crossbow, std::int32_t bone) const;

    // What the game stands at.
    ArmbrustschiessenMiniGameInfo* GetSettings() const { return m_settings; }
    std::int32_t GetStartingPlayer() const { return m_rounds.startingPlayer; }
    std::int32_t GetCurrentPlayer() const { return m_rounds.currentPlayer; }
    std::int32_t GetRoundsPlayed() const { return m_rounds.roundsPlayed; }
    std::int32_t GetBoltsInInning() const { return m_boltsInInning; }
    std::int32_t GetInningScore() const { return m_inningScore; }
    std::int32_t GetLastPoints() const { return m_lastPoints; }
    bool IsAiming() const { return m_aiming; }
    bool IsDecided() const { return m_rounds.decided; }
    bool IsTieBreak() const { return m_rounds.tieBreak; }
    float GetKickbackPhase() const { return m_kickbackPhase; }
    const Vector3& GetAimPoint() const { return m_aimPoint; }
    const Vector3& GetEyePosition() const { return m_eyePosition; }
    const Vector3& GetHitPoint() const { return m_hitPoint; }
    const std::vector<Vector3>& GetBulletHoles() const { return m_bulletHoles; }
    const std::vector<ArmbrustschiessenBolt>& GetBolts() const { return m_bolts; }
    const Matrix4& GetFirstPersonWeaponMatrix() const { return m_firstPersonWeapon; }
    const Matrix4& GetFirstPersonBoltMatrix() const { return m_firstPersonBolt; }
    const Matrix4& GetThirdPersonBoltMatrix() const { return m_thirdPersonBolt; }
    const ArmbrustschiessenShooting::CloseUpViewports& GetCloseUpViewports() const { return m_viewports; }
    const PerspectiveCamera& GetCloseUpCamera() const { return m_closeUpCamera; }
    const LookAtCameraController& GetAimController() const { return m_aimController; }
    HudStatistics* GetStatisticsPanel() const { return m_statistics; }
    HudToolCount* GetBoltCounter() const { return m_boltCounter; }
    HudNumber* GetScoreNumber() const { return m_scoreNumber; }
    Character* GetFirstPersonCrossbow() const { return m_firstPersonCrossbow.get(); }
    Character* GetThirdPersonCrossbow() const { return m_thirdPersonCrossbow.get(); }

private:
    // States (ArmbrustschiessenStates.cpp).
    void NewGameEnter();
    void NewRoundEnter();
    void NewInningEnter();
    void PlayerReadyUpEnter();
    void LiftWeaponEnter();
    void NewBoltEnter();
    void ShotFiredEnter();
    void ShotFiredUpdate(float dt);
    void EndBoltEnter();
    void EndInningEnter();
    void EndRoundEnter();
    void EndGameEnter();
    void WeaponUpdate(float dt);
    bool IsInningOver();
    void CheckEarlyDecision();
    void FadeOutScoreNumber(const String& name);

    // Shooting.
    void SetUpShot();
    std::int32_t ScoreBolt();
    Player* CurrentPlayer() const { return GetPlayer(m_rounds.currentPlayer); }

    // Loading (ArmbrustschiessenLoading.cpp).
    void LoadRenderResources();
    void LoadCrossbows();
    void CreateHudWidgets();

    // Drawing (ArmbrustschiessenRender.cpp).
    void DrawBulletHoles();
    void DrawBoltModel(const Matrix4& matrix);
    void DrawCloseUp();
    const ViewPort& ActiveViewport() const;

    // The rounds' bookkeeping (starting and current player, rounds played, the decided and tie-break
    // flags) is not here: it is the turn-shooting base's ShootingRounds, since the slingshot game plays
    // its rounds by the same rules and we keep one way of doing each thing. Wherever the turn passes, the
    // minigame's own turn index is set to the current player too: the scenes that switch the players'
    // places read that one. The game's own members keep the order of the game; each member the game
    // needs beyond them (the default settings, the hole decals, the last points, the inning's shooter,
    // the aim point and eye, the bone reader) stands beside the one it serves. Nothing reads the game as
    // bytes.
    ArmbrustschiessenMiniGameInfo* m_settings = nullptr;
    // The defaults, in use until LoadContent takes the minigame's settings, and after it when it has none.
    std::unique_ptr<ArmbrustschiessenMiniGameInfo> m_defaultSettings;
    std::vector<Cast*> m_casts;
    std::int32_t m_boltsInInning = 0;
    Timer* m_timer1 = nullptr;
    Timer* m_timer2 = nullptr;
    HudStatistics* m_statistics = nullptr;
    HudToolCount* m_boltCounter = nullptr;
    PerspectiveCamera m_closeUpCamera;
    LookAtCameraController m_aimController;
    float m_swayClock = 0.0f;
    std::vector<Vector3> m_bulletHoles;
    std::vector<TextureBase<TextureImpl>*> m_holeTextures;
    float m_kickbackPhase = ArmbrustschiessenShooting::NO_KICKBACK;
    std::int32_t m_inningScore = 0;
    std::int32_t m_lastPoints = 0;
    std::unique_ptr<Character> m_firstPersonCrossbow;
    std::unique_ptr<Character> m_thirdPersonCrossbow;
    std::int32_t m_firstPersonBone = -1;
    std::int32_t m_thirdPersonBone = -1;
    ArmbrustschiessenShooting::CloseUpViewports m_viewports;
    VertexDeclaration* m_decalDeclaration = nullptr;
    Shader* m_decalShader = nullptr;
    ShaderMaterial* m_decalMaterial = nullptr;
    HudNumber* m_scoreNumber = nullptr;
    std::int32_t m_inningShooter = 0;
    std::unique_ptr<PropList> m_boltProps;
    std::vector<ArmbrustschiessenBolt> m_bolts;
    Matrix4 m_firstPersonWeapon;
    Matrix4 m_firstPersonBolt;
    Matrix4 m_thirdPersonBolt;
    Vector3 m_hitPoint;
    Vector3 m_aimPoint;
    Vector3 m_eyePosition;
    TextureBase<TextureImpl>* m_frameTexture = nullptr;
    bool m_aiming = false;
    mutable BoneOrOrigin m_bones;
};
