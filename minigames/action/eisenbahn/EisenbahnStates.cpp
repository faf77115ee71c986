// The toy-railway game's rounds and innings: its states from the new game through a ball's release, roll
// and landing to the decisions at the end of an inning, a round and the game.
#include "minigames/action/eisenbahn/EisenbahnMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/engine/SoundControl.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Quaternion.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "minigames/framework/bases/PlayerClips.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "scene/renderables/PropList.h"
#include "ui/hud/HudToolCount.h"
#include "ui/hud/HudTrains.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Each name is the key of one SetTransition call in the constructor, so a state stays current
// until its own event arrives. The events come from Enter methods, from the roll's update, from
// the character's clip in NEW BALL and from the release timer.
const String EisenbahnMiniGame::EVENT_NEW_ROUND_FINISHED("EVENT_NEW_ROUND_FINISHED");
const String EisenbahnMiniGame::EVENT_NEW_INNING_FINISHED("EVENT_NEW_INNING_FINISHED");
const String EisenbahnMiniGame::EVENT_NEW_BALL_FINISHED("EVENT_NEW_BALL_FINISHED");
const String EisenbahnMiniGame::EVENT_WAITING_FOR_RELEASE_FINISHED("EVENT_WAITING_FOR_RELEASE_FINISHED");
const String EisenbahnMiniGame::EVENT_BALL_ROLLING_FINISHED("EVENT_BALL_ROLLING_FINISHED");
const String EisenbahnMiniGame::EVENT_END_BALL_FINISHED("EVENT_END_BALL_FINISHED");
const String EisenbahnMiniGame::EVENT_END_INNING_FINISHED("EVENT_END_INNING_FINISHED");
const String EisenbahnMiniGame::EVENT_END_ROUND_FINISHED("EVENT_END_ROUND_FINISHED");
const String EisenbahnMiniGame::EVENT_END_GAME_FINISHED("EVENT_END_GAME_FINISHED");

namespace
{
namespace Rail = EisenbahnRules;

// FadeBallUpdate takes the fade from 1 to 0 at 2 per second, which lasts exactly this long; change
// one and the other has to follow, or a missed ball vanishes before it has faded or stands on
// invisible.
constexpr float kRailBallHitFloorSeconds = 0.5f;
constexpr float kRailCheerSeconds = 4.0f;
// The stronger cheer is for a player's first ball in a wagon, the one that fills it; later balls
// there only count when filled wagons are level.
constexpr float kRailFirstBallCheer = 0.75f;
constexpr float kRailFurtherBallCheer = 0.5f;
// The second point of a ball's direction lies this far behind it on the run.
constexpr float kRailDirectionStep = 0.001f;

const char* RailScene(const char* first, const char* second, std::int32_t player)
{
    return player == 0 ? first : second;
}
} // namespace

// Builds the state machine in two passes: the states first, then the transitions between them. The
// branch states take their targets as pointers, so they come after the states they choose between.
// Innings repeat within a round, rounds within a game, and a tie leads from IS TIE back to NEW
// GAME.
EisenbahnMiniGame::EisenbahnMiniGame()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = EisenbahnMiniGame;
    using Condition = BranchState::Condition;
    // m_defaultSettings owns the object and m_settings only points to it, so the Enter methods can
    // read settings without a null test from construction on.
    m_defaultSettings = std::make_unique<EisenbahnMiniGameInfo>();
    m_settings = m_defaultSettings.get();
    m_releaseTimer = CreateTimer();

    State* newGame = AddTransitionState("NEW GAME", Enter(this, &Self::NewGameEnter), Enter());
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::NewRoundEnter), Update(), Enter());
    State* newInning = AddEventDrivenState("NEW INNING", Enter(this, &Self::NewInningEnter), Update(), Enter());
    State* newBall = AddEventDrivenState("NEW BALL", Enter(this, &Self::NewBallEnter), Update(), Enter());
    State* waiting = AddEventDrivenState("WAITING FOR RELEASE", Enter(this, &Self::WaitForReleaseEnter), Update(), Enter());
    State* rolling = AddEventDrivenState("BALL ROLLING", Enter(this, &Self::ReleaseBallEnter), Update(this, &Self::RollBallUpdate), Enter());
    State* hitFloor = AddTimerState("BALL HIT FLOOR", Enter(this, &Self::BallLandedEnter), Update(this, &Self::FadeBallUpdate), Enter(),
                                    kRailBallHitFloorSeconds);
    State* endBall = AddEventDrivenState("END BALL", Enter(this, &Self::EndBallEnter), Update(), Enter());
    State* endInning = AddEventDrivenState("END INNING", Enter(this, &Self::EndInningEnter), Update(), Enter());
    State* endRound = AddEventDrivenState("END ROUND", Enter(this, &Self::EndRoundEnter), Update(), Enter());
    State* endGame = AddEventDrivenState("END GAME", Enter(this, &Self::EndGameEnter), Update(), Enter());
    // In each branch the first target is taken when the condition answers true, the second when it
    // answers false.
    State* isInningOver = AddBranchState("IS INNING OVER", Condition(this, &Self::IsInningOver), endInning, newBall);
    State* isRoundOver = AddBranchState("IS ROUND OVER", Condition(this, &Self::IsRoundOver), endRound, newInning);
    State* isGameOver = AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), endGame, newRound);
    State* isTie = AddBranchState("IS TIE", Condition(this, &Self::IsTie), newGame, GetFinalWideshotState());

    GetReadyUpState()->SetTransition(newGame, MINIGAME_EVENT_READY_UP_FINISHED);
    newGame->SetTransition(newRound, String());
    newRound->SetTransition(newInning, EVENT_NEW_ROUND_FINISHED);
    newInning->SetTransition(newBall, EVENT_NEW_INNING_FINISHED);
    newBall->SetTransition(waiting, EVENT_NEW_BALL_FINISHED);
    waiting->SetTransition(rolling, EVENT_WAITING_FOR_RELEASE_FINISHED);
    rolling->SetTransition(hitFloor, EVENT_BALL_ROLLING_FINISHED);
    hitFloor->SetTransition(endBall, String());
    endBall->SetTransition(isInningOver, EVENT_END_BALL_FINISHED);
    endInning->SetTransition(isRoundOver, EVENT_END_INNING_FINISHED);
    endRound->SetTransition(isGameOver, EVENT_END_ROUND_FINISHED);
    endGame->SetTransition(isTie, EVENT_END_GAME_FINISHED);
}

// Sends the event by way of the voice apparatus instead of posting it directly. The states that
// use it have just started a spoken line; NewInningEnter speaks too, but posts its event and so
// does not hold up the ball.
void EisenbahnMiniGame::QueueEvent(const String& event)
{
    GetVoiceApparatus().QueueEvent(event, EVENT_DELAY);
}

void EisenbahnMiniGame::ClearTrainsWidget()
{
    if (m_trainsWidget == nullptr)
        return;
    for (std::int32_t player = 0; player < 2; ++player)
    {
        for (std::uint32_t wagon = 0; wagon < static_cast<std::uint32_t>(Rail::WAGONS); ++wagon)
            m_trainsWidget->SetWagonFilled(player == 1, wagon, false);
    }
}

// WaitForReleaseEnter shows both widgets and EndBallEnter hides them, so they stay up through the
// roll and the landing. Either widget may be absent.
void EisenbahnMiniGame::ShowWidgets(bool visible)
{
    if (m_trainsWidget != nullptr)
        m_trainsWidget->SetVisible(visible);
    if (m_ballCounter != nullptr)
        m_ballCounter->SetVisible(visible);
}

// Runs for the first game and again for the replay after a tie, so everything a game counts is
// reset here. m_tieBreakerShown is left alone: EndRoundEnter hands it to the rules when the
// replay's rounds are judged.
void EisenbahnMiniGame::NewGameEnter()
{
    m_currentPlayer = g_randomGenerator->GetIndex(2);
    m_firstHalf = true;
    m_roundsPlayed = 0;
    m_winner = -1;
    m_tie = false;
    // Drawn once per game, linearly between the limits: with limits 0.04 and 0.08, a draw of 0.25
    // gives 0.05. The release delay and the landing test both work from this speed.
    m_trainSpeed = m_settings->minTrainSpeed + (m_settings->maxTrainSpeed - m_settings->minTrainSpeed) * g_randomGenerator->GetFloat();
    SetDifficulty(1);
    for (std::int32_t player = 0; player < 2; ++player)
    {
        if (Player* object = GetPlayer(player))
            object->SetPoints(0);
        std::fill(std::begin(m_wagonHits[player]), std::end(m_wagonHits[player]), 0);
    }
    ClearTrainsWidget();
    if (m_ballCounter != nullptr)
        m_ballCounter->SetToolCount(BallsPerGame());
    // The flag keeps a tie's replay from starting a second train loop over the one already
    // sounding.
    if (!m_trainRunning)
    {
        m_trainRunning = true;
        GetSoundManager().PlaySoundDelayed("train_loop", 0.0f, 0);
    }
    if (MusicManager* music = MusicManager::GetInstance())
        music->PlayMusic("tension_03", true);
    // The train the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("railway new game starter %d train speed %.4f", m_currentPlayer, static_cast<double>(m_trainSpeed));
}

// Leaves m_currentPlayer as the last inning set it. A round of two innings passes the turn twice,
// so if player 0 opened it, player 0 opens the next one as well.
void EisenbahnMiniGame::NewRoundEnter()
{
    m_firstHalf = true;
    PlayVoiceOver(m_roundsPlayed == 0 ? VoiceOverId::ID_FIRST : VoiceOverId::ID_NEXT, m_currentPlayer);
    QueueEvent(EVENT_NEW_ROUND_FINISHED);
}

void EisenbahnMiniGame::NewInningEnter()
{
    ShowScene(RailScene("SCENE_PLAYER1_TURN", "SCENE_PLAYER2_TURN", m_currentPlayer));
    ShowSkipHint(IsComputer(m_currentPlayer));
    if (Player* current = CurrentPlayerObject())
        PlayClipThen(current->GetActiveCharacter(), "preStandToReady", nullptr, true);
    // The ball in the hand is a separate object with its own clips. It gets the same clip names as
    // the character at each step, or it would not follow the hand's movement.
    PlayClipThen(m_handBalls[static_cast<std::size_t>(m_currentPlayer)].get(), "preStandToReady", nullptr, true);
    PlayIdleOn(GetPlayer(1 - m_currentPlayer));
    // The first-turn line belongs to the game's opening inning alone; the second player of round
    // one already hears the ordinary line.
    PlayVoiceOver(m_roundsPlayed == 0 && m_firstHalf ? VoiceOverId::ID_1TURN : VoiceOverId::ID_YOURTURN, m_currentPlayer);
    PostEvent(EVENT_NEW_INNING_FINISHED);
}

void EisenbahnMiniGame::NewBallEnter()
{
    Player* current = CurrentPlayerObject();
    Character* character = current != nullptr ? current->GetActiveCharacter() : nullptr;
    // The ball is ready when the character's clip has played; a character that cannot animate is ready
    // at once, since an event set on a clip that never plays never comes, and the game would wait for
    // ever.
    if (character != nullptr && character->IsLoaded() && character->IsAnimationRegistered("standToReady"))
    {
        character->PlayAnimation("standToReady", true, true);
        character->SetAnimationEvent(EVENT_NEW_BALL_FINISHED, 0.0f);
        character->PlayAnimationAtOffset("ready", 0.0f);
    }
    else
    {
        PostEvent(EVENT_NEW_BALL_FINISHED);
    }
    PlayClipThen(m_handBalls[static_cast<std::size_t>(m_currentPlayer)].get(), "standToReady", "ready", true);
}

// For a human this only shows the state of play and returns: the state then lasts until a release
// raises the event. For the computer the whole decision is made here, from aim to delay to timer.
void EisenbahnMiniGame::WaitForReleaseEnter()
{
    // One ball per player goes with each round. If BallsPerGame() is 10 and three rounds are over,
    // this shows 7, and ReleaseBallEnter lowers it to 6.
    if (m_ballCounter != nullptr)
        m_ballCounter->SetToolCount(BallsPerGame() - m_roundsPlayed);
    ShowWidgets(true);
    if (!IsComputer(m_currentPlayer))
    {
        GetMiniGameHost().ShowTutorialText(m_currentPlayer, false);
        return;
    }
    // Passing the computer's own hits lets the rules prefer wagons it has not filled yet. The
    // target is a track time of the locomotive, not of a wagon, which is why ReleaseDelay needs
    // only the train's position and speed.
    const float target = Rail::ComputerTarget(*m_settings, GetDifficulty(), m_wagonHits[m_currentPlayer], m_dropTime, *g_randomGenerator);
    const float delay = Rail::ReleaseDelay(*m_settings, m_trainPosition, m_trainSpeed, target);
    // Raises the event that leaves the waiting state, so ReleaseBallEnter need not know who
    // released the ball.
    m_releaseTimer->Start(delay, EVENT_WAITING_FOR_RELEASE_FINISHED);
    // The computer's aim the screen will show, for the headless run's transcript (Transcript.h).
    Transcript::Record("railway computer aims at %.4f, releases in %.3f s", static_cast<double>(target), static_cast<double>(delay));
}

// Decides the ball's fate at the moment of release: TestLanding fixes m_hitWagon and m_ballSpeed
// here, and the roll and landing states only play that result out. The train position must
// therefore be the one at release.
void EisenbahnMiniGame::ReleaseBallEnter()
{
    // A release by hand leaves the computer's release clock running; stopped, it cannot release a
    // second ball in the roll.
    m_releaseTimer->Stop();
    ShowScene(RailScene("SCENE_PLAYER1_DROP_BALL", "SCENE_PLAYER2_DROP_BALL", m_currentPlayer));
    if (Player* current = CurrentPlayerObject())
        PlayClipThen(current->GetActiveCharacter(), "dropBall", "stand", true);
    PlayClipThen(m_handBalls[static_cast<std::size_t>(m_currentPlayer)].get(), "dropBall", "stand", true);
    m_ballProgress = 0.0f;
    m_ballVisible = true;
    // A small random tilt, so that the balls do not all look alike: a draw of 0.5 gives about
    // 0.157 radians, or 9 degrees.
    m_ballSpin = g_randomGenerator->GetFloat() * std::numbers::pi_v<float> * 0.1f;
    m_ballFade = 1.0f;
    m_ballSpeed = m_settings->ballRollingSpeed;
    if (m_ballCounter != nullptr)
        m_ballCounter->SetToolCount(BallsPerGame() - m_roundsPlayed - 1);
    GetMiniGameHost().HideTutorial();
    GetSoundManager().PlaySoundDelayed("drop_ball", 0.0f, 1);
    // The loop's handle is kept because BallLandedEnter has to stop it when the roll ends.
    m_ballRollSound = GetSoundManager().PlaySoundDelayed("ball_roll_loop", 0.0f, 0);
    const Rail::Landing landing = Rail::TestLanding(*m_settings, m_trainPosition, m_trainSpeed, m_dropTime);
    m_hitWagon = landing.wagon;
    m_ballSpeed = landing.ballSpeed;
    // The ball's release the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("railway release %d train %.4f wagon %d", m_currentPlayer, static_cast<double>(m_trainPosition), m_hitWagon);
    // The rolling ball is placed at the run's start now: drawn before the first roll, it would otherwise
    // stand for a frame where the last ball ended.
    RollBallUpdate(0.0f);
}

// The fraction is a share of the run's length and not of the spline's parameter, so equal steps of
// progress cover equal distances and the ball does not speed up where control points lie far
// apart.
Vector3 EisenbahnMiniGame::RunPoint(float fraction) const
{
    return m_marbleRun.PointAtLengthFraction(fraction, MARBLE_RUN_SAMPLES, &CatmullRomSpline::EuclideanDistance);
}

// Advances the progress and rebuilds the ball's matrix from it alone, so no error adds up over the
// frames. m_ballSpeed is progress per second: at 0.5 the roll takes two seconds.
void EisenbahnMiniGame::RollBallUpdate(float dt)
{
    m_ballProgress = std::min(1.0f, m_ballProgress + m_ballSpeed * dt);
    float a = m_ballProgress - kRailDirectionStep;
    float b = m_ballProgress;
    // Within the first step of the run there is no point behind the ball. Both points move up to 0
    // and 0.001, which keeps d from being a zero vector without a heading.
    if (a < 0.0f)
    {
        a = 0.0f;
        b = kRailDirectionStep;
    }
    const Vector3 behind = RunPoint(a);
    const Vector3 point = RunPoint(b);
    // Points the way the ball travels. The heading below follows from its x and z: along +z it is
    // 0, along +x it is pi / 2.
    const Vector3 d = point - behind;
    // Distance rolled divided by the radius is the angle of a ball rolling without slipping: after
    // one radius of travel it has turned by one radian.
    const float roll = m_ballProgress * m_marbleRun.Length(MARBLE_RUN_SAMPLES, &CatmullRomSpline::EuclideanDistance) / BALL_RADIUS;
    // Heading about the vertical y, then the roll down the run about the ball's x, then its spin about z.
    const Quaternion rotation =
        Quaternion::FromEulerAnglesYXZ(std::numbers::pi_v<float> / 2.0f - std::atan2(d.z, d.x), roll, m_ballSpin);
    // Read from right to left: the ball is scaled, then turned, then moved to its point on the
    // run.
    m_rollingBallMatrix = Matrix4::Translation(point) * Matrix4::Rotation(rotation) *
                          Matrix4::Scaling(Vector3(BALL_SCALE, BALL_SCALE, BALL_SCALE));
    // A step with dt 0 only places the ball, as ReleaseBallEnter does, and cannot end the roll.
    if (m_ballProgress < 1.0f || dt <= 0.0f)
        return;
    // The ball must be stored in its wagon before the event goes out: the next state's
    // FadeBallUpdate enlarges m_rollingBallMatrix, and the stored copy would take on that size.
    if (m_hitWagon != -1)
        PlaceLandedBall();
    PostEvent(EVENT_BALL_ROLLING_FINISHED);
}

// Turns the rolling ball into one that belongs to the wagon. Needs a hit: with m_hitWagon at -1
// the index below would name the locomotive, which is part 0.
void EisenbahnMiniGame::PlaceLandedBall()
{
    TrainPart& wagon = m_trainParts[static_cast<std::size_t>(m_hitWagon + 1)];
    LandedBall ball;
    ball.owner = m_currentPlayer;
    // The ball's matrix relative to the wagon, so that it can be carried along as the train moves.
    // With an unturned wagon at x 10, a ball at x 10.5 is stored at 0.5.
    ball.matrix = wagon.matrix.Inverse() * m_rollingBallMatrix;
    std::vector<Vector2> others;
    // Gathered before the new ball is added, or it would be tested against itself. The second
    // component of each Vector2 holds the wagon's z.
    for (const LandedBall& other : wagon.landedBalls)
        others.emplace_back(other.matrix.GetTranslation().x, other.matrix.GetTranslation().z);
    Vector3 translation = ball.matrix.GetTranslation();
    // Only the ball's z is passed on; its x is drawn anew, and its height stays as the run left
    // it.
    const Vector2 place = Rail::PlaceLandedBall(others.data(), others.size(), translation.z, *g_randomGenerator);
    translation.x = place.x;
    translation.z = place.y;
    ball.matrix.SetTranslation(translation);
    wagon.landedBalls.push_back(ball);
}

// Books the result of the release. The hit is counted here and nowhere later, so EndBallEnter and
// the decisions after it already see this ball.
void EisenbahnMiniGame::BallLandedEnter()
{
    if (m_ballRollSound != nullptr)
        m_ballRollSound->Stop();
    m_ballRollSound = nullptr;
    Audience* audience = GetAudience();
    // The ball's landing the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("railway landed %d wagon %d", m_currentPlayer, m_hitWagon);
    // A miss returns with the ball still visible, so that FadeBallUpdate can be seen dissolving
    // it.
    if (m_hitWagon == -1)
    {
        GetSoundManager().PlaySoundDelayed("miss_target", 0.0f, 1);
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
        return;
    }
    // Counts this ball too, so 1 means that it has just filled the wagon for this player.
    const std::int32_t hits = ++m_wagonHits[m_currentPlayer][m_hitWagon];
    if (m_trainsWidget != nullptr)
        m_trainsWidget->SetWagonFilled(m_currentPlayer == 1, static_cast<std::uint32_t>(m_hitWagon), true);
    // The copy in the wagon's landedBalls takes over from the rolling ball; left visible, the
    // rolling one would swell and fade on top of it.
    m_ballVisible = false;
    GetSoundManager().PlaySoundDelayed("hit_target", 0.0f, 1);
    if (audience != nullptr)
    {
        audience->StartCheering(hits == 1 ? kRailFirstBallCheer : kRailFurtherBallCheer, kRailCheerSeconds);
        audience->PlaySound(hits == 1 ? "clap_med" : "clap_small", 0.0f);
    }
}

// Makes a missed ball swell and dissolve. The growth compounds: at 60 frames a second each frame
// enlarges it by 1.05, so it ends a little over four times as large. After a hit this runs as
// well, but on a hidden ball.
void EisenbahnMiniGame::FadeBallUpdate(float dt)
{
    const float swell = 1.0f + 3.0f * dt;
    // Scaling on the right acts in the ball's own space, so it grows about its centre and stays
    // where it landed.
    m_rollingBallMatrix = m_rollingBallMatrix * Matrix4::Scaling(Vector3(swell, swell, swell));
    m_ballFade = std::max(0.0f, m_ballFade - 2.0f * dt);
}

// Shows the player's reaction to one of three results: a wagon newly filled, another ball in a
// wagon already filled, or a miss. The last two share the defeat clip and differ only in the
// spoken line.
void EisenbahnMiniGame::EndBallEnter()
{
    ShowScene(RailScene("SCENE_PLAYER1_REACTION", "SCENE_PLAYER2_REACTION", m_currentPlayer));
    m_ballVisible = false;
    ShowWidgets(false);
    Player* current = CurrentPlayerObject();
    Character* character = current != nullptr ? current->GetActiveCharacter() : nullptr;
    const bool firstInWagon = m_hitWagon != -1 && m_wagonHits[m_currentPlayer][m_hitWagon] == 1;
    // A human in first-person view gets no defeat clip, but does get the success clip.
    if (firstInWagon)
        PlayClipThen(character, "success", "successIdle", true);
    else if (!(IsFirstPersonView() && current != nullptr && current->IsHuman()))
        PlayClipThen(character, "defeat", "defeatIdle", true);
    const bool host = IsHost(m_currentPlayer);
    // Starts from the miss line, which the two kinds of hit replace.
    VoiceOverId line = host ? VoiceOverId::ID_EISEN_SMISS : VoiceOverId::ID_EISEN_PMISS;
    if (firstInWagon)
        line = host ? VoiceOverId::ID_EISEN_SEFILL : VoiceOverId::ID_EISEN_PEFILL;
    else if (m_hitWagon != -1)
        line = host ? VoiceOverId::ID_EISEN_SFFILL : VoiceOverId::ID_EISEN_PFFILL;
    PlayVoiceOver(line, m_currentPlayer);
    QueueEvent(EVENT_END_BALL_FINISHED);
}

// An inning is a single ball, so the branch goes on to END INNING each time and does not return to
// NEW BALL.
bool EisenbahnMiniGame::IsInningOver()
{
    return true;
}

// Passes the turn by flipping m_firstHalf and the player together. IsRoundOver then reads the
// flag: after the first inning it is false and a second follows, after the second it is true again
// and the round ends.
void EisenbahnMiniGame::EndInningEnter()
{
    const std::int32_t other = 1 - m_currentPlayer;
    switch (Rail::EndInning(m_firstHalf, GetFilledWagons(m_currentPlayer), GetFilledWagons(other)))
    {
    case Rail::InningEnd::LastChance:
        PlayVoiceOver(VoiceOverId::ID_EISEN_WON1TRY, m_currentPlayer);
        QueueEvent(EVENT_END_INNING_FINISHED);
        m_firstHalf = !m_firstHalf;
        m_currentPlayer = other;
        break;
    // Neither the flag nor the player changes. In a first inning m_firstHalf therefore stays true,
    // which IsRoundOver takes as the round's end, and the second inning is skipped.
    case Rail::InningEnd::CannotWin:
        PlayVoiceOver(VoiceOverId::ID_PCANTWINGAME, other);
        QueueEvent(EVENT_END_INNING_FINISHED);
        break;
    case Rail::InningEnd::PassTurn:
        m_firstHalf = !m_firstHalf;
        m_currentPlayer = other;
        PostEvent(EVENT_END_INNING_FINISHED);
        break;
    }
    GetMiniGameHost().ClearActivePlayer();
}

// Valid only after EndInningEnter has flipped the flag or left it; during a first inning it would
// answer true as well.
bool EisenbahnMiniGame::IsRoundOver()
{
    return m_firstHalf;
}

// Judges the round from both players' wagons and balls, stores the result for IsGameOver and
// IsTie, and waits for a spoken line only if there is one.
void EisenbahnMiniGame::EndRoundEnter()
{
    ShowSkipHint(false);
    const std::int32_t filled[2] = {GetFilledWagons(0), GetFilledWagons(1)};
    const std::int32_t balls[2] = {Rail::BallsInWagons(m_wagonHits[0]), Rail::BallsInWagons(m_wagonHits[1])};
    const Rail::RoundEnd end = Rail::EndRound(filled, balls, m_tieBreakerShown, m_roundsPlayed, IsTryout());
    // A tie once found stays until NewGameEnter clears it.
    m_tie = m_tie || end.tie;
    if (end.winner != -1)
    {
        m_winner = end.winner;
        if (Player* winner = GetPlayer(end.winner))
            winner->SetPoints(1);
    }
    const bool hostWon = end.winner != -1 && IsHost(end.winner);
    switch (end.voice)
    {
    case Rail::RoundVoice::WonByWagons:
        PlayVoiceOver(hostWon ? VoiceOverId::ID_EISEN_TWONW : VoiceOverId::ID_EISEN_PWONW, end.winner);
        break;
    case Rail::RoundVoice::WonByBalls:
        PlayVoiceOver(hostWon ? VoiceOverId::ID_EISEN_TWONB : VoiceOverId::ID_EISEN_PWONB, end.winner);
        break;
    // This line goes to the loser, hence 1 - winner; the two winning lines go to the winner.
    case Rail::RoundVoice::CannotWin:
        PlayVoiceOver(VoiceOverId::ID_PCANTWINGAME, 1 - end.winner);
        break;
    case Rail::RoundVoice::None:
        break;
    }
    // The round's end on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("railway round %d filled %d %d balls %d %d winner %d%s", m_roundsPlayed + 1, filled[0], filled[1], balls[0],
                       balls[1], m_winner, m_tie ? " tie" : "");
    // Raised only after EndRound, which expects the number of rounds before this one. IsGameOver
    // then compares the new count.
    ++m_roundsPlayed;
    if (end.voice != Rail::RoundVoice::None)
        QueueEvent(EVENT_END_ROUND_FINISHED);
    else
        PostEvent(EVENT_END_ROUND_FINISHED);
}

// A tryout may end after its two rounds with neither a winner nor a tie.
bool EisenbahnMiniGame::IsGameOver()
{
    return m_winner != -1 || m_tie || (IsTryout() && m_roundsPlayed == Rail::TRYOUT_ROUNDS);
}

// The event's name is handed on here instead of being posted. When the call answers true, the flag
// it sets changes how EndRoundEnter has the replay judged.
void EisenbahnMiniGame::EndGameEnter()
{
    if (MusicManager* music = MusicManager::GetInstance())
        music->StopMusic(false);
    if (FinishOrAnnounceTie(m_tie, EVENT_END_GAME_FINISHED, m_currentPlayer))
        m_tieBreakerShown = true;
}

// True leads back to NEW GAME for a replay, false on to the final wide shot.
bool EisenbahnMiniGame::IsTie()
{
    return m_tie;
}
