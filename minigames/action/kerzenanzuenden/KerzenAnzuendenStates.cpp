// The candle game's turns: its states and branches, the countdown, striking and burning the match,
// lighting a candle, the walk with its blip rows, the match going out and the decision.
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/InputController.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/minigame/MiniGameRandom.h"
#include "models/animated/MeshGroupAnimator.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/hud/HudCandle.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudTreeCandle.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>
#include <cmath>

// Names that the states below post or hand to timers and the voice queue. BuildStateMachine
// decides which of them leads from which state to the next.
const String KerzenAnzuendenMiniGame::EVENT_GAME_OVER("KERZENANZUENDEN_EVENT_GAME_OVER");
const String KerzenAnzuendenMiniGame::EVENT_LIGHT_CANDLE("KERZENANZUENDEN_EVENT_LIGHT_CANDLE");
const String KerzenAnzuendenMiniGame::EVENT_INIT_BLIPS("KERZENANZUENDEN_EVENT_INIT_BLIPS");
const String KerzenAnzuendenMiniGame::EVENT_MOVE_CHARACTER("KERZENANZUENDEN_MOVE_CHARACTER");
const String KerzenAnzuendenMiniGame::EVENT_MOVE_FINISHED("KERZENANZUENDEN_EVENT_MOVE_FINISHED");
const String KerzenAnzuendenMiniGame::EVENT_NEXT_COUNTDOWN_NUMBER("KERZENANZUENDEN_EVENT_NEXT_COUNTDOWN_NUMBER");
const String KerzenAnzuendenMiniGame::EVENT_FADE_OUT_NUMBER("KERZENANZUENDEN_EVENT_FADE_OUT_NUMBER");
const String KerzenAnzuendenMiniGame::EVENT_START_COUNTDOWN("KERZENANZUENDEN_EVENT_START_COUNTDOWN");
const String KerzenAnzuendenMiniGame::EVENT_LIGHT_MATCH("KERZENANZUENDEN_EVENT_LIGHT_MATCH");
const String KerzenAnzuendenMiniGame::EVENT_NEW_ROUND("KERZENANZUENDEN_EVENT_NEW_ROUND");
const String KerzenAnzuendenMiniGame::EVENT_NEW_ROUND_FINISHED("KERZENANZUENDEN_EVENT_NEW_ROUND_FINISHED");
const String KerzenAnzuendenMiniGame::EVENT_MATCH_GOES_OUT("KERZENANZUENDEN_EVENT_MATCH_GOES_OUT");
const String KerzenAnzuendenMiniGame::EVENT_AI_READY_UP_FINISHED("KERZENANZUENDEN_EVENT_AI_READY_UP_FINISHED");

namespace
{
constexpr const char* kKerzenCountdownScene = "SCENE_COUNTDOWN";
constexpr const char* kKerzenCloseUp = "SCENE_LIGHTING_CLOSEUP";
constexpr const char* kKerzenTamo = "SCENE_TAMO_LIGHTING";
constexpr const char* kKerzenLighting = "SCENE_LIGHTING";
constexpr const char* kKerzenWideShot = "SCENE_WIDE_SHOT";
// The numbers 3, 2, 1 and 0 come one second apart, and each starts to fade after 0.6 seconds,
// before its successor appears. The 0 stands for 1.2 seconds, but the strike begins 0.3 seconds
// after it appears, about 3.3 seconds into the countdown.
constexpr std::int32_t kKerzenCountdownStart = 3;
constexpr float kKerzenCountdownStep = 1.0f;
constexpr float kKerzenCountdownFade = 0.6f;
constexpr float kKerzenCountdownEndFade = 1.2f;
constexpr float kKerzenLightMatchDelay = 0.3f;
constexpr float kKerzenAfterCandle = 1.0f;
constexpr float kKerzenNewRoundDelay = 1.0f;
// The wick test starts this far beside the flame.
constexpr float kKerzenWickShift = 0.03f;
// Held after a candle is lit, so that it is not lit twice while its timer runs.
constexpr float kKerzenHoldAfterLighting = -10.0f;
// ID_KERZ_BURN plays when a draw of [0, 100) is at most this.
constexpr std::int32_t kKerzenBurnRemarkChance = 20;
} // namespace

// The settings point at defaults owned by the game from the start. The timer callbacks and the
// states are bound to this object, so it must stay at its address while they exist.
KerzenAnzuendenMiniGame::KerzenAnzuendenMiniGame()
{
    m_defaultSettings = std::make_unique<KerzenAnzuendenMiniGameInfo>();
    m_settings = m_defaultSettings.get();
    m_eventTimer = CreateTimer();
    m_lookAt.SetTarget(Vector3::Zero);
    // These three timers call a method of the game directly, whatever name they are started with;
    // the state changes that need a delay are given to m_eventTimer instead.
    const std::pair<std::unique_ptr<Timer>*, void (KerzenAnzuendenMiniGame::*)(const String&)> timers[] = {
        {&m_fadeTimer, &KerzenAnzuendenMiniGame::OnFadeTimer},
        {&m_countdownTimer, &KerzenAnzuendenMiniGame::OnCountdownTimer},
        {&m_animationTimer, &KerzenAnzuendenMiniGame::OnAnimationTimer},
    };
    for (const auto& [timer, callback] : timers)
    {
        *timer = std::make_unique<Timer>();
        (*timer)->SetCallback(Timer::Callback(this, callback));
    }
    BuildStateMachine();
}

// A turn runs from START GAME through the countdown and the strike to LIGHT CANDLE, then circles
// through INIT BLIPS and MOVE CHARACTER back to LIGHT CANDLE, once per candle. MATCH GOES OUT
// leaves the circle for the two branches, which end the game or lead through NEW ROUND and PLAYER
// READY UP to the next START GAME.
void KerzenAnzuendenMiniGame::BuildStateMachine()
{
    using Self = KerzenAnzuendenMiniGame;
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    State* startGame = AddEventDrivenState("START GAME", Enter(this, &Self::StartGameEnter), Update(), Enter());
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* playerReadyUp =
        AddEventDrivenState("PLAYER READY UP", Enter(this, &Self::PlayerReadyUpEnter), Update(), Enter());
    State* startCountdown =
        AddEventDrivenState("START COUNTDOWN", Enter(this, &Self::StartCountdownEnter), Update(), Enter());
    // The strike lasts a fixed time rather than waiting for an event, so LightMatchExit, which
    // starts the burning, runs STRIKE_SECONDS after entry.
    State* lightMatch = AddTimerState("LIGHT MATCH", Enter(this, &Self::LightMatchEnter), Update(),
                                      Enter(this, &Self::LightMatchExit), STRIKE_SECONDS);
    State* lightCandle = AddEventDrivenState("LIGHT CANDLE", Enter(this, &Self::LightCandleEnter),
                                             Update(this, &Self::LightCandleUpdate), Enter(this, &Self::LightCandleExit));
    State* initBlips =
        AddEventDrivenState("INIT BLIPS", Enter(this, &Self::InitBlipsEnter), Update(this, &Self::InitBlipsUpdate), Enter());
    State* moveCharacter = AddEventDrivenState("MOVE CHARACTER", Enter(this, &Self::OnEnterMoveCharacter),
                                               Update(this, &Self::OnUpdateMoveCharacter), Enter(this, &Self::OnExitMoveCharacter));
    State* matchGoesOut = AddEventDrivenState("MATCH GOES OUT", Enter(this, &Self::MatchGoesOutEnter), Update(), Enter());
    // Built before the game-over branch, which needs it as its target for an undecided game. The
    // order also counts at run time: IsGameOver has already changed the current player when this
    // condition is asked.
    State* isTryoutOver = AddBranchState("BRANCH IS TRYOUT OVER", Condition(this, &Self::IsTryoutOver),
                                         GetFinalWideshotState(), newRound);
    State* isGameOver =
        AddBranchState("BRANCH IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), isTryoutOver);

    GetReadyUpState()->SetTransition(startGame, MINIGAME_EVENT_READY_UP_FINISHED);
    startGame->SetTransition(startCountdown, EVENT_START_COUNTDOWN);
    newRound->SetTransition(playerReadyUp, EVENT_NEW_ROUND_FINISHED);
    // Two ways out of the same state: a person confirms the ready-up, while the computer's turn
    // posts its own event without showing one.
    playerReadyUp->SetTransition(startGame, MINIGAME_EVENT_READY_UP_FINISHED);
    playerReadyUp->SetTransition(startGame, EVENT_AI_READY_UP_FINISHED);
    startCountdown->SetTransition(lightMatch, EVENT_LIGHT_MATCH);
    lightMatch->SetTransition(lightCandle, String());
    lightCandle->SetTransition(initBlips, EVENT_INIT_BLIPS);
    // The match can go out while lighting, during the introduction and during the walk, because
    // Burn posts this event whenever the time is up. Each of the three states therefore needs the
    // transition.
    lightCandle->SetTransition(matchGoesOut, EVENT_MATCH_GOES_OUT);
    initBlips->SetTransition(moveCharacter, EVENT_MOVE_CHARACTER);
    initBlips->SetTransition(matchGoesOut, EVENT_MATCH_GOES_OUT);
    moveCharacter->SetTransition(lightCandle, EVENT_LIGHT_CANDLE);
    moveCharacter->SetTransition(matchGoesOut, EVENT_MATCH_GOES_OUT);
    matchGoesOut->SetTransition(isGameOver, EVENT_GAME_OVER);
}

// ---- Helpers ----

void KerzenAnzuendenMiniGame::PlaySound(const String& name)
{
    GetSoundManager().PlaySoundDelayed(name, 0.0f, 1);
}

// The clip on the current character (cutting), the match and, when asked, the matchbox.
void KerzenAnzuendenMiniGame::PlayOnCurrent(const char* clip, bool withMatchbox)
{
    // An unwanted matchbox becomes a null entry, which the loop skips like an empty player place.
    // A model without the clip keeps playing what it has.
    for (Character* model : {CurrentCharacter(), m_props.GetMatchProp(), withMatchbox ? m_props.GetMatchbox() : nullptr})
    {
        if (model != nullptr && model->IsAnimationRegistered(clip))
            model->PlayAnimation(clip, false, true);
    }
}

void KerzenAnzuendenMiniGame::ResetCandles()
{
    m_props.ResetCandles(m_currentPlayer);
}

// ---- The turn ----

void KerzenAnzuendenMiniGame::StartGameEnter()
{
    if (IsComputer(m_currentPlayer))
        ShowSkipHint(true);
    if (Player* player = CurrentPlayer())
        player->SetActive();
    SetActivePlayerIndex(m_currentPlayer);
    SetCameraScene(kKerzenCountdownScene, false, false, false);
    m_candlesLit = 0;
    for (std::int32_t index = 0; index < 2; ++index)
    {
        const Player* player = GetPlayer(index);
        // Shows what both players have so far, so the first player's result stays visible in the
        // second turn; the current player's own count is cleared when the countdown starts.
        SetScore(index, player != nullptr ? player->GetPoints() : 0);
    }
    // Set before the event is posted, because StartCountdownEnter shows this number at once.
    m_countdown = kKerzenCountdownStart;
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle turn player %d", m_currentPlayer + 1);
    PostEvent(EVENT_START_COUNTDOWN);
}

void KerzenAnzuendenMiniGame::StartCountdownEnter()
{
    Flame::firstPersonMode = false;
    // The rows must already exist here: InitBlipsEnter, which makes new ones for each walk, comes
    // later in the turn.
    m_blips->ClearWrongPresses();
    Player* player = CurrentPlayer();
    if (player != nullptr)
        player->SetActive();
    PlayOnCurrent("stand", true);
    for (Character* prop : {m_props.GetMatchProp(), m_props.GetMatchbox()})
        prop->SetVisible(true);
    if (GetCurrentSceneName() != String(kKerzenCountdownScene))
        SetCameraScene(kKerzenCountdownScene, false, false, false);
    if (MusicManager* music = MusicManager::GetInstance())
    {
        // The starting player's turn begins the piece anew, also when a tie is replayed. The other
        // turn resumes what MatchGoesOutEnter paused.
        if (m_currentPlayer == m_startingPlayer)
            music->PlayMusic("neutral_slow", true);
        else
            music->SetPaused(false);
    }
    m_hud.GetCountdownHud()->SetVisible(true);
    if (player != nullptr)
        player->SetActive();
    // A replay after a tie would otherwise begin with the candles of the last turn, and IsGameOver
    // compares these points.
    SetScore(m_currentPlayer, 0);
    // Burning down is the assumed ending. A flame blown out or a failed walk clears this, and
    // MatchGoesOutEnter picks the defeat clip by it.
    m_matchBurnedDown = true;
    CountdownStep();
}

// Runs four times in a countdown: StartCountdownEnter shows the 3, and the timer brings the 2, the
// 1 and the 0.
void KerzenAnzuendenMiniGame::CountdownStep()
{
    m_hud.GetCountdownHud()->SetNumberInt(m_countdown);
    m_hud.GetCountdownHud()->FadeIn();
    PlaySound(m_countdown > 0 ? "sfx_countdown" : "sfx_countdown_end");
    m_fadeTimer->Start(m_countdown == 0 ? kKerzenCountdownEndFade : kKerzenCountdownFade, EVENT_FADE_OUT_NUMBER);
    // The countdown on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle countdown %d", m_countdown);
    if (m_countdown == 0)
    {
        // The clip gets a head start of 0.3 seconds on the LIGHT MATCH state, which then waits for
        // its end before the next clip.
        PlayOnCurrent("standToLightCandle", true);
        m_eventTimer->Start(kKerzenLightMatchDelay, EVENT_LIGHT_MATCH);
        // Returns without starting the countdown timer again, which is what ends the chain; the
        // count stays at 0 until StartGameEnter sets it to 3.
        return;
    }
    --m_countdown;
    m_countdownTimer->Start(kKerzenCountdownStep, EVENT_START_COUNTDOWN);
}

void KerzenAnzuendenMiniGame::FadeOutCountdownNumber()
{
    m_hud.GetCountdownHud()->FadeOut();
}

void KerzenAnzuendenMiniGame::OnCountdownTimer(const String& /*name*/)
{
    CountdownStep();
}

void KerzenAnzuendenMiniGame::OnFadeTimer(const String& /*name*/)
{
    FadeOutCountdownNumber();
}

void KerzenAnzuendenMiniGame::OnAnimationTimer(const String& /*name*/)
{
    // Reached in two ways: by the timer once the strike clip has run out, and by a direct call
    // from LightCandleEnter for every candle after the first.
    for (Character* model : {CurrentCharacter(), m_props.GetMatchProp()})
    {
        if (model != nullptr && model->IsAnimationRegistered("lightCandle"))
            model->PlayAnimation("lightCandle", true, true);
    }
}

void KerzenAnzuendenMiniGame::LightMatchEnter()
{
    m_props.GetMatchFlame()->visible = true;
    // The remainder plus 1 picks one of three sounds, light_match_01 to light_match_03.
    PlaySound(String::Format("light_match_0%u", static_cast<unsigned>(NextRandomNumber() % 3 + 1)));
    float left = 0.0f;
    if (const Character* character = CurrentCharacter())
    {
        // What is left of the clip started at the end of the countdown: an end time of 2.5 at
        // clock 0.3 leaves 2.2 seconds. The floor of 0 covers a clock past the end, and without a
        // character or animator the wait is also 0.
        if (MeshGroupAnimator* animator = character->GetAnimator())
            left = std::max(0.0f, animator->GetSampler().GetEndTime() - animator->GetSampler().GetClock());
    }
    m_animationTimer->Stop();
    m_animationTimer->Start(left, String());
}

void KerzenAnzuendenMiniGame::LightMatchExit()
{
    // The burning time starts only now, after the strike, and is handed to the audience so that
    // clapping and cheering are planned for the same length.
    m_burnTimeLeft = GetBurnSeconds();
    if (Audience* audience = GetAudience())
    {
        audience->PlaySound("clap_rythmical", m_burnTimeLeft);
        audience->StartCheering(0.25f, m_burnTimeLeft);
    }
    if (Character* match = m_props.GetFirstPersonMatch(m_currentPlayer); match != nullptr && match->IsAnimationRegistered("burn"))
        match->PlayAnimation("burn", false, true);
    // Stays 0 unless a candle is lit. Two players without any candle are therefore equal in count
    // and in time, which KerzenDecide calls a tie.
    m_timeUsed[static_cast<std::size_t>(m_currentPlayer)] = 0.0f;
}

void KerzenAnzuendenMiniGame::LightCandleEnter()
{
    const bool computer = IsComputer(m_currentPlayer);
    // For the first candle the animation timer of the strike starts the clip; starting it here too
    // would cut the strike short.
    if (m_candlesLit > 0)
    {
        OnAnimationTimer(String());
        SetCameraScene(GetCurrentSceneName(), true, false, false);
    }
    if (!computer)
        GetMiniGameHost().ShowTutorialText(1, false);
    m_props.GetMatchbox()->SetVisible(false);
    SetCameraScene(computer ? kKerzenTamo : kKerzenCloseUp, true, false, false);
    // Each candle gets a new reach time and starting cursor, so the computer does not repeat the
    // same movement along the bench.
    if (computer)
        m_reach.Prepare(*m_settings, GetDifficulty());
    // Also clears the negative hold that LightNextCandle leaves behind; the next candle would
    // otherwise take ten seconds longer to light.
    m_holdTime = 0.0f;
    m_props.GetFirstPersonFlame()->previousPosition = Vector3(0.0f, 0.0f, 0.0f);
    m_props.GetFirstPersonFlame()->ResetMotion();
    // The candle the screen shows being lit, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle lighting player %d candle %u", m_currentPlayer + 1, m_candlesLit + 1);
}

void KerzenAnzuendenMiniGame::LightCandleUpdate(float dt)
{
    ApplyTurnVisibility(false);
    // Moves the match before the test below, so the flame is tested where it stands in this frame.
    FollowCursor(dt);
    const Candle* candle = GetNextCandle();
    if (candle == nullptr)
        return;
    Vector3 origin = candle->position + candle->offset;
    origin.x -= kKerzenWickShift;
    // Towards the bench's side of the flame. A wick at z 0 is looked at along -z: a ray without a direction
    // would hit nothing, and that candle could never be lit.
    const Ray3 ray(origin, Vector3(0.0f, 0.0f, origin.z < 0.0f ? 1.0f : -1.0f));
    if (!m_props.GetFirstPersonFlame()->HitTest(ray))
    {
        // The flame has to stay on the wick without a break: one frame beside it starts the hold
        // again. With a lighting duration of 0.5 seconds at 60 frames per second, that is about 30
        // frames in a row.
        m_holdTime = 0.0f;
        return;
    }
    m_holdTime += dt;
    if (m_holdTime >= m_lightingDuration)
        LightNextCandle();
}

void KerzenAnzuendenMiniGame::LightNextCandle()
{
    // The stored count is not raised yet. Until the state is left, GetNextCandle must still find
    // this candle, because LightCandleExit checks its flame before counting it.
    const std::uint32_t lit = m_candlesLit + 1;
    SetScore(m_currentPlayer, static_cast<std::int32_t>(lit));
    if (Candle* candle = GetNextCandle())
        candle->visible = true;
    PlaySound("candle_lit");
    // Overwritten at every candle, so it ends as the time of the last one lit, not the length of
    // the turn. With 60 seconds of burning and 22.5 left it is 37.5, the figure that settles equal
    // counts.
    m_timeUsed[static_cast<std::size_t>(m_currentPlayer)] = GetBurnSeconds() - m_burnTimeLeft;
    m_candleJustLit = true;
    // The lit candle on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle lit player %d candles %u time %.3f", m_currentPlayer + 1, lit,
                       static_cast<double>(m_timeUsed[static_cast<std::size_t>(m_currentPlayer)]));
    // The last candle leaves nothing to walk to, so the turn goes to its end; any other leads to
    // the blips. Both wait one second, so the new flame can be seen first.
    if (lit == static_cast<std::uint32_t>(CANDLE_COUNT))
    {
        PlayVoiceOver(VoiceOverId::ID_KERZ_ALL, m_currentPlayer, true);
        m_eventTimer->Start(kKerzenAfterCandle, EVENT_MATCH_GOES_OUT);
    }
    else
    {
        // Both ends count, so the draws 0 to 20 bring the remark: 21 of 100.
        if (g_randomGenerator->GetInt(0, 100) <= kKerzenBurnRemarkChance)
            PlayVoiceOver(VoiceOverId::ID_KERZ_BURN, m_currentPlayer, true);
        m_eventTimer->Start(kKerzenAfterCandle, EVENT_INIT_BLIPS);
    }
    m_holdTime = kKerzenHoldAfterLighting;
}

// A turn that ends while the match is still at the wick has lit no further candle: only a lit candle
// moves the count on.
void KerzenAnzuendenMiniGame::LightCandleExit()
{
    const Candle* candle = GetNextCandle();
    if (candle != nullptr && candle->visible)
        ++m_candlesLit;
    FlashCursor::PopCursorType();
}

void KerzenAnzuendenMiniGame::InitBlipsEnter()
{
    // New rows for each walk, so the failure counts and the flame's speed do not carry over from
    // one candle to the next. Generate must come before the widget is given the blips and before
    // StartWalk plans with them.
    m_blips = std::make_unique<KerzenBlipRows>(*m_settings, GetDifficulty());
    m_blips->Generate();
    m_hud.GetCandleHud()->Reset();
    m_hud.GetCandleHud()->SetTopBlips(m_blips->GetBlips(KERZEN_ROW_TOP));
    m_hud.GetCandleHud()->SetBottomBlips(m_blips->GetBlips(KERZEN_ROW_BOTTOM));
    m_hud.GetCandleHud()->StartIntro();
    if (IsComputer(m_currentPlayer))
        SetCameraScene(kKerzenTamo, true, false, true);
    else
        SetCameraScene(kKerzenLighting, true, false, false);
    ApplyTurnVisibility(true);
    // The blips on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle blips player %d top %zu bottom %zu", m_currentPlayer + 1,
                       m_blips->GetBlips(KERZEN_ROW_TOP).size(), m_blips->GetBlips(KERZEN_ROW_BOTTOM).size());
}

// The widget's movie plays its introduction only while it is shown: on the computer's turn, with the
// widget hidden, the walk starts without it.
void KerzenAnzuendenMiniGame::InitBlipsUpdate(float dt)
{
    FollowHudFlame(dt);
    m_hud.GetCandleHud()->Update(dt);
    if (m_hud.GetCandleHud()->IsIntroFinished() || !m_hud.GetCandleHud()->IsVisible())
        PostEvent(EVENT_MOVE_CHARACTER);
}

void KerzenAnzuendenMiniGame::OnEnterMoveCharacter()
{
    const bool computer = IsComputer(m_currentPlayer);
    // Called for a person too, as it resets the indices and makes the let-go decision; only the
    // computer gets its presses planned.
    m_blips->StartWalk(m_candlesLit, computer);
    if (!computer)
        return;
    PlayOnCurrent("moveToNextCandle", false);
    const Character* character = CurrentCharacter();
    MeshGroupAnimator* animator = character != nullptr ? character->GetAnimator() : nullptr;
    // Read after the clip has been started, so that it is the clock of the walk clip. The update
    // adds the flame's progress to it instead of letting time run.
    m_walkStartCharacter = animator != nullptr ? animator->GetSampler().GetClock() : 0.0f;
    MeshGroupAnimator* match = m_props.GetMatchProp()->GetAnimator();
    m_walkStartMatch = match != nullptr ? match->GetSampler().GetClock() : 0.0f;
}

void KerzenAnzuendenMiniGame::OnUpdateMoveCharacter(float dt)
{
    const bool computer = IsComputer(m_currentPlayer);
    ApplyTurnVisibility(true);
    if (computer)
        m_candleJustLit = false;
    const Player* player = CurrentPlayer();
    InputController* input = InputController::GetInstance();
    // Presses are judged before the flame moves on, at the position last shown to the player. The
    // computer's presses come later in this method, after the scan.
    if (!computer && player != nullptr && input != nullptr)
    {
        const auto controller = static_cast<std::int32_t>(player->GetController());
        if (input->GetValue(ACTION_TOP_BLIP, controller, 0) != 0.0f)
        {
            PlaySound("match_button");
            PressTopButton();
        }
        if (input->GetValue(ACTION_BOTTOM_BLIP, controller, 0) != 0.0f)
        {
            PlaySound("match_button");
            PressBottomButton();
        }
    }
    m_hud.GetCandleHud()->Update(dt);
    float position = m_hud.GetCandleHud()->GetFlamePosition() + m_blips->GetFlameSpeed() * dt;
    // Scanned before the cap to 1.0, so that a blip near the end can still leave the window. With
    // a tolerance of 0.02, a blip at 0.98 is missed at position 1.005 but would still be inside at
    // 1.0.
    m_blips->Scan(position, *this);
    m_hud.GetCandleHud()->Update(0.0f);
    // The end of the bar. The cap also keeps the position below the computer's target of 2.0 for a
    // row that is played out.
    position = std::min(position, 1.0f);
    m_hud.GetCandleHud()->SetFlamePosition(position);
    if (computer)
    {
        m_blips->AiPress(position, m_candlesLit, *this);
        Character* character = CurrentCharacter();
        if (MeshGroupAnimator* animator = character != nullptr ? character->GetAnimator() : nullptr)
        {
            // The flame's position sets the clip's clock, so the figure walks faster or slower
            // with the flame: at 0.5 it is halfway through WALK_CLIP_SECONDS. The update with 0
            // then poses it without adding time.
            animator->GetSampler().SetClock(m_walkStartCharacter + WALK_CLIP_SECONDS * position);
            character->Update(0.0f);
        }
        if (MeshGroupAnimator* match = m_props.GetMatchProp()->GetAnimator())
            match->GetSampler().SetClock(m_walkStartMatch + WALK_CLIP_SECONDS * position - dt);
    }
    FollowHudFlame(dt);
    // Tested before the end of the bar: a failure in the last step ends the turn, even when the
    // flame has reached the next candle.
    if (m_blips->IsMatchOut())
    {
        m_hud.GetCandleHud()->SetVisible(false);
        PlayVoiceOver(VoiceOverId::ID_KERZ_WRONG, m_currentPlayer, true);
        m_matchBurnedDown = false;
        PostEvent(EVENT_MATCH_GOES_OUT);
    }
    else if (position >= 1.0f)
    {
        m_hud.GetCandleHud()->SetVisible(false);
        PostEvent(EVENT_LIGHT_CANDLE);
    }
}

void KerzenAnzuendenMiniGame::OnExitMoveCharacter()
{
    m_reach.ResetClock();
    m_hud.GetCandleHud()->StopFlame();
    m_hud.GetCandleHud()->Reset();
    m_props.GetFirstPersonFlame()->ResetMotion();
    // A press that failed has kicked the flame during the walk. Left set, this flag could make
    // Burn end a person's turn as soon as the close-up returns.
    m_props.GetFirstPersonFlame()->blownOut = false;
    m_props.GetFirstPersonFlame()->fastFrames = 0;
    // The walk's end on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle walk over player %d missed %d wrong %d", m_currentPlayer + 1, m_blips->GetMissedBlips(),
                       m_blips->GetWrongPresses());
}

void KerzenAnzuendenMiniGame::PressTopButton()
{
    // The number of hits is not needed here: Press reports each result through the listener
    // methods below, which change the widget and play the sounds. The update with 0 then refreshes
    // the widget without moving time on.
    m_blips->Press(KERZEN_ROW_TOP, m_hud.GetCandleHud()->GetFlamePosition(), *this);
    m_hud.GetCandleHud()->Update(0.0f);
}

void KerzenAnzuendenMiniGame::PressBottomButton()
{
    m_blips->Press(KERZEN_ROW_BOTTOM, m_hud.GetCandleHud()->GetFlamePosition(), *this);
    m_hud.GetCandleHud()->Update(0.0f);
}

void KerzenAnzuendenMiniGame::OnBlipState(KerzenBlipRow row, std::int32_t blip, KerzenBlipState state)
{
    m_hud.ShowBlipState(row, blip, state);
}

void KerzenAnzuendenMiniGame::OnBlipMissed()
{
    // The computer's misses are silent; its blips still change state and cost speed just as a
    // person's do.
    if (IsHumansTurn())
        PlaySound("match_button_miss");
}

void KerzenAnzuendenMiniGame::OnBlipHit()
{
    m_hud.GetCandleHud()->SetFlameState(1);
    if (IsHumansTurn())
        PlaySound("match_button_success");
}

void KerzenAnzuendenMiniGame::OnPressFailed()
{
    m_hud.GetCandleHud()->SetFlameState(2);
    // Reached by the computer's planned failures as well, since both kinds of press share one
    // failure path in the rules.
    m_props.GetFirstPersonFlame()->Kick(30.0f);
}

void KerzenAnzuendenMiniGame::Burn(float dt)
{
    if (m_props.GetFirstPersonFlame()->blownOut)
    {
        // Blowing out counts only for a person in the close-up, where the flame follows the
        // cursor. In any other case the flag is just dropped and the match burns on.
        if (IsHumansTurn() && GetCurrentSceneName() == String(kKerzenCloseUp))
        {
            m_matchBurnedDown = false;
            // Setting 0 rather than ending the turn here lets the code below do it in the same
            // frame, with the same voice line and event as a match that burned down.
            m_burnTimeLeft = 0.0f;
            // The flame blown out on the screen, for the headless run's transcript (Transcript.h).
            Transcript::Record("candle flame blown out player %d", m_currentPlayer + 1);
        }
        m_props.GetFirstPersonFlame()->blownOut = false;
        m_props.GetFirstPersonFlame()->fastFrames = 0;
    }
    // -1 stands for no burning match. It is only ever assigned, never counted down to, because any
    // time at or below 0 is replaced by it at once; so the exact comparison holds.
    if (m_burnTimeLeft == -1.0f)
        return;
    m_burnTimeLeft -= dt;
    if (m_burnTimeLeft > 0.0f)
        return;
    // Set before the event takes effect, so that later frames do not speak the line or post the
    // event again.
    m_burnTimeLeft = -1.0f;
    PlayVoiceOver(VoiceOverId::ID_KERZ_WRONG, m_currentPlayer, true);
    m_hud.GetCandleHud()->SetVisible(false);
    PostEvent(EVENT_MATCH_GOES_OUT);
}

void KerzenAnzuendenMiniGame::MatchGoesOutEnter()
{
    const bool computer = IsComputer(m_currentPlayer);
    if (!computer)
        GetMiniGameHost().HideTutorial();
    // Kept before the camera changes, because the shift of the computer's figure below depends on
    // the scene the match went out in.
    const String before = GetCurrentSceneName();
    const Player* active = GetMiniGameHost().GetActivePlayer();
    const bool first = active == nullptr || active == GetPlayer(0);
    SetCameraScene(first ? "SCENE_PLAYER1_MATCH_OUT" : "SCENE_PLAYER2_MATCH_OUT", true, true, false);
    // Cleared only after the scene is set: KerzenSceneShift::GetShift places a match-out scene one
    // candle back when a candle was just lit.
    m_candleJustLit = false;
    if (Audience* audience = GetAudience())
    {
        // The cheering was planned for the whole burning time, which may not be over, so it is
        // stopped before the applause for the result. Up to 2 candles get the small one, 3 to 5
        // the medium one and 6 or more the big one.
        audience->StopCheering();
        audience->StopSounds(false);
        if (m_candlesLit < 3)
        {
            audience->PlaySound("clap_small", 3.0f);
            audience->StartCheering(0.25f, 4.0f);
        }
        else if (m_candlesLit <= 5)
        {
            audience->PlaySound("clap_med", 3.0f);
            audience->StartCheering(0.5f, 7.0f);
        }
        else
        {
            audience->PlaySound("clap_big", 3.0f);
            audience->StartCheering(1.0f, 5.0f);
        }
    }
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetPaused(true);
    PlaySound("match_out");
    Character* character = CurrentCharacter();
    if (character != nullptr && ((before == String(kKerzenLighting) && computer) || before == String(kKerzenTamo)))
    {
        Vector3 position = character->GetTransform().GetPosition();
        // Takes over only the x of the body bone, so the defeat clip plays where the figure was
        // seen on the bench. Height and depth stay as they are.
        position.x = GetOpponentBodyPosition().x;
        character->GetTransform().SetPosition(position);
    }
    Flame::firstPersonMode = false;
    m_props.GetMatchFlame()->visible = false;
    m_props.GetFirstPersonFlame()->visible = false;
    m_props.GetMatchProp()->SetVisible(false);
    const char* defeat = m_matchBurnedDown ? "defeat" : "defeatV2";
    // The match going out on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("candle match out player %d candles %u %s", m_currentPlayer + 1, m_candlesLit, defeat);
    if (character != nullptr && character->IsAnimationRegistered(defeat))
    {
        character->SetVisible(true);
        character->PlayAnimation(defeat, true, true);
        // On this path the animation event is the only thing that leads on to the decision; the
        // idle clip after it just keeps the figure moving meanwhile.
        character->SetAnimationEvent(EVENT_GAME_OVER, 0.0f);
        character->PlayAnimationAtOffset(m_matchBurnedDown ? "defeatIdle" : "defeatV2Idle", 0.0f);
    }
    else
    {
        // Without the clip no animation event would ever end the turn and the game would hang here.
        if (character != nullptr)
            character->SetVisible(true);
        PostEvent(EVENT_GAME_OVER);
    }
    // Needed when the turn ends with time left, after the twentieth candle or a failed walk. Burn
    // would otherwise go on counting and end the turn a second time.
    m_burnTimeLeft = -1.0f;
}

// More than a question: while the game is open, asking it hands the turn to the other player, puts
// out the candles and queues the next round. It must therefore be asked once per turn.
bool KerzenAnzuendenMiniGame::IsGameOver()
{
    // Takes back the hint shown in StartGameEnter. This has to come before the current player
    // changes below, or the wrong player would be asked about.
    if (IsComputer(m_currentPlayer))
        ShowSkipHint(false);
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    const std::int32_t score1 = first != nullptr ? first->GetPoints() : 0;
    const std::int32_t score2 = second != nullptr ? second->GetPoints() : 0;
    // The starting player goes first in each round, so a turn just ended by the other one means
    // that both have played.
    const bool bothPlayed = m_currentPlayer != m_startingPlayer;
    const KerzenDecision decision = KerzenDecide(bothPlayed, score1, score2, m_timeUsed[0], m_timeUsed[1]);
    if (decision.equalCounts)
    {
        for (std::int32_t index = 0; index < 2; ++index)
        {
            if (const Player* player = GetPlayer(index))
                m_hud.GetResultHud()->SetPlayerEntry(index, player->GetName(), m_timeUsed[static_cast<std::size_t>(index)],
                                            player->GetPoints(), player->GetCharacterNumber());
        }
        m_hud.GetResultHud()->SetColors(decision.winner);
        // The panel explains a win on time, so it is shown only when there is a winner; a tie gets
        // ShowTieBreaker instead.
        if (decision.winner >= 0)
            m_hud.GetResultHud()->SetVisible(true);
    }
    // The decision on the screen, for the headless run's transcript (Transcript.h).
    if (bothPlayed)
        Transcript::Record("candle decision candles %d %d times %.3f %.3f %s", score1, score2,
                           static_cast<double>(m_timeUsed[0]), static_cast<double>(m_timeUsed[1]),
                           decision.tie ? "tie" : (decision.winner == 0 ? "player 1 wins" : "player 2 wins"));
    m_winnerChoice = decision.winner;
    if (!decision.decided)
    {
        if (decision.tie)
            ShowTieBreaker();
        // Swaps 0 and 1. After a tie this leads back to the starting player, so the replay has the
        // same order and bothPlayed works again.
        m_currentPlayer = 1 - m_currentPlayer;
        if (Player* player = CurrentPlayer())
            player->SetActive();
        // Comes after the swap, because the candles take the look of the side whose turn is next;
        // the voice line below is for that player too.
        ResetCandles();
        PlayVoiceOver(decision.tie ? VoiceOverId::ID_GAMETIE : VoiceOverId::ID_NEXT, m_currentPlayer, false);
        GetVoiceApparatus().QueueEvent(EVENT_NEW_ROUND, kKerzenNewRoundDelay);
    }
    return decision.decided;
}

bool KerzenAnzuendenMiniGame::IsTryoutOver()
{
    // IsGameOver has already swapped the players. After the first turn the current player is the
    // other one and the tryout goes on; after a tie it is the starting player again, so the tryout
    // ends there instead of being replayed.
    return IsTryout() && m_currentPlayer == m_startingPlayer;
}

void KerzenAnzuendenMiniGame::NewRoundEnter()
{
    SetCameraScene(kKerzenWideShot, false, false, false);
    // Hides a panel that may still be open from the last decision, before the wide shot introduces
    // the next player.
    m_hud.GetResultHud()->SetVisible(false);
    GetMiniGameHost().HideTutorial();
    PlayIdleOnPlayers(true);
    m_props.GetFirstPersonFlame()->BuildGeometry();
    PlayVoiceOver(VoiceOverId::ID_YOURTURN, m_currentPlayer, false);
    // The event waits in the voice queue behind the remark, so the ready-up follows the spoken
    // line and the delay of one second.
    GetVoiceApparatus().QueueEvent(EVENT_NEW_ROUND_FINISHED, kKerzenNewRoundDelay);
}

void KerzenAnzuendenMiniGame::PlayerReadyUpEnter()
{
    // The computer has nobody to confirm a ready-up, so its event is posted at once; without it
    // the state would have no way on.
    if (IsComputer(m_currentPlayer))
        PostEvent(EVENT_AI_READY_UP_FINISHED);
    else
        ShowReadyUp(CurrentPlayer());
}
