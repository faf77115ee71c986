#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/common/shooting/TurnShootingMiniGame.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/flitschen/FlitschenHud.h"
#include "minigames/action/flitschen/FlitschenProps.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "render/cameras/LookAtCameraController.h"
#include "render/cameras/PerspectiveCamera.h"
#include "render/device/ViewPort.h"
#include "scene/renderables/ManualLink.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class FlitschenMiniGameInfo;
class StrengthGesture;

// The slingshot game: the two sides take turns shooting innings of three rubber bands at a tilted table
// divided into 1-, 2- and 3-point stripes (the far one worth most), five rounds of one inning each (one
// round in the tryout). A human pulls the band with a mouse swing (the pull bar shows the strength),
// raises the slingshot and aims in first person: a pull of one half lands on the aim point, a stronger
// one further up the table. The computer (the host) wants an area by its difficulty's chances (every
// game and tie-break sets Medium) and shoots from a third-person view. Each band scores the best area it
// lies in; a side that can no longer catch up ends the game early; a tie is broken by fresh one-round
// games. A close-up of the table accompanies every inning; a flying band draws a trail.
//
// States after the framework's READY UP:
//   NEW GAME -> NEW ROUND -> NEW INNING -> (PLAYER READY UP) -> NEW RUBBER BAND -> WAITING FOR BUTTON ->
//   IS AI -> (STRETCHING -> IS ZERO STRENGTH -> AIMING ->) SHOT FIRED -> FLYING RUBBER BAND ->
//   END OF MOVEMENT -> END RUBBER BAND -> (3 bands) END INNING -> (both innings) END ROUND ->
//   (5 rounds) END GAME -> IS TIE -> NEW GAME again or FINAL WIDESHOT.
// Main thread only.
class FlitschenMiniGame : public TurnShootingMiniGame, public ManualLink
{
public:
    static constexpr const char* NAME = "FlitschenMiniGame";
    static constexpr std::int32_t ROUNDS = 5;
    static constexpr std::int32_t BANDS_PER_INNING = FlitschenProps::BANDS;
    static constexpr float FIRST_COMPUTER_SHOT_DELAY = 3.0f;
    static constexpr std::int32_t TEXT_BEYOND_TABLE = 26271;
    static constexpr std::int32_t TEXT_SHORT_OF_TABLE = 26272;
    // Game actions of the shooter's controller.
    static constexpr std::uint32_t ACTION_POINTER_X = 0x40564000u;
    static constexpr std::uint32_t ACTION_POINTER_Y = 0x40564001u;
    static constexpr std::uint32_t ACTION_PULL = 0x40574019u;
    static constexpr std::uint32_t ACTION_RELEASE = 0x40574042u;
    static constexpr std::uint32_t ACTION_CANCEL = 0x40574018u;
    static constexpr std::uint32_t ACTION_FIRE = 0x40574015u;
    // The stage floor's material, replaced by its variant without the reflection in the close-up.
    static constexpr const char* FLOOR_MATERIAL = "lm03_stage_floor_d_s_ShaderMaterial";
    static constexpr const char* CLOSE_UP_FLOOR_MATERIAL = "lm03_stage_floor_d_s_no_reflection_ShaderMaterial";

    static const String EVENT_NEW_ROUND_FINISHED;
    static const String EVENT_NEW_INNING_FINISHED;
    static const String EVENT_NEW_RUBBER_BAND_FINISHED;
    static const String EVENT_WAITING_FOR_BUTTON_FINISHED;
    static const String EVENT_STRETCHING_FINISHED;
    static const String EVENT_STRETCHING_ABORTED;
    static const String EVENT_AIMING_FINISHED;
    static const String EVENT_SHOT_FIRED_FINISHED;
    static const String EVENT_FLYING_RUBBER_BAND_FINISHED;
    static const String EVENT_END_OF_MOVEMENT_FINISHED;
    static const String EVENT_END_RUBBER_BAND_FINISHED;
    static const String EVENT_END_INNING_FINISHED;
    static const String EVENT_END_GAME_FINISHED;

    FlitschenMiniGame();
    ~FlitschenMiniGame() override;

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
    // The player's character to its state "genericIdle": requested with crossFade, else forced at once.
    void PlayIdleAnimation(Player* player, bool crossFade) override;
    // Forced to "standLose" and "standWin".
    void PlayLoseAnimation(Player* player) override;
    void PlayWinAnimation(Player* player) override;
    void HandleInput(float dt) override;
    void Unload() override;
    // The trail of the band in flight.
    void Draw(Shader* shader, ShaderMaterial* material) override;

    // The point area (0 to 3) of a point.
    std::int32_t GetTableArea(const Vector3& point) const;
    // The band's score at its matrix in its landing variant's end pose; partly off when a bone lies off
    // the table.
    std::int32_t ScoreBand(const RubberBandShot& band, bool& partlyOff);
    // The aim steps of a frame.
    void UpdateCursorAim(float dt);
    void UpdateFirstPersonCamera(float dt);
    void UpdateFirstPersonSlingshot();
    // The band's matrix with its angles blended from start (0) to landing (1).
    void SetBandPose(RubberBandShot& band, float x);

    // What the game stands at.
    FlitschenMiniGameInfo* GetSettings() const { return m_settings; }
    std::int32_t GetStartingPlayer() const { return m_rounds.startingPlayer; }
    std::int32_t GetCurrentPlayer() const { return m_rounds.currentPlayer; }
    std::int32_t GetRoundsPlayed() const { return m_rounds.roundsPlayed; }
    std::int32_t GetBandIndex() const { return m_bandIndex; }
    std::int32_t GetInningTotal() const { return m_inningTotal; }
    std::int32_t GetLastScore() const { return m_lastScore; }
    std::int32_t GetWantedArea() const { return m_wantedArea; }
    std::int32_t GetSideMiss() const { return m_sideMiss; }
    std::int32_t GetBandsLaunched() const { return m_bandsLaunched; }
    bool IsDecided() const { return m_rounds.decided; }
    bool IsTieBreak() const { return m_rounds.tieBreak; }
    bool IsCloseUpShown() const { return m_closeUpShown; }
    bool IsBandInHand() const { return m_bandInHand; }
    float GetHandHeight() const { return m_handHeight; }
    float GetFlightProgress() const { return m_flightProgress; }
    float GetPull() const;
    const Vector2& GetCursorAim() const { return m_cursorAim; }
    const Vector3& GetLandingPoint() const { return m_landingPoint; }
    const Vector3& GetEyePosition() const { return m_eyePosition; }
    const Vector3& GetLookPoint() const { return m_lookPoint; }
    const Matrix4& GetFirstPersonSlingshotMatrix() const { return m_firstPersonSlingshot; }
    const CatmullRomSpline& GetFlightPath() const { return m_flightPath; }
    const ViewPort& GetCloseUpViewport() const { return m_closeUpViewport; }
    const PerspectiveCamera& GetCloseUpCamera() const { return m_closeUpCamera; }
    // The statistics, band counter, numbers and pull bar.
    const FlitschenHud& GetHud() const { return m_hud; }
    StrengthGesture* GetPullGesture(std::int32_t player) const { return m_pullGestures[static_cast<std::size_t>(player & 1)].get(); }
    // The bands, the strained band and the trail's and frame's textures.
    const FlitschenProps& GetProps() const { return m_props; }
    FlitschenProps& GetProps() { return m_props; }

    // Moves the game on to a later round (the rounds still to come end it sooner).
    void SetRoundsPlayed(std::int32_t rounds) { m_rounds.roundsPlayed = rounds; }

private:
    // States (FlitschenStates.cpp).
    void NewGameEnter();
    void NewRoundEnter();
    void NewInningEnter();
    void PlayerReadyUpEnter();
    void NewBandEnter();
    void LowerHandUpdate(float dt);
    void WaitEnter();
    void DrainBarUpdate(float dt);
    void StartPullEnter();
    void MeasurePullUpdate(float dt);
    void StartAimEnter();
    void RaiseHandUpdate(float dt);
    void FireEnter();
    void FlightEnter();
    void FlightUpdate(float dt);
    void LandEnter();
    void ScoreBandEnter();
    void EndInningEnter();
    void EndRoundEnter();
    void EndGameEnter();
    bool IsComputerShooting();
    bool IsZeroStrength();
    bool IsInningOver();
    void FadeOutNumbers(const String& name);

    // Shooting.
    void SetUpShot();
    Matrix4 StrainedBandMatrix() const;
    Vector3 ShooterFloorPosition() const;
    Player* CurrentPlayer() const { return GetPlayer(m_rounds.currentPlayer); }
    bool IsFirstPersonScene() const;
    Character* FirstPersonModel() const;
    void SetHandParameters(const char* parameter, float value);

    // Drawing (FlitschenRender.cpp).
    void DrawCloseUp();

    // The rounds' bookkeeping (starting and current player, rounds played, the decided and tie-break
    // flags) is not here: it is the turn-shooting base's ShootingRounds, since the crossbow game plays
    // its rounds by the same rules and we keep one way of doing each thing. The bands, their models,
    // textures and materials are FlitschenProps and the widgets FlitschenHud, since we give each class
    // one job, and a game that also loaded, animated and drew its props and drove its widgets would hold
    // three. Nothing reads the game as bytes, so the members that stay keep no fixed order.
    FlitschenMiniGameInfo* m_settings = nullptr;
    std::unique_ptr<FlitschenMiniGameInfo> m_defaultSettings;
    std::int32_t m_bandIndex = 0;
    Timer* m_bandTimer = nullptr;
    Timer* m_numberTimer = nullptr;
    FlitschenHud m_hud;
    PerspectiveCamera m_closeUpCamera;
    LookAtCameraController m_firstPersonController;
    float m_swayClock = 0.0f;
    std::int32_t m_inningTotal = 0;
    ViewPort m_closeUpViewport;
    FlitschenProps m_props;
    Matrix4 m_firstPersonSlingshot;
    Vector3 m_landingPoint;
    bool m_bandInHand = false;
    CatmullRomSpline m_flightPath;
    float m_flightProgress = 0.0f;
    std::int32_t m_bandsLaunched = 0;
    std::array<std::unique_ptr<StrengthGesture>, 2> m_pullGestures;
    Vector2 m_cursorAim{0.0f, 0.0f};
    float m_handHeight = 0.0f;
    bool m_closeUpShown = false;
    std::int32_t m_sideMiss = 0;
    Vector3 m_eyePosition;
    Vector3 m_lookPoint;
    std::int32_t m_wantedArea = 0;
    std::int32_t m_lastScore = 0;
};
