// The slingshot game's rounds and innings: its states, their branches and a band from the pull to its
// score.
#include "minigames/action/flitschen/FlitschenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "data/xml/TextManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/math/Scalar.h"
#include "input/gestures/StrengthGesture.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>

// Runs a slingshot match as a state graph: a game is made of rounds, a round of innings, an inning
// of rubber bands. The constructor wires the states, and each event-driven state is left on one of
// the event names below. An enter callback does the work of its state and then posts the event,
// hands it to m_bandTimer or an announcement, or leaves it to the update callback or to input. The
// branch states choose the way on from m_rounds, m_bandIndex and the pull. ScoreBandEnter raises
// m_bandIndex and m_inningTotal, and NewInningEnter sets both back to 0.
const String FlitschenMiniGame::EVENT_NEW_ROUND_FINISHED("EVENT_NEW_ROUND_FINISHED");
const String FlitschenMiniGame::EVENT_NEW_INNING_FINISHED("EVENT_NEW_INNING_FINISHED");
const String FlitschenMiniGame::EVENT_NEW_RUBBER_BAND_FINISHED("EVENT_NEW_RUBBER_BAND_FINISHED");
const String FlitschenMiniGame::EVENT_WAITING_FOR_BUTTON_FINISHED("EVENT_WAITING_FOR_BUTTON_FINISHED");
const String FlitschenMiniGame::EVENT_STRETCHING_FINISHED("EVENT_STRETCHING_FINISHED");
const String FlitschenMiniGame::EVENT_STRETCHING_ABORTED("EVENT_STRETCHING_ABORTED");
const String FlitschenMiniGame::EVENT_AIMING_FINISHED("EVENT_AIMING_FINISHED");
const String FlitschenMiniGame::EVENT_SHOT_FIRED_FINISHED("EVENT_SHOT_FIRED_FINISHED");
const String FlitschenMiniGame::EVENT_FLYING_RUBBER_BAND_FINISHED("EVENT_FLYING_RUBBER_BAND_FINISHED");
const String FlitschenMiniGame::EVENT_END_OF_MOVEMENT_FINISHED("EVENT_END_OF_MOVEMENT_FINISHED");
const String FlitschenMiniGame::EVENT_END_RUBBER_BAND_FINISHED("EVENT_END_RUBBER_BAND_FINISHED");
const String FlitschenMiniGame::EVENT_END_INNING_FINISHED("EVENT_END_INNING_FINISHED");
const String FlitschenMiniGame::EVENT_END_GAME_FINISHED("EVENT_END_GAME_FINISHED");

namespace
{
// The time the third-person stand-to-aim move gets before the wait begins; in first person
// LowerHandUpdate ends that state instead.
constexpr float kFlitschenStandToAimTime = 1.7f;
constexpr float kFlitschenStretchSoundDelay = 0.4f;
constexpr float kFlitschenShotTime = 0.06666f;
constexpr float kFlitschenLandTime = 0.6f;
constexpr float kFlitschenNumberTime = 1.5f;
constexpr float kFlitschenLastBandTime = 2.0f;
// An inning below this total is bad, and one from kFlitschenGoodInning upwards is good. So 2
// points are bad, 3 to 5 mediocre and 6 or more good, for the animation, the voice line and the
// crowd alike.
constexpr std::int32_t kFlitschenBadInning = 3;
constexpr std::int32_t kFlitschenGoodInning = 6;
constexpr float kFlitschenCheerTime = 4.0f;
constexpr float kFlitschenMissCrowdTime = 3.0f;
constexpr float kFlitschenSmallClapTime = 4.0f;

// A change to the state through the graph's transition.
void FlitschenRequest(Character* character, const String& state)
{
    // The callers pass on whatever the props and players give them, so a model that is missing is
    // skipped here and not at each call.
    if (character != nullptr)
        character->RequestStateChange(state);
}

// The state at once.
void FlitschenForce(Character* character, const String& state)
{
    // This is for the start of a scene or a flight, where the model must not first play its way
    // out of the former state.
    if (character != nullptr)
        character->ForceState(state);
}
} // namespace

FlitschenMiniGame::FlitschenMiniGame() : TurnShootingMiniGame(ROUNDS)
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = FlitschenMiniGame;
    // Two timers are needed because their times overlap: after the first bands of an inning the
    // next band starts at once, while the score of the last one is still on screen. With a single
    // timer the next band's start would replace the pending fade-out.
    m_bandTimer = CreateTimer();
    m_numberTimer = CreateTimer();
    m_numberTimer->SetCallback(Timer::Callback(this, &Self::FadeOutNumbers));
    // m_settings points at these defaults from construction on, so the methods that read it
    // without a check, such as WaitEnter and FlightEnter, have values. The unique pointer owns
    // them, while m_settings is a plain pointer.
    m_defaultSettings = std::make_unique<FlitschenMiniGameInfo>();
    m_settings = m_defaultSettings.get();
    m_closeUpCamera.SetFollowWindow(false);
    m_closeUpCamera.SetAspect(1.0f);

    // This state and END ROUND only change data on entry and post no event to leave; the states
    // made with AddEventDrivenState stay until their event comes.
    State* newGame = AddTransitionState("NEW GAME", Enter(this, &Self::NewGameEnter), Enter());
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* newInning = AddEventDrivenState("NEW INNING", Enter(this, &Self::NewInningEnter), Update(), Enter());
    State* playerReadyUp =
        AddEventDrivenState("PLAYER READY UP", Enter(this, &Self::PlayerReadyUpEnter), Update(), Enter());
    State* newBand = AddEventDrivenState("NEW RUBBER BAND", Enter(this, &Self::NewBandEnter),
                                         Update(this, &Self::LowerHandUpdate), Enter());
    State* waiting = AddEventDrivenState("WAITING FOR BUTTON", Enter(this, &Self::WaitEnter),
                                         Update(this, &Self::DrainBarUpdate), Enter());
    State* stretching = AddEventDrivenState("STRETCHING", Enter(this, &Self::StartPullEnter),
                                            Update(this, &Self::MeasurePullUpdate), Enter());
    State* aiming = AddEventDrivenState("AIMING", Enter(this, &Self::StartAimEnter), Update(this, &Self::RaiseHandUpdate), Enter());
    State* shotFired = AddEventDrivenState("SHOT FIRED", Enter(this, &Self::FireEnter), Update(), Enter());
    State* flying = AddEventDrivenState("FLYING RUBBER BAND", Enter(this, &Self::FlightEnter),
                                        Update(this, &Self::FlightUpdate), Enter());
    State* endOfMovement = AddEventDrivenState("END OF MOVEMENT", Enter(this, &Self::LandEnter), Update(), Enter());
    State* endBand = AddEventDrivenState("END RUBBER BAND", Enter(this, &Self::ScoreBandEnter), Update(), Enter());
    State* endInning = AddEventDrivenState("END INNING", Enter(this, &Self::EndInningEnter), Update(), Enter());
    State* endRound = AddTransitionState("END ROUND", Enter(this, &Self::EndRoundEnter), Enter());
    State* endGame = AddEventDrivenState("END GAME", Enter(this, &Self::EndGameEnter), Update(), Enter());
    using Condition = BranchState::Condition;
    State* showReadyUp =
        AddBranchState("SHOW PLAYER READY UP", Condition(this, &Self::ShowPlayerReadyUp), playerReadyUp, newBand);
    // A branch state goes to its first target when the condition holds and to its second
    // otherwise. The computer therefore skips STRETCHING and AIMING and fires straight from the
    // wait.
    State* isAi = AddBranchState("IS AI", Condition(this, &Self::IsComputerShooting), shotFired, stretching);
    // A pull of zero leads back to the wait without passing END RUBBER BAND, so m_bandIndex stays
    // the same and the player keeps the band.
    State* isZero = AddBranchState("IS ZERO STRENGTH", Condition(this, &Self::IsZeroStrength), waiting, aiming);
    State* isInningOver = AddBranchState("IS INNING OVER", Condition(this, &Self::IsInningOver), endInning, newBand);
    State* isRoundOver = AddBranchState("IS ROUND OVER", Condition(this, &Self::IsRoundOver), endRound, newInning);
    State* isGameOver = AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), endGame, newRound);
    // A tie runs through NEW GAME again, which resets the rounds and the scores; otherwise the
    // base game's closing wideshot follows.
    State* isTie = AddBranchState("IS TIE", Condition(this, &Self::IsTie), newGame, GetFinalWideshotState());

    GetReadyUpState()->SetTransition(newGame, MINIGAME_EVENT_READY_UP_FINISHED);
    newGame->SetTransition(newRound, String());
    newRound->SetTransition(newInning, EVENT_NEW_ROUND_FINISHED);
    newInning->SetTransition(showReadyUp, EVENT_NEW_INNING_FINISHED);
    playerReadyUp->SetTransition(newBand, MINIGAME_EVENT_READY_UP_FINISHED);
    newBand->SetTransition(waiting, EVENT_NEW_RUBBER_BAND_FINISHED);
    waiting->SetTransition(isAi, EVENT_WAITING_FOR_BUTTON_FINISHED);
    stretching->SetTransition(isZero, EVENT_STRETCHING_FINISHED);
    // Breaking off the pull costs no band either: the wait is entered again, and its update lets
    // the shown stretch run back to zero.
    stretching->SetTransition(waiting, EVENT_STRETCHING_ABORTED);
    aiming->SetTransition(shotFired, EVENT_AIMING_FINISHED);
    shotFired->SetTransition(flying, EVENT_SHOT_FIRED_FINISHED);
    flying->SetTransition(endOfMovement, EVENT_FLYING_RUBBER_BAND_FINISHED);
    endOfMovement->SetTransition(endBand, EVENT_END_OF_MOVEMENT_FINISHED);
    endBand->SetTransition(isInningOver, EVENT_END_RUBBER_BAND_FINISHED);
    endInning->SetTransition(isRoundOver, EVENT_END_INNING_FINISHED);
    endRound->SetTransition(isGameOver, String());
    endGame->SetTransition(isTie, EVENT_END_GAME_FINISHED);
}

Character* FlitschenMiniGame::FirstPersonModel() const
{
    // The separate arms are preferred, and the whole character stands in when the player has none.
    // The result is null without a current player, which FlitschenForce, FlitschenRequest and
    // SetHandParameters accept.
    const Player* current = CurrentPlayer();
    if (current == nullptr)
        return nullptr;
    return current->GetArms() != nullptr ? current->GetArms() : current->GetCharacter();
}

void FlitschenMiniGame::SetHandParameters(const char* parameter, float value)
{
    // The hand and the stretched band are two models with their own state graphs. Both must get
    // the same value in the same frame, or the band would come apart from the fingers that hold
    // it.
    for (Character* model : {FirstPersonModel(), m_props.GetStrainedBand()})
    {
        if (model != nullptr)
            model->SetStateParameterFloat("Parameters", parameter, value);
    }
}

void FlitschenMiniGame::NewGameEnter()
{
    // This is also entered after a tie, so whatever must start afresh for the deciding game has to
    // be reset here and not at loading.
    m_rounds.NewGame();
    SetDifficulty(1);
    TurnShooting::ResetScores(*this, m_hud.GetStatisticsPanel(), ROUNDS);
    TurnShooting::ShowPanels(m_hud.GetBandCounter(), m_hud.GetStatisticsPanel(), false, false);
}

void FlitschenMiniGame::NewRoundEnter()
{
    // The state has no update or timer of its own; the announcement receives the event that ends
    // it.
    TurnShooting::AnnounceRound(*this, m_rounds, EVENT_NEW_ROUND_FINISHED);
}

void FlitschenMiniGame::NewInningEnter()
{
    ShowScene(TurnShooting::PLAYER_TURN_SCENE);
    // The total and the index count one inning only. They must be 0 before the first band, since
    // NewBandEnter takes index 0 as the sign to set up the scene.
    m_inningTotal = 0;
    m_bandIndex = 0;
    if (m_hud.GetBandCounter() != nullptr)
        m_hud.GetBandCounter()->SetToolCount(BANDS_PER_INNING);
    // The launched count is kept apart from m_bandIndex: FlightEnter raises it at take-off,
    // whereas the index moves on only after scoring.
    m_bandsLaunched = 0;
    m_bandInHand = true;
    ShowSkipHint(TurnShooting::IsComputer(*this, m_rounds.currentPlayer));
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    }
    TurnShooting::ShowPanels(m_hud.GetBandCounter(), m_hud.GetStatisticsPanel(), false, false);
    // With players 0 and 1, 1 minus the current one is the opponent, who idles while the other
    // shoots.
    PlayIdleAnimation(GetPlayer(1 - m_rounds.currentPlayer), true);
    if (Player* current = CurrentPlayer())
        FlitschenForce(current->GetCharacter(), "stand");
    FlitschenForce(m_props.GetStrainedBand(), "stand");
    TurnShooting::AnnounceInning(*this, m_rounds, EVENT_NEW_INNING_FINISHED);
}

void FlitschenMiniGame::PlayerReadyUpEnter()
{
    ShowReadyUp(CurrentPlayer());
}

void FlitschenMiniGame::NewBandEnter()
{
    const bool computer = TurnShooting::IsComputer(*this, m_rounds.currentPlayer);
    // The music, the band counter and the scene are set up for the first band only; the later
    // bands of the inning go on in the same scene.
    if (m_bandIndex == 0)
    {
        if (m_rounds.IsFirstInning())
        {
            if (MusicManager* music = MusicManager::GetInstance())
                music->PlayMusic("tension_02", true);
        }
        if (m_hud.GetBandCounter() != nullptr)
            m_hud.GetBandCounter()->SetVisible(true);
        ShowScene(computer ? TurnShooting::THIRD_PERSON_SCENE : TurnShooting::FIRST_PERSON_SCENE);
    }
    m_cursorAim = Vector2(0.0f, 0.0f);
    m_bandInHand = true;
    // For the first band the hand is already down, so LowerHandUpdate ends the state on its first
    // update. For later bands the hand starts at full height, where aiming left it, and sinks
    // first.
    m_handHeight = m_bandIndex == 0 ? 0.0f : 1.0f;
    m_closeUpShown = true;
    // Without this reset a miss message from an earlier band could appear again in ScoreBandEnter
    // when a later one scores nothing.
    m_sideMiss = 0;
    if (m_hud.GetPullBar() != nullptr)
        m_hud.GetPullBar()->SetPercent(0.0f);
    // Here the animation sets the pace: the timer ends the state, and LowerHandUpdate does nothing
    // outside the first-person scene.
    if (GetCurrentSceneName() == String(TurnShooting::THIRD_PERSON_SCENE))
    {
        if (Player* current = CurrentPlayer())
            FlitschenRequest(current->GetCharacter(), "standToAim");
        FlitschenRequest(m_props.GetStrainedBand(), "standToAim");
        m_bandTimer->Start(kFlitschenStandToAimTime, EVENT_NEW_RUBBER_BAND_FINISHED);
        GetSoundManager().PlaySoundDelayed(String("stretch_rubber"), kFlitschenStretchSoundDelay, 1);
        return;
    }
    FlitschenForce(FirstPersonModel(), "aimFP");
    FlitschenForce(m_props.GetStrainedBand(), "aimFP");
    // The models start unraised and unstretched; m_handHeight meanwhile sinks on its own and is
    // not sent to them here.
    SetHandParameters("moveHandUp", 0.0f);
    SetHandParameters("powerLevel", 0.0f);
}

void FlitschenMiniGame::LowerHandUpdate(float dt)
{
    if (!IsFirstPersonScene())
        return;
    // The speed is 0.6 h + 0.8 per second, so it falls from 1.4 at full height to 0.8 near the
    // bottom, and the way from 1 to 0 takes about 0.93 s. The constant part matters: with a purely
    // proportional speed the height would approach 0 without reaching it, and the state would not
    // end.
    m_handHeight -= (m_handHeight * 0.3f + 0.4f) * 2.0f * dt;
    if (m_handHeight > 0.0f)
        return;
    // The last step usually overshoots, so the height is set to exactly 0 before RaiseHandUpdate
    // builds on it.
    m_handHeight = 0.0f;
    PostEvent(EVENT_NEW_RUBBER_BAND_FINISHED);
}

void FlitschenMiniGame::WaitEnter()
{
    // The wait is also entered after an aborted or empty pull, so the gesture and the bar from
    // that attempt have to be switched off here.
    if (StrengthGesture* gesture = GetPullGesture(m_rounds.currentPlayer))
        gesture->SetEnabled(false);
    if (m_hud.GetPullBar() != nullptr)
        m_hud.GetPullBar()->SetVisible(false);
    // For a human no timer is started: the wait lasts until the event comes from input.
    if (!TurnShooting::IsComputer(*this, m_rounds.currentPlayer))
    {
        GetMiniGameHost().ShowTutorialText(0, true);
        return;
    }
    float wait = FIRST_COMPUTER_SHOT_DELAY;
    // The wait lies between the fastest and the slowest shot by the random share. With 1 s and 3 s
    // and a draw of 0.25 it is 1 + 2 * 0.25 = 1.5 s. The first band of an inning uses the fixed
    // delay instead.
    if (m_bandIndex > 0)
        wait = m_settings->fastestAiShot + (m_settings->slowestAiShot - m_settings->fastestAiShot) * g_randomGenerator->GetFloat();
    m_bandTimer->Start(wait, EVENT_WAITING_FOR_BUTTON_FINISHED);
}

void FlitschenMiniGame::DrainBarUpdate(float dt)
{
    HudPercent* pullBar = m_hud.GetPullBar();
    // A fresh band has its bar at 0 from NewBandEnter and leaves here at once, so draining happens
    // just after a pull that was broken off.
    if (TurnShooting::IsComputer(*this, m_rounds.currentPlayer) || pullBar == nullptr || pullBar->GetPercent() <= 0.0f)
        return;
    // The stretch runs out at 2 per second, so a full bar is empty after half a second. The bar is
    // hidden during this, but its value still serves as the memory from which the hand and the
    // band relax.
    const float value = std::clamp(pullBar->GetPercent() - 2.0f * dt, 0.0f, 1.0f);
    pullBar->SetPercent(value);
    SetHandParameters("powerLevel", value);
}

void FlitschenMiniGame::StartPullEnter()
{
    // This is the one place that enables the gesture; the wait and the aiming both switch it off.
    if (StrengthGesture* gesture = GetPullGesture(m_rounds.currentPlayer))
    {
        gesture->Reset();
        gesture->SetEnabled(true);
        // The strength gesture follows its swing only while it measures and starts measuring only when told
        // to, so nothing else would ever start it: the pull would stay 0 and every shot end as too weak. The
        // press opens the measuring window, and the swing that goes with it gives the pull.
        gesture->Start();
    }
    if (m_hud.GetPullBar() != nullptr)
        m_hud.GetPullBar()->SetVisible(true);
}

void FlitschenMiniGame::MeasurePullUpdate(float /*dt*/)
{
    const float pull = GetPull();
    if (m_hud.GetPullBar() == nullptr)
        return;
    // The bar still holds the value of the previous frame, so the sound plays in the frame in
    // which the pull leaves zero. Setting the bar before this test would silence it.
    if (FloatEquals(m_hud.GetPullBar()->GetPercent(), 0.0f) && !FloatEquals(pull, 0.0f))
        GetSoundManager().PlaySoundDelayed(String("stretch_rubber"), 0.0f, 1);
    m_hud.GetPullBar()->SetPercent(pull);
    SetHandParameters("powerLevel", pull);
}

void FlitschenMiniGame::StartAimEnter()
{
    // The pull is over once the hand is raised, so movements made while aiming are not measured.
    if (StrengthGesture* gesture = GetPullGesture(m_rounds.currentPlayer))
        gesture->SetEnabled(false);
    GetMiniGameHost().ShowTutorialText(1, true);
}

void FlitschenMiniGame::RaiseHandUpdate(float dt)
{
    // This mirrors LowerHandUpdate: the speed is 1.4 - 0.6 h per second, from 1.4 at the bottom to
    // 0.8 at the top, so raising also takes about 0.93 s. The limit is needed because the formula
    // alone would carry the height on beyond 1.
    m_handHeight = std::min(m_handHeight + (m_handHeight * -0.3f + 0.7f) * 2.0f * dt, 1.0f);
    if (!IsFirstPersonScene())
        return;
    SetHandParameters("moveHandUp", m_handHeight);
    UpdateCursorAim(dt);
}

void FlitschenMiniGame::FireEnter()
{
    GetSoundManager().PlaySoundDelayed(String("release_rubber"), 0.0f, 1);
    if (GetCurrentSceneName() != String(TurnShooting::THIRD_PERSON_SCENE))
    {
        FlitschenRequest(FirstPersonModel(), "fireFP");
        FlitschenRequest(m_props.GetStrainedBand(), "fireFP");
    }
    else
    {
        // Index 2 is the third and last band of the inning, which has its own release animation in
        // third person.
        if (Player* current = CurrentPlayer())
            FlitschenRequest(current->GetCharacter(), m_bandIndex == 2 ? "fireLastShot" : "fire");
        FlitschenRequest(m_props.GetStrainedBand(), "fire");
    }
    m_bandTimer->Start(kFlitschenShotTime, EVENT_SHOT_FIRED_FINISHED);
    // The counter shows the bands left after this one: 2, 1 and 0 for the indices 0, 1 and 2. This
    // and the last-shot test above both count on three bands per inning and must change along with
    // BANDS_PER_INNING.
    if (m_hud.GetBandCounter() != nullptr)
        m_hud.GetBandCounter()->SetToolCount(2 - m_bandIndex);
    GetMiniGameHost().HideTutorial();
    // The shot has to be worked out in this state, because FlightEnter, which comes next, already
    // builds the path to m_landingPoint.
    SetUpShot();
}

void FlitschenMiniGame::FlightEnter()
{
    m_bandInHand = false;
    // The flight begins exactly where the hold bone has the stretched band at this moment, so
    // there is no visible jump from the hand to the flying band.
    const Matrix4 hold = m_props.HoldMatrix(m_props.GetStrainedBand(), m_props.GetHoldBone(), StrainedBandMatrix());
    RubberBandShot& band = m_props.GetBand(m_bandIndex);
    const Vector3 start = hold.GetTranslation();
    band.position = start;
    // The angles come from the bone's x axis and must be set before SetBandPose below, which poses
    // the band at the start of its flight.
    band.startAngles = FlitschenShooting::StartAngles(hold.GetColumn(0));
    m_bandsLaunched = m_bandIndex + 1;
    FlitschenShooting::BuildFlightPath(*m_settings, start, m_landingPoint, m_flightPath);
    m_flightProgress = 0.0f;
    SetBandPose(band, 0.0f);
    // A band consists of two models, a relaxed and a thick one, and both are put into the same
    // state here and again in LandEnter.
    FlitschenForce(band.relaxed.get(), "flying");
    FlitschenForce(band.thick.get(), "flying");
}

void FlitschenMiniGame::FlightUpdate(float dt)
{
    m_flightProgress = FlitschenShooting::AdvanceFlight(m_flightProgress, dt);
    RubberBandShot& band = m_props.GetBand(m_bandIndex);
    // The position is taken by share of the path's length and not by curve parameter, so the band
    // moves evenly even though the start, the apex and the landing point are unevenly spaced. At
    // FLIGHT_SPEED 0.7 a flight takes about 1.4 s.
    band.position = m_flightPath.PointAtLengthFraction(m_flightProgress, FlitschenShooting::PATH_SAMPLES,
                                                       &CatmullRomSpline::EuclideanDistance);
    SetBandPose(band, m_flightProgress);
    // The position and pose for this progress are already set, so the band is at the end of its
    // path when the landing begins.
    if (m_flightProgress >= 1.0f)
        PostEvent(EVENT_FLYING_RUBBER_BAND_FINISHED);
}

void FlitschenMiniGame::LandEnter()
{
    GetSoundManager().PlaySoundDelayed(String("rubber_hit"), 0.0f, 1);
    RubberBandShot& band = m_props.GetBand(m_bandIndex);
    // The variant picks the landing clip by name, for example landV2 for variant 2. Scores are
    // counted on the end pose of a particular variant, so the clip played has to be the one the
    // band was laid with.
    const String state = String::Format("landV%d", band.variant);
    FlitschenRequest(band.relaxed.get(), state);
    FlitschenRequest(band.thick.get(), state);
    m_bandTimer->Start(kFlitschenLandTime, EVENT_END_OF_MOVEMENT_FINISHED);
}

void FlitschenMiniGame::ScoreBandEnter()
{
    const RubberBandShot& band = m_props.GetBand(m_bandIndex);
    // The band's own on-table flag, not its height: a table standing at height 0 still scores.
    const std::int32_t points = band.onTable ? band.score : 0;
    m_lastScore = points;
    // The message explains a shot that scored nothing and missed to a known side; a side miss of 2
    // means beyond the table, any other nonzero value short of it.
    if (points == 0 && m_sideMiss != 0 && m_hud.GetMessageNumber() != nullptr)
    {
        if (TextManager* texts = TextManager::GetInstance())
        {
            const std::int32_t id = m_sideMiss == 2 ? TEXT_BEYOND_TABLE : TEXT_SHORT_OF_TABLE;
            // The leading line breaks push the text down, as the score number is shown at the same
            // time.
            m_hud.GetMessageNumber()->SetNumber(Text("\n\n") + texts->GetText(id, 1));
            m_hud.GetMessageNumber()->FadeIn();
        }
    }
    if (m_hud.GetScoreNumber() != nullptr)
    {
        m_hud.GetScoreNumber()->SetNumberInt(points);
        m_hud.GetScoreNumber()->FadeIn();
    }
    m_numberTimer->Start(kFlitschenNumberTime, String());
    if (m_hud.GetPullBar() != nullptr)
        m_hud.GetPullBar()->SetVisible(false);
    if (Audience* audience = GetAudience())
    {
        // The crowd answers in three steps: cheers and applause for 3 points, light applause for 1
        // or 2, disappointment for none.
        if (points == 3)
        {
            audience->PlaySound("ahh", 0.0f);
            audience->PlaySound("clap_med", 0.0f);
            audience->StartCheering(0.5f, kFlitschenCheerTime);
        }
        else if (points > 0)
        {
            audience->PlaySound("clap_small", kFlitschenSmallClapTime);
            audience->StartCheering(0.25f, kFlitschenCheerTime);
        }
        else
        {
            audience->PlaySound("disappointed", kFlitschenMissCrowdTime);
        }
    }
    m_inningTotal += points;
    if (Player* shooter = CurrentPlayer())
    {
        // The player's points are raised before the panel is refreshed, so that it can show the
        // new total.
        shooter->SetPoints(shooter->GetPoints() + points);
        TurnShooting::ShowShooterScore(*this, m_hud.GetStatisticsPanel(), m_rounds.currentPlayer, m_rounds.roundsPlayed, m_inningTotal);
    }
    constexpr VoiceOverId lines[] = {VoiceOverId::ID_NOPOINT, VoiceOverId::ID_1POINT, VoiceOverId::ID_2POINT,
                                     VoiceOverId::ID_3POINT};
    // The points serve as index into the four lines, and the clamp keeps the access inside the
    // array.
    PlayVoiceOver(lines[std::clamp(points, 0, 3)], m_rounds.currentPlayer, true);
    // The index moves on only now, since everything above still means the band just landed.
    // IsInningOver compares the new value.
    ++m_bandIndex;
    if (m_bandIndex < BANDS_PER_INNING)
    {
        PostEvent(EVENT_END_RUBBER_BAND_FINISHED);
        return;
    }
    // After the last band the game holds for two seconds, so that its score can be seen before END
    // INNING cuts to the reaction scene.
    m_bandTimer->Start(kFlitschenLastBandTime, EVENT_END_RUBBER_BAND_FINISHED);
}

void FlitschenMiniGame::FadeOutNumbers(const String& /*name*/)
{
    // m_numberTimer calls this for both numbers, whether or not a miss message was shown with this
    // score.
    for (HudNumber* number : {m_hud.GetScoreNumber(), m_hud.GetMessageNumber()})
    {
        if (number != nullptr)
            number->FadeOut();
    }
}

void FlitschenMiniGame::EndInningEnter()
{
    ShowScene(TurnShooting::PLAYER_REACTION_SCENE);
    GetMiniGameHost().ClearActivePlayer();
    Player* shooter = CurrentPlayer();
    const char* reaction = m_inningTotal < kFlitschenBadInning ? "defeat" : m_inningTotal >= kFlitschenGoodInning ? "success" : "idle";
    // In the first-person view player one watches through his own eyes: his character stays idle.
    const bool firstPerson = m_rounds.currentPlayer == 0 && IsFirstPersonView();
    if (shooter != nullptr)
        FlitschenForce(shooter->GetCharacter(), firstPerson ? "idle" : reaction);
    TurnShooting::ShowPanels(m_hud.GetBandCounter(), m_hud.GetStatisticsPanel(), false, true);
    m_closeUpShown = false;
    VoiceOverId line = VoiceOverId::ID_RESULT_MEDIOCRE;
    const char* crowd = "clap_med";
    if (m_inningTotal < kFlitschenBadInning)
    {
        line = VoiceOverId::ID_RESULT_BAD;
        crowd = "clap_small";
    }
    else if (m_inningTotal >= kFlitschenGoodInning)
    {
        line = VoiceOverId::ID_RESULT_GOOD;
        crowd = "clap_big";
    }
    PlayVoiceOver(line, m_rounds.currentPlayer);
    if (Audience* audience = GetAudience())
        audience->PlaySound(crowd, 0.0f);
    // A tryout has no early decision. Otherwise the points already include this inning, and the
    // loser comes back as 0 or 1, or as -1 while both can still win.
    if (!IsTryout())
    {
        const Player* first = GetPlayer(0);
        const Player* second = GetPlayer(1);
        const std::int32_t scores[2] = {first != nullptr ? first->GetPoints() : 0, second != nullptr ? second->GetPoints() : 0};
        const std::int32_t loser =
            FlitschenShooting::EarlyDecision(scores, m_rounds.roundsPlayed, m_rounds.currentPlayer, m_rounds.startingPlayer);
        if (loser >= 0)
        {
            m_rounds.decided = true;
            PlayVoiceOver(VoiceOverId::ID_PCANTWINGAME, loser);
        }
    }
    TurnShooting::QueueEvent(*this, EVENT_END_INNING_FINISHED);
    // The change of player comes last, because the reaction, the voice line and the early decision
    // above all concern the player who has just shot.
    m_rounds.currentPlayer = 1 - m_rounds.currentPlayer;
}

void FlitschenMiniGame::EndRoundEnter()
{
    ShowSkipHint(false);
    // The count rises only after the round's last inning, so EndInningEnter hands EarlyDecision
    // the rounds completed before the current one.
    ++m_rounds.roundsPlayed;
}

void FlitschenMiniGame::EndGameEnter()
{
    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic(false);
    TurnShooting::ShowPanels(m_hud.GetBandCounter(), m_hud.GetStatisticsPanel(), false, false);
    // The tie is noted in m_rounds here, before the IS TIE branch sends the game back to NEW GAME.
    if (FinishOrAnnounceTie(IsTie(), EVENT_END_GAME_FINISHED, m_rounds.currentPlayer))
        m_rounds.tieBreak = true;
}

bool FlitschenMiniGame::IsComputerShooting()
{
    return TurnShooting::IsComputer(*this, m_rounds.currentPlayer);
}

bool FlitschenMiniGame::IsZeroStrength()
{
    // The comparison is exact, so even the slightest pull goes on to aiming and uses up the band.
    return GetPull() == 0.0f;
}

bool FlitschenMiniGame::IsInningOver()
{
    // This is asked after ScoreBandEnter has raised the index, so it holds once the last band has
    // been scored.
    return m_bandIndex == BANDS_PER_INNING;
}

bool FlitschenMiniGame::IsClearLead() const
{
    return FirstLeadsBy(2);
}
