// The crossbow game's rounds and innings: its states, their branches and the shot from set-up to score.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "input/InputController.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "minigames/action/common/shooting/TurnShooting.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

// Each of these names releases one waiting state: the constructor ties it to that state's
// transition, and a timer, a clip or the state's own code raises it.
const String ArmbrustschiessenMiniGame::EVENT_NEW_ROUND_FINISHED("EVENT_NEW_ROUND_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_NEW_INNING_FINISHED("EVENT_NEW_INNING_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_LIFT_WEAPON_FINISHED("EVENT_LIFT_WEAPON_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_NEW_BOLT_FINISHED("EVENT_NEW_BOLT_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_SHOT_FIRED_FINISHED("EVENT_SHOT_FIRED_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_END_BOLT_FINISHED("EVENT_END_BOLT_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_END_INNING_FINISHED("EVENT_END_INNING_FINISHED");
const String ArmbrustschiessenMiniGame::EVENT_END_GAME_FINISHED("EVENT_END_GAME_FINISHED");

namespace
{
// Inning scores up to this are bad, from the next band on good.
constexpr std::int32_t kCrossbowBadInning = 20;
constexpr std::int32_t kCrossbowGoodInning = 40;
// The most an inning can score: what a side can still catch up per inning to come.
constexpr std::int32_t kCrossbowInningMaximum = 50;
constexpr float kCrossbowMissCrowdTime = 3.0f;
constexpr float kCrossbowBullseyeCrowdTime = 4.0f;

// Plays the clip on the character at once (dropping what was queued), then queues the follow-up.
void CrossbowPlayThen(Character* character, const char* clip, const char* next)
{
    PlayClipThen(character, clip, next, true);
}
} // namespace

// Builds the state graph that runs the game. The bolt loop goes NEW BOLT, SHOT FIRED, END BOLT and
// back until IS INNING OVER holds; the inning loop and the round loop close around it in the same
// way through IS ROUND OVER and IS GAME OVER. In a branch state the first target is taken when the
// condition holds and the second when it does not.
ArmbrustschiessenMiniGame::ArmbrustschiessenMiniGame() : TurnShootingMiniGame(ROUNDS)
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = ArmbrustschiessenMiniGame;
    // The two timers must stay separate: the first raises state events, while the second only
    // fades out the score number, and both can run at once after an inning's last bolt.
    m_timer1 = CreateTimer();
    m_timer2 = CreateTimer();
    m_timer2->SetCallback(Timer::Callback(this, &Self::FadeOutScoreNumber));
    m_defaultSettings = std::make_unique<ArmbrustschiessenMiniGameInfo>();
    // The game owns a default settings object, so m_settings has a target from the start. The
    // shooting code dereferences it without a null check, so whatever replaces the pointer must be
    // a live object.
    m_settings = m_defaultSettings.get();
    m_closeUpCamera.SetFollowWindow(false);
    // The close-up viewports are square on a 16:9 screen, so the camera uses an aspect of 1 to
    // keep the disc round.
    m_closeUpCamera.SetAspect(1.0f);

    State* newGame = AddTransitionState("NEW GAME", Enter(this, &Self::NewGameEnter), Enter());
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* newInning = AddEventDrivenState("NEW INNING", Enter(this, &Self::NewInningEnter), Update(), Enter());
    State* playerReadyUp =
        AddEventDrivenState("PLAYER READY UP", Enter(this, &Self::PlayerReadyUpEnter), Update(), Enter());
    // Lifting, waiting and scoring share this update, and ShotFiredUpdate calls the same function
    // itself, so the weapon keeps moving through the whole inning, flight included.
    const Update weapon(this, &Self::WeaponUpdate);
    State* liftWeapon = AddEventDrivenState("LIFT WEAPON", Enter(this, &Self::LiftWeaponEnter), weapon, Enter());
    State* newBolt = AddEventDrivenState("NEW BOLT", Enter(this, &Self::NewBoltEnter), weapon, Enter());
    State* shotFired = AddEventDrivenState("SHOT FIRED", Enter(this, &Self::ShotFiredEnter),
                                           Update(this, &Self::ShotFiredUpdate), Enter());
    State* endBolt = AddEventDrivenState("END BOLT", Enter(this, &Self::EndBoltEnter), weapon, Enter());
    State* endInning = AddEventDrivenState("END INNING", Enter(this, &Self::EndInningEnter), Update(), Enter());
    State* endRound = AddTransitionState("END ROUND", Enter(this, &Self::EndRoundEnter), Enter());
    State* endGame = AddEventDrivenState("END GAME", Enter(this, &Self::EndGameEnter), Update(), Enter());
    using Condition = BranchState::Condition;
    State* showReadyUp =
        AddBranchState("SHOW PLAYER READY UP", Condition(this, &Self::ShowPlayerReadyUp), playerReadyUp, liftWeapon);
    State* isInningOver = AddBranchState("IS INNING OVER", Condition(this, &Self::IsInningOver), endInning, newBolt);
    State* isRoundOver = AddBranchState("IS ROUND OVER", Condition(this, &Self::IsRoundOver), endRound, newInning);
    State* isGameOver = AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), endGame, newRound);
    // A tie leads back to NEW GAME, which resets the scores, and not to another round; anything
    // else goes on to the final wideshot.
    State* isTie = AddBranchState("IS TIE", Condition(this, &Self::IsTie), newGame, GetFinalWideshotState());

    GetReadyUpState()->SetTransition(newGame, MINIGAME_EVENT_READY_UP_FINISHED);
    newGame->SetTransition(newRound, String());
    newRound->SetTransition(newInning, EVENT_NEW_ROUND_FINISHED);
    newInning->SetTransition(showReadyUp, EVENT_NEW_INNING_FINISHED);
    playerReadyUp->SetTransition(liftWeapon, MINIGAME_EVENT_READY_UP_FINISHED);
    liftWeapon->SetTransition(newBolt, EVENT_LIFT_WEAPON_FINISHED);
    newBolt->SetTransition(shotFired, EVENT_NEW_BOLT_FINISHED);
    shotFired->SetTransition(endBolt, EVENT_SHOT_FIRED_FINISHED);
    endBolt->SetTransition(isInningOver, EVENT_END_BOLT_FINISHED);
    endInning->SetTransition(isRoundOver, EVENT_END_INNING_FINISHED);
    endRound->SetTransition(isGameOver, String());
    endGame->SetTransition(isTie, EVENT_END_GAME_FINISHED);
}

// Runs for the first game and again after each tie. The rounds must be reset first, since the
// active player is taken from them. Difficulty 1 makes the computer aim within radiusOfTarget
// times accuracyMedium, 0.8 with the default settings.
void ArmbrustschiessenMiniGame::NewGameEnter()
{
    m_rounds.NewGame();
    SetActivePlayerIndex(m_rounds.currentPlayer);
    SetDifficulty(1);
    TurnShooting::ResetScores(*this, m_statistics, ROUNDS);
    TurnShooting::ShowPanels(m_boltCounter, m_statistics, false, false);
}

void ArmbrustschiessenMiniGame::NewRoundEnter()
{
    TurnShooting::AnnounceRound(*this, m_rounds, EVENT_NEW_ROUND_FINISHED);
}

void ArmbrustschiessenMiniGame::NewInningEnter()
{
    ShowScene(TurnShooting::PLAYER_TURN_SCENE);
    Player* current = CurrentPlayer();
    if (current != nullptr)
        current->SetActive();
    // EndInningEnter hands currentPlayer to the other side, so the shooter's index is kept
    // separately for whatever still refers to this inning.
    m_inningShooter = m_rounds.currentPlayer;
    m_inningScore = 0;
    m_boltsInInning = 0;
    if (m_boltCounter != nullptr)
        m_boltCounter->SetToolCount(BOLTS_PER_INNING);
    // Only the bolts of the previous inning go. The bullet holes are left alone here, so earlier
    // hits stay visible on the disc.
    m_bolts.clear();
    // Shown for the computer's inning; a person's inning leaves it (and a fast-forward under way) as it is:
    // the round's end hides it.
    if (TurnShooting::IsComputer(*this, m_rounds.currentPlayer))
        ShowSkipHint(true);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetVisible(true);
    }
    TurnShooting::ShowPanels(m_boltCounter, m_statistics, false, false);
    // There are two sides with indices 0 and 1, so 1 - index is the opponent.
    if (Player* other = GetPlayer(1 - m_rounds.currentPlayer))
        CrossbowPlayThen(other->GetCharacter(), "stand01", nullptr);
    if (current != nullptr)
        CrossbowPlayThen(current->GetCharacter(), "stand", nullptr);
    CrossbowPlayThen(m_thirdPersonCrossbow.get(), "stand", nullptr);
    TurnShooting::AnnounceInning(*this, m_rounds, EVENT_NEW_INNING_FINISHED);
}

void ArmbrustschiessenMiniGame::PlayerReadyUpEnter()
{
    ShowReadyUp(CurrentPlayer());
}

void ArmbrustschiessenMiniGame::LiftWeaponEnter()
{
    TurnShooting::ShowPanels(m_boltCounter, m_statistics, true, false);
    // From here until EndInningEnter, DrawOverlay draws the frame around the close-up.
    m_aiming = true;
    Player* current = CurrentPlayer();
    const bool human = current != nullptr && !current->IsComputer();
    // The scene chosen here steers the rest of the inning: FlagsFor draws the matching weapon,
    // ShotFiredEnter animates the matching models and SetUpShot launches from the matching bolt
    // matrix. Anyone but a person, including a missing player, gets the third-person scene.
    ShowScene(human ? TurnShooting::FIRST_PERSON_SCENE : TurnShooting::THIRD_PERSON_SCENE);
    Character* shooter = nullptr;
    Character* crossbow = nullptr;
    if (human)
    {
        // A player without a first-person arms model (a character whose data lacks it) lifts with the
        // main character, so that the lifting clip still raises the event that ends this state.
        shooter = current->GetArms() != nullptr ? current->GetArms() : current->GetCharacter();
        CrossbowPlayThen(shooter, "standToAimFP", nullptr);
        crossbow = m_firstPersonCrossbow.get();
    }
    else
    {
        shooter = current != nullptr ? current->GetCharacter() : nullptr;
        CrossbowPlayThen(shooter, "standToAim", nullptr);
        crossbow = m_thirdPersonCrossbow.get();
    }
    // The weapon is up when the lifting clip has played. A shooter whose model did not load has no
    // animation clock to raise that event, and the inning would wait in this state for ever: its weapon
    // is up at once.
    if (shooter != nullptr && shooter->IsLoaded())
    {
        shooter->SetAnimationEvent(EVENT_LIFT_WEAPON_FINISHED, 0.0f);
        shooter->PlayAnimationAtOffset(human ? "aimFP" : "aim", 0.0f);
    }
    else
    {
        PostEvent(EVENT_LIFT_WEAPON_FINISHED);
    }
    CrossbowPlayThen(crossbow, "standToAim", "aim");
}

// For a person this state just waits, and HandleInput ends it when the fire button is pressed. For
// the computer a timer takes that role.
void ArmbrustschiessenMiniGame::NewBoltEnter()
{
    const Player* active = GetMiniGameHost().GetActivePlayer();
    if (active != nullptr && !active->IsComputer())
        GetMiniGameHost().ShowTutorialText(0, true);
    if (!TurnShooting::IsComputer(*this, m_rounds.currentPlayer))
        return;
    float wait = FIRST_COMPUTER_SHOT_DELAY;
    // The first bolt of an inning uses the fixed delay; later ones are spread between the fastest
    // and slowest shot. With the defaults a random value of 0.5 gives 0.5 + 3.0 * 0.5 = 2.0.
    if (m_boltsInInning > 0)
        wait = m_settings->fastestAiShot + (m_settings->slowestAiShot - m_settings->fastestAiShot) * g_randomGenerator->GetFloat();
    m_timer1->Start(wait, EVENT_NEW_BOLT_FINISHED);
}

void ArmbrustschiessenMiniGame::HandleInput(float /*dt*/)
{
    const Player* current = CurrentPlayer();
    if (current == nullptr || current->IsComputer())
        return;
    InputController* input = InputController::GetInstance();
    // The state is not checked here. In the constructor only NEW BOLT has a transition on this
    // event, so that is the state in which a press fires a bolt.
    if (input != nullptr && input->GetValue(ACTION_FIRE, static_cast<std::int32_t>(current->GetController()), 0) != 0.0f)
        PostEvent(EVENT_NEW_BOLT_FINISHED);
}

void ArmbrustschiessenMiniGame::ShotFiredEnter()
{
    GetSoundManager().PlaySoundDelayed("shoot_crossbow", 0.0f, 1);
    Player* current = CurrentPlayer();
    const bool human = current != nullptr && !current->IsComputer();
    // The scene, not the kind of player, selects the models, in step with SetUpShot, which chooses
    // the launch matrix by scene too.
    if (GetCurrentSceneName() == String(TurnShooting::FIRST_PERSON_SCENE))
    {
        if (current != nullptr)
            CrossbowPlayThen(current->GetArms(), "fireFP", "aimFP");
        CrossbowPlayThen(m_firstPersonCrossbow.get(), "fire", "aim");
    }
    else
    {
        if (current != nullptr)
            CrossbowPlayThen(current->GetCharacter(), "fire", "aim");
        CrossbowPlayThen(m_thirdPersonCrossbow.get(), "fire", "aim");
    }
    if (m_boltCounter != nullptr)
        m_boltCounter->SetToolCount(BOLTS_PER_INNING - 1 - m_boltsInInning);
    SetUpShot();
    // The statistic counts only bolts shot by a person on side 0; the second side and the computer
    // never add to it.
    if (human && m_rounds.currentPlayer == 0)
        AddToStatistic(STATISTIC_BOLTS, 1);
}

// Fixes the target of the shot at the moment of firing. Later movement of the cursor or the sway
// no longer changes it; only StepBolt may correct it on arrival.
void ArmbrustschiessenMiniGame::SetUpShot()
{
    // Phase 0 starts the kick. AdvanceKickback carries it on and ends it as NO_KICKBACK once it
    // passes 1.
    m_kickbackPhase = 0.0f;
    if (TurnShooting::IsComputer(*this, m_rounds.currentPlayer))
    {
        const float r1 = g_randomGenerator->GetFloatSigned();
        const float r2 = g_randomGenerator->GetFloatSigned();
        m_hitPoint = ArmbrustschiessenShooting::ComputerHitPoint(*m_settings, GetDifficulty(), r1, r2);
    }
    else
    {
        // The old hit point goes in as the fallback: if the aiming ray does not meet the disc
        // plane, the bolt heads for the previous one.
        m_hitPoint = ArmbrustschiessenShooting::HumanHitPoint(*m_settings, m_eyePosition, m_aimPoint, m_hitPoint);
    }
    const bool thirdPerson = GetCurrentSceneName() == String(TurnShooting::THIRD_PERSON_SCENE);
    // The new bolt must be the last in the list, because ShotFiredUpdate steps the last one and
    // ScoreBolt removes the last one on a miss.
    m_bolts.push_back(ArmbrustschiessenShooting::LaunchBolt(thirdPerson ? m_thirdPersonBolt : m_firstPersonBolt));
}

void ArmbrustschiessenMiniGame::ShotFiredUpdate(float dt)
{
    WeaponUpdate(dt);
    if (m_bolts.empty())
        return;
    // Only the newest bolt flies; those before it stay where they stopped, stuck in the disc.
    // StepBolt receives m_hitPoint itself and may move it on arrival, so the score in END BOLT
    // follows the real flight and not the aim.
    if (ArmbrustschiessenShooting::StepBolt(m_bolts.back(), m_hitPoint, m_settings->GetDiscNormal(),
                                            m_settings->GetDiscPlaneDistance(), dt))
        PostEvent(EVENT_SHOT_FIRED_FINISHED);
}

std::int32_t ArmbrustschiessenMiniGame::ScoreBolt()
{
    const std::int32_t points = ArmbrustschiessenShooting::ScoreHit(*m_settings, m_hitPoint);
    // A shot worth nothing leaves no trace: its bolt disappears and no hole is added. A scoring
    // bolt stays in the list, and its hit point becomes a bullet hole.
    if (points == 0)
    {
        if (!m_bolts.empty())
            m_bolts.pop_back();
        return 0;
    }
    GetSoundManager().PlaySoundDelayed("hit_target", 0.0f, 1);
    if (points == 10)
        GetSoundManager().PlaySoundDelayed("bullseye", 0.0f, 1);
    m_bulletHoles.push_back(m_hitPoint);
    return points;
}

// Scores the bolt that has just arrived and decides how long to stay. It depends on currentPlayer
// still being the shooter, which holds because the sides change only in EndInningEnter.
void ArmbrustschiessenMiniGame::EndBoltEnter()
{
    const std::int32_t points = ScoreBolt();
    m_lastPoints = points;
    if (m_scoreNumber != nullptr)
    {
        m_scoreNumber->SetNumberInt(points);
        m_scoreNumber->FadeIn();
    }
    // When this runs out, the timer's callback, FadeOutScoreNumber, takes the number off the
    // screen. The state does not wait for it unless this was the inning's last bolt.
    m_timer2->Start(SCORE_DISPLAY_TIME, String());
    if (Audience* audience = GetAudience())
    {
        if (points == 0)
            audience->PlaySound("disappointed_outside", kCrossbowMissCrowdTime);
        if (points == 10)
        {
            audience->PlaySound("ahh", 0.0f);
            audience->PlaySound("clap_med_outside", kCrossbowBullseyeCrowdTime);
        }
    }
    // The inning total has to grow before ShowShooterScore is called, which shows it for the round
    // numbered by roundsPlayed, a count that EndRoundEnter raises only later.
    m_inningScore += points;
    Player* shooter = CurrentPlayer();
    if (shooter != nullptr)
    {
        shooter->SetPoints(shooter->GetPoints() + points);
        TurnShooting::ShowShooterScore(*this, m_statistics, m_rounds.currentPlayer, m_rounds.roundsPlayed, m_inningScore);
    }
    if (points == 10)
        PlayVoiceOver(VoiceOverId::ID_10POINTS, m_rounds.currentPlayer, true);
    else if (points == 0)
        PlayVoiceOver(VoiceOverId::ID_0POINTS, m_rounds.currentPlayer, true);
    // Counted before the test below and before IS INNING OVER reads it. Otherwise the inning would
    // run one bolt too long.
    ++m_boltsInInning;
    if (m_boltsInInning < BOLTS_PER_INNING)
    {
        // With bolts left the game moves on at once, and the score number fades while the next
        // bolt is already waiting.
        PostEvent(EVENT_END_BOLT_FINISHED);
        return;
    }
    GetMiniGameHost().HideTutorial();
    // After the last bolt the state holds for the display time, so that the score can be read
    // before the scene changes to the shooter's reaction.
    m_timer1->Start(SCORE_DISPLAY_TIME, EVENT_END_BOLT_FINISHED);
}

void ArmbrustschiessenMiniGame::FadeOutScoreNumber(const String& /*name*/)
{
    if (m_scoreNumber != nullptr)
        m_scoreNumber->FadeOut();
}

// Shows the shooter's reaction and then hands over to the other side. The order matters: clips,
// voice line and early decision all belong to the side that has just shot, so currentPlayer
// changes last.
void ArmbrustschiessenMiniGame::EndInningEnter()
{
    ShowScene(TurnShooting::PLAYER_REACTION_SCENE);
    GetMiniGameHost().ClearActivePlayer();
    Player* shooter = GetPlayer(m_inningShooter);
    const InningResult result = ResultFor(m_inningScore);
    CrossbowPlayThen(shooter != nullptr ? shooter->GetCharacter() : nullptr, result.clip, result.hold);
    // The crossbow plays clips of the same names as the character, so that the two move together.
    CrossbowPlayThen(m_thirdPersonCrossbow.get(), result.clip, result.hold);
    PlayVoiceOver(result.line, m_inningShooter);
    if (Audience* audience = GetAudience())
        audience->PlaySound(result.crowd, 0.0f);
    TurnShooting::ShowPanels(m_boltCounter, m_statistics, false, true);
    // Cleared before currentPlayer changes, since ActiveViewport follows that index and the frame
    // would otherwise jump to the other side of the screen.
    m_aiming = false;
    if (!IsTryout())
        CheckEarlyDecision();
    TurnShooting::QueueEvent(*this, EVENT_END_INNING_FINISHED);
    m_rounds.currentPlayer = 1 - m_rounds.currentPlayer;
    SetActivePlayerIndex(m_rounds.currentPlayer);
}

// Both limits are checked from below: 20 is still bad, 21 to 39 is mediocre and 40 is already
// good. The result bundles the clip, the pose held after it, the voice line and the crowd sound.
ArmbrustschiessenMiniGame::InningResult ArmbrustschiessenMiniGame::ResultFor(std::int32_t inningScore)
{
    if (inningScore <= kCrossbowBadInning)
        return InningResult{"defeat", "defeatIdle", VoiceOverId::ID_RESULT_BAD, "clap_small_outside"};
    if (inningScore < kCrossbowGoodInning)
        return InningResult{"aimToStand", "stand", VoiceOverId::ID_RESULT_MEDIOCRE, "clap_med_outside"};
    return InningResult{"success", "successIdle", VoiceOverId::ID_RESULT_GOOD, "clap_med_outside"};
}

// Ends the contest early once a side cannot catch up even with full innings. It stops at the first
// such side, so at most one announcement is made.
void ArmbrustschiessenMiniGame::CheckEarlyDecision()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        // Counts the full rounds after the running one, as roundsPlayed does not yet include it.
        // If the starting player has just shot, the other side also has its inning of this round
        // to come, hence the extra one.
        std::int32_t innings = ROUNDS - 1 - m_rounds.roundsPlayed;
        if (m_rounds.currentPlayer == m_rounds.startingPlayer && index != m_rounds.currentPlayer)
            ++innings;
        const Player* side = GetPlayer(index);
        const Player* other = GetPlayer(1 - index);
        // A side with no innings left is skipped, so the last inning never triggers this
        // announcement and the normal end of the game settles the result.
        if (innings <= 0 || side == nullptr || other == nullptr)
            continue;
        // With two innings left, 60 points can become at most 160: against 165 the game is
        // decided, against 160 it is not, because a tie is still possible.
        if (side->GetPoints() + kCrossbowInningMaximum * innings < other->GetPoints())
        {
            m_rounds.decided = true;
            PlayVoiceOver(VoiceOverId::ID_PCANTWINGAME, index);
            return;
        }
    }
}

void ArmbrustschiessenMiniGame::EndRoundEnter()
{
    ShowSkipHint(false);
    // Raised on entry, so the IS GAME OVER branch that follows already counts the round just
    // finished.
    ++m_rounds.roundsPlayed;
}

void ArmbrustschiessenMiniGame::EndGameEnter()
{
    TurnShooting::ShowPanels(m_boltCounter, m_statistics, false, false);
    // The tie is tested here for the announcement and again by the IS TIE branch after this state,
    // so the points must not change in between, or the announcement and the path taken would
    // disagree.
    if (FinishOrAnnounceTie(IsTie(), EVENT_END_GAME_FINISHED, m_rounds.currentPlayer))
        m_rounds.tieBreak = true;
}

bool ArmbrustschiessenMiniGame::IsInningOver()
{
    // Equality is enough: the count starts at 0, grows by one per bolt and is tested after each
    // one, so it cannot step over the limit.
    return m_boltsInInning == BOLTS_PER_INNING;
}

bool ArmbrustschiessenMiniGame::IsClearLead() const
{
    // A lead alone is not enough; side 0 must also reach CLEAR_LEAD_SCORE. Its points are read
    // only after the lead test has passed.
    return FirstLeadsBy(0) && GetPlayer(0)->GetPoints() >= CLEAR_LEAD_SCORE;
}
