#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenHud.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenProps.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenRules.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "render/cameras/LookAtCameraController.h"

#include <array>
#include <cstdint>
#include <memory>

class Candle;
class Character;
class KerzenAnzuendenMiniGameInfo;
class Timer;

// The candle-lighting game: each side in turn lights a bench of twenty candles with one match that burns
// 60 s (20 s in the tryout). The match is held to the next wick (the first-person flame, moved by the
// pointer or the computer's reach) until the candle has held the flame for "Candle Lighting Duration";
// then the character walks to the next candle while the two blip rows are played with the top and bottom
// buttons. The turn ends when the match burns down, the twentieth candle is lit, the blips fail too often
// or the first-person flame is blown out by moving it too fast. More candles win; equal counts go to the
// shorter time used; a complete tie plays both turns again (not in the tryout). The computer (player two)
// reaches for the wick in its own time and plays the blips by a plan made per blip.
//
// States after the framework's READY UP:
//   START GAME -> START COUNTDOWN -> LIGHT MATCH -> LIGHT CANDLE -> (INIT BLIPS -> MOVE CHARACTER ->
//   LIGHT CANDLE)... -> MATCH GOES OUT -> BRANCH IS GAME OVER -> FINAL WIDESHOT, or BRANCH IS TRYOUT OVER
//   -> FINAL WIDESHOT or NEW ROUND -> PLAYER READY UP -> START GAME for the other side.
// Main thread only.
class KerzenAnzuendenMiniGame : public ActionMiniGame, private KerzenBlipListener
{
public:
    static constexpr const char* NAME = "KerzenAnzuendenMiniGame";
    static constexpr std::int32_t CANDLE_COUNT = KerzenAnzuendenProps::CANDLE_COUNT;
    static constexpr float BURN_SECONDS = 60.0f;
    static constexpr float TRYOUT_BURN_SECONDS = 20.0f;
    static constexpr float STRIKE_SECONDS = 0.8f;
    // The walk's clip covers the bar in this many seconds.
    static constexpr float WALK_CLIP_SECONDS = 1.533333f;
    static constexpr std::uint32_t ACTION_POINTER_X = 0x40564000u;
    static constexpr std::uint32_t ACTION_POINTER_Y = 0x40564001u;
    static constexpr std::uint32_t ACTION_TOP_BLIP = 0x40574039u;
    static constexpr std::uint32_t ACTION_BOTTOM_BLIP = 0x40574040u;

    static const String EVENT_GAME_OVER;
    static const String EVENT_LIGHT_CANDLE;
    static const String EVENT_INIT_BLIPS;
    static const String EVENT_MOVE_CHARACTER;
    static const String EVENT_MOVE_FINISHED;
    static const String EVENT_NEXT_COUNTDOWN_NUMBER;
    static const String EVENT_FADE_OUT_NUMBER;
    static const String EVENT_START_COUNTDOWN;
    static const String EVENT_LIGHT_MATCH;
    static const String EVENT_NEW_ROUND;
    static const String EVENT_NEW_ROUND_FINISHED;
    static const String EVENT_MATCH_GOES_OUT;
    static const String EVENT_AI_READY_UP_FINISHED;

    KerzenAnzuendenMiniGame();
    ~KerzenAnzuendenMiniGame() override;

    // Slots.
    void RenderScene() override;
    // The framework's effects, then the flames.
    void RenderEffects() override;
    void Update(float dt) override;
    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void GameUpdate(float dt) override;
    void Unload() override;
    virtual void CountdownStep();
    virtual void FadeOutCountdownNumber();

    // The blips: a human's press of a row's button.
    void PressTopButton();
    void PressBottomButton();

    // The view (KerzenAnzuendenView.cpp).
    void SetCameraScene(const String& name, bool shiftPlacement, bool shiftCamera, bool keepLast);
    void UpdateLookAtCamera(float dt);
    void FollowCursor(float dt);
    void FollowHudFlame(float dt);
    void PlaceMatchFlame(float dt);
    Vector3 GetOpponentBodyPosition() const;
    void UpdateMatchShader();

    // What the game stands at.
    KerzenAnzuendenMiniGameInfo* GetSettings() const { return m_settings; }
    std::int32_t GetCurrentPlayer() const { return m_currentPlayer; }
    std::int32_t GetStartingPlayer() const { return m_startingPlayer; }
    std::uint32_t GetCandlesLit() const { return m_candlesLit; }
    float GetBurnTimeLeft() const { return m_burnTimeLeft; }
    float GetTimeUsed(std::int32_t player) const { return m_timeUsed[static_cast<std::size_t>(player & 1)]; }
    float GetHoldTime() const { return m_holdTime; }
    std::int32_t GetCountdown() const { return m_countdown; }
    std::int32_t GetWinnerChoice() const { return m_winnerChoice; }
    bool IsMatchBurnedDown() const { return m_matchBurnedDown; }
    bool IsCandleJustLit() const { return m_candleJustLit; }
    float GetBurnSeconds() const { return IsTryout() ? TRYOUT_BURN_SECONDS : BURN_SECONDS; }
    // The candles, the match props and the flames.
    const KerzenAnzuendenProps& GetProps() const { return m_props; }
    // The candle lit next (19 - candles lit), or null when all are lit.
    Candle* GetNextCandle() const;
    const Matrix4& GetFirstPersonMatchOffset() const { return m_firstPersonMatchOffset; }
    const KerzenBlipRows* GetBlipRows() const { return m_blips.get(); }
    const KerzenReach& GetReach() const { return m_reach; }
    const KerzenSceneShift& GetSceneShift() const { return m_sceneShift; }
    const LookAtCameraController& GetLookAt() const { return m_lookAt; }
    // The countdown number, the result and the candle bar.
    const KerzenAnzuendenHud& GetHud() const { return m_hud; }
    bool IsComputer(std::int32_t index) const;

private:
    // The blip listener: the HUD shows the states and flashes, the sounds of a human's turn play.
    void OnBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state) override;
    void OnBlipMissed() override;
    void OnBlipHit() override;
    void OnPressFailed() override;

    // States (KerzenAnzuendenStates.cpp).
    void BuildStateMachine();
    void StartGameEnter();
    void NewRoundEnter();
    void PlayerReadyUpEnter();
    void StartCountdownEnter();
    void LightMatchEnter();
    void LightMatchExit();
    void LightCandleEnter();
    void LightCandleUpdate(float dt);
    void LightCandleExit();
    void InitBlipsEnter();
    void InitBlipsUpdate(float dt);
    void OnEnterMoveCharacter();
    void OnUpdateMoveCharacter(float dt);
    void OnExitMoveCharacter();
    void MatchGoesOutEnter();
    bool IsGameOver();
    bool IsTryoutOver();
    void LightNextCandle();
    void Burn(float dt);
    void ResetCandles();
    void OnCountdownTimer(const String& name);
    void OnFadeTimer(const String& name);
    void OnAnimationTimer(const String& name);

    // Helpers.
    Player* CurrentPlayer() const { return GetPlayer(m_currentPlayer); }
    Character* CurrentCharacter() const;
    bool IsHumansTurn() const { return !IsComputer(m_currentPlayer); }
    void PlaySound(const String& name);
    void PlayOnCurrent(const char* clip, bool withMatchbox);
    // The visibility of lighting and walking (human's turn: the first-person match; the computer's: the
    // character with the match).
    void ApplyTurnVisibility(bool blips);
    // The next candle's flame position (candle and its flame offset).
    Vector3 NextFlamePosition() const;
    void MoveFirstPersonMatch(const Vector3& point, const Vector3& reach, float dt);

    // Loading (KerzenAnzuendenMiniGame.cpp).
    void CreateHudWidgets();

    // Each of the game's jobs lives in a class of its own (a class that grows a second and a third job is
    // split): the props, casts, flames and candles in m_props, the widgets in m_hud, the blip rows in
    // m_blips. Nothing stores the game as bytes, so the order of its members is free.
    KerzenAnzuendenMiniGameInfo* m_settings = nullptr;
    std::unique_ptr<KerzenAnzuendenMiniGameInfo> m_defaultSettings;
    std::int32_t m_currentPlayer = 0;
    std::int32_t m_startingPlayer = 0;
    std::uint32_t m_candlesLit = 0;
    KerzenAnzuendenProps m_props;
    float m_burnTimeLeft = -1.0f;
    KerzenAnzuendenHud m_hud;
    std::int32_t m_countdown = 0;
    std::unique_ptr<Timer> m_fadeTimer;
    std::unique_ptr<Timer> m_countdownTimer;
    std::unique_ptr<Timer> m_animationTimer;
    // Posts its name to the state machine.
    Timer* m_eventTimer = nullptr;
    std::array<float, 2> m_timeUsed{0.0f, 0.0f};
    float m_lightingDuration = 0.0f;
    float m_holdTime = 0.0f;
    float m_walkStartCharacter = 0.0f;
    float m_walkStartMatch = 0.0f;
    // The winner the game decided (-1 none), handed to the framework's winner at the final wideshot. It
    // has a name of its own because the framework already keeps a winner with GetWinner: a game field of
    // that name would hide it and leave two "winners" that differ until the hand-over.
    std::int32_t m_winnerChoice = -1;
    bool m_candleJustLit = false;
    bool m_matchBurnedDown = false;
    std::unique_ptr<KerzenBlipRows> m_blips;

    // The view.
    // Up is the world's +Y, as on the rest of the stage: the flames stand above their candles on +Y and
    // the close-ups look along +Z, so a +Z up would lie along the line of sight and leave the camera
    // without a right axis (a broken rotation instead of a picture).
    // Its target starts at the origin (set by the constructor).
    LookAtCameraController m_lookAt;
    float m_swayClock = 0.0f;
    float m_opponentSwayClock = 0.0f;
    Matrix4 m_firstPersonMatchOffset = Matrix4::Identity;
    KerzenSceneShift m_sceneShift;
    KerzenReach m_reach;
    bool m_shaderWarningGiven = false;
};
