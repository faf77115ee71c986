// The tire-rolling game's tires: its states from the next tire through the aim, the throw and the follow
// to the reaction and the decision.
#include "minigames/action/autoreifen/AutoreifenMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/gestures/StrengthGesture.h"
#include "minigames/action/autoreifen/AutoreifenMiniGameInfo.h"
#include "minigames/action/autoreifen/Tire.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/hud/HudAngle.h"
#include "ui/hud/HudAutoreifen.h"
#include "ui/hud/HudPercent.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <cmath>

// Runs one tire at a time through an event-driven state machine: a state's enter method sets up
// its scene and usually starts the state timer, whose event leads to the next state. A human turn
// passes through aiming and the power bar, a computer turn through a short wait, and both meet in
// OnEnterRolling, which turns aim and power into a velocity, an acceleration and a spin in
// m_motion. While the tire is followed, CheckTire sorts its position into an outcome and EndRoll
// schedules the reaction. The reaction books the point, and IsGameOver then ends the game or
// starts the other player's tire. m_power, m_lateralOffset, m_motion and m_passed carry the throw
// between states, so the order of the states matters.
const String AutoreifenMiniGame::EVENT_NEXT_TIRE_VO_FINISHED("AUTOREIFEN_EVENT_NEXT_TIRE_VO_FINISHED");
const String AutoreifenMiniGame::EVENT_DIRECTION_CHOSEN("AUTOREIFEN_EVENT_DIRECTION_CHOSEN");
const String AutoreifenMiniGame::EVENT_POWERBAR_BUTTON_RELEASED("AUTOREIFEN_EVENT_POWERBAR_BUTTON_RELEASED");
const String AutoreifenMiniGame::EVENT_AI_ROLLING_TIMER("AUTOREIFEN_EVENT_AI_ROLLING_TIMER");
const String AutoreifenMiniGame::EVENT_ROLLING("AUTOREIFEN_EVENT_ROLLING");
const String AutoreifenMiniGame::EVENT_TIRE_PASSED("AUTOREIFEN_EVENT_TIRE_PASSED");
const String AutoreifenMiniGame::EVENT_TIRE_MISSED("AUTOREIFEN_EVENT_TIRE_MISSED");
const String AutoreifenMiniGame::EVENT_REACTION_FINISHED("AUTOREIFEN_EVENT_REACTION_FINISHED");

namespace
{
namespace TireRules = AutoreifenRules;

constexpr const char* kTireSceneCenter = "SCENE_CENTER";
constexpr const char* kTireSceneAiming = "SCENE_AIMING";
constexpr const char* kTireSceneFollowing = "SCENE_FOLLOWING_TIRE";
constexpr const char* kTireScenePlayerReaction = "SCENE_PLAYER_REACTION";
constexpr const char* kTireSceneTamoReaction = "SCENE_TAMO_REACTION";
constexpr const char* kTireMusic = "tension_02";
// Both accelerations point along negative x, against the roll toward the boxes. Over the first
// four seconds a strong throw loses about 3.0 of its speed and a light one about 4.4; a good throw
// gets no acceleration and keeps its launch speed.
constexpr float kTireStrongAcceleration = -0.75f;
constexpr float kTireLightAcceleration = -1.1f;
// The share of the computer's failed throws that are too weak; the others are too strong.
constexpr float kTireLightChance = 0.3f;
constexpr float kTireFollowShift = 8.45f;
constexpr float kTireFollowClock = 4.0f;
constexpr float kTireReactionSeconds = 5.0f;
constexpr float kTirePassCheer = 0.7f;
constexpr float kTirePassCheerSeconds = 5.0f;

float TireSign(float value)
{
    return value < 0.0f ? -1.0f : (value > 0.0f ? 1.0f : 0.0f);
}
} // namespace

// Each event-driven state takes its enter, update and exit callbacks in that order, an empty
// callback standing for none. The branch states have no callbacks of their own: they ask their
// condition and go on to the first state given when it holds, else to the second.
AutoreifenMiniGame::AutoreifenMiniGame()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = AutoreifenMiniGame;
    m_defaultSettings = std::make_unique<AutoreifenMiniGameInfo>();
    // m_settings does not own what it points to, so m_defaultSettings has to stay alive for as
    // long as the pointer refers to it.
    m_settings = m_defaultSettings.get();
    m_lookAt.SetEye(Vector3(0.0f, 0.0f, 0.0f));

    State* nextTire = AddEventDrivenState("NEXT TIRE", Enter(this, &Self::OnEnterNextTire), Update(), Enter());
    State* playerAiming = AddEventDrivenState("PLAYER AIMING", Enter(this, &Self::OnEnterPlayerAiming),
                                              Update(this, &Self::UpdatePlayerAiming), Enter(this, &Self::OnExitPlayerAiming));
    State* powerBar = AddEventDrivenState("LOADING POWERBAR", Enter(this, &Self::OnEnterPowerPhase),
                                          Update(this, &Self::UpdatePowerPhase), Enter(this, &Self::OnExitPowerPhase));
    State* tamoAiming = AddEventDrivenState("TAMO AIMING", Enter(this, &Self::OnEnterTamoAiming), Update(), Enter());
    State* rolling = AddEventDrivenState("ROLLING", Enter(this, &Self::OnEnterRolling), Update(), Enter());
    State* following = AddEventDrivenState("FOLLOWING TIRE", Enter(this, &Self::OnEnterFollowing),
                                           Update(this, &Self::UpdateFollowing), Enter(this, &Self::OnExitFollowing));
    State* reaction = AddEventDrivenState("PLAYER REACTION", Enter(this, &Self::OnEnterReaction), Update(),
                                          Enter(this, &Self::OnExitReaction));
    using Condition = BranchState::Condition;
    State* isAiTurn = AddBranchState("IS AI TURN", Condition(this, &Self::IsAiTurn), tamoAiming, playerAiming);
    State* isGameOver = AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), nextTire);

    GetReadyUpState()->SetTransition(nextTire, MINIGAME_EVENT_READY_UP_FINISHED);
    nextTire->SetTransition(isAiTurn, EVENT_NEXT_TIRE_VO_FINISHED);
    playerAiming->SetTransition(powerBar, EVENT_DIRECTION_CHOSEN);
    powerBar->SetTransition(rolling, EVENT_POWERBAR_BUTTON_RELEASED);
    // The computer goes straight from its wait to the roll, without the power bar, because
    // ChooseComputerThrow draws its power on entry to ROLLING.
    tamoAiming->SetTransition(rolling, EVENT_AI_ROLLING_TIMER);
    rolling->SetTransition(following, EVENT_ROLLING);
    // A pass and a miss lead to the same state. The reaction tells them apart by m_passed, not by
    // the event, so that flag must be set before the event arrives.
    following->SetTransition(reaction, EVENT_TIRE_PASSED);
    following->SetTransition(reaction, EVENT_TIRE_MISSED);
    reaction->SetTransition(isGameOver, EVENT_REACTION_FINISHED);
}

bool AutoreifenMiniGame::IsAiTurn()
{
    return m_rollingPlayer != nullptr && m_rollingPlayer->IsComputer();
}

// Hands the turn to the other player and clears what the last throw left behind. m_passed matters
// most here: CheckTire sets it on a pass but does not clear it on a miss, so a stale true would
// give the next tire a point.
void AutoreifenMiniGame::OnEnterNextTire()
{
    // Where no opponent comes back, player 0 rolls.
    m_rollingPlayer = GetMiniGameHost().GetOpponent(m_rollingPlayer);
    if (m_rollingPlayer == nullptr)
        m_rollingPlayer = GetPlayer(0);
    SetActivePlayerIndex(IsSecondPlayer(m_rollingPlayer) ? 1 : 0);
    m_tireMoving = false;
    ShowScene(kTireSceneCenter, true);
    GetMiniGameHost().ClearActivePlayer();
    ShowPanels(false);
    ShowHuds(false, false, false);
    if (m_powerHud != nullptr)
        m_powerHud->SetPercent(0.0f);
    m_power = 0.0f;
    m_passed = false;
    // The indicator starts at a random place, so its position at a given time differs from tire to
    // tire. The direction is set again as well, since the last sweep may have ended moving down.
    m_aimValue = g_randomGenerator->GetFloat();
    m_aimDirection = 1.0f;
    m_rollingPlayer->SetActive();
    if (Character* model = ShownModel(m_rollingPlayer))
    {
        model->StartTransition("idle_to_stand");
        model->Update(1.0f);
    }
    if (m_tire != nullptr)
        m_tire->SetVisible(true);
    if (m_tireCount == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic(kTireMusic, true);
    }
    // Counted on entry, so during a tire m_tireCount includes it: the first tire is 1, and the
    // music test above has to come before this line.
    ++m_tireCount;
    if (m_tireCount > 10 && m_tireCount % 2 != 0)
        ShowTieBreaker();
    // Refills both players for a tie-break pair. Tire 11 finds its roller at 0 and sets both to 1;
    // tire 12 finds the other player still at 1 and leaves the counts alone; tire 13 refills
    // again. After an even tire both stand at 0, so IsDecided ends the game on a lead of one.
    if (m_tiresLeft[RollingIndex()] <= 0)
    {
        m_tiresLeft[0] = 1;
        m_tiresLeft[1] = 1;
    }
    GetStateTimer()->Start(1.0f, EVENT_NEXT_TIRE_VO_FINISHED);
}

void AutoreifenMiniGame::OnEnterPlayerAiming()
{
    // The start for the distance statistic. It is taken on human turns only, which are also the
    // only ones OnEnterReaction counts.
    m_aimStart = m_motion.position;
    m_tireMoving = false;
    m_aiming = true;
    ShowScene(kTireSceneAiming, true);
    ShowPanels(true);
    ShowHuds(true, false, false);
    if (m_angleHud != nullptr)
        m_angleHud->SetAngle(m_aimValue);
    PlayOnShownModel(m_rollingPlayer, "stand_to_aim");
    if (m_tire != nullptr)
    {
        m_tire->StartTransition("stand_to_aim");
        m_tire->SetVisible(true);
    }
    GetMiniGameHost().ShowTutorialText(0, false);
}

void AutoreifenMiniGame::UpdatePlayerAiming(float dt)
{
    if (!m_aiming)
        return;
    // With speed 1 and a step of 0.05, an aim of 0.98 moving up reaches 1.03, is reflected to 0.97
    // and moves down from there.
    TireRules::SweepAim(m_aimValue, m_aimDirection, m_settings->directionHudSpeed[GetDifficulty()], dt);
    if (m_angleHud != nullptr)
        m_angleHud->SetAngle(m_aimValue);
}

// Stops the sweep, so m_aimValue keeps the chosen value until OnEnterRolling turns it into an
// offset.
void AutoreifenMiniGame::OnExitPlayerAiming()
{
    m_aiming = false;
}

void AutoreifenMiniGame::OnEnterTamoAiming()
{
    m_tireMoving = false;
    ShowScene(kTireSceneAiming, true);
    ShowSkipHint(true);
    ShowPanels(true);
    ShowHuds(false, false, false);
    PlayOnShownModel(m_rollingPlayer, "stand_to_aim");
    if (m_tire != nullptr)
    {
        m_tire->StartTransition("stand_to_aim");
        m_tire->SetVisible(true);
    }
    // The random part keeps the computer's wait from being the same each time; a draw of 0.5 makes
    // it 2 seconds.
    GetStateTimer()->Start(1.5f + g_randomGenerator->GetFloat(), EVENT_AI_ROLLING_TIMER);
}

void AutoreifenMiniGame::OnEnterPowerPhase()
{
    // Without a gesture for the rolling player the power stays at this 0, which gives the minimum
    // launch speed and, with a first marker above 0, a light throw.
    m_power = 0.0f;
    ShowPanels(true);
    ShowHuds(false, false, true);
    m_powerPhase = true;
    if (m_tire != nullptr)
        m_tire->SetVisible(true);
    GetMiniGameHost().ShowTutorialText(1, false);
}

void AutoreifenMiniGame::UpdatePowerPhase(float /*dt*/)
{
    // Read anew on each update, so the last value before the state is left is the power of the
    // throw.
    if (const StrengthGesture* gesture = m_gestures[RollingIndex()].get())
        m_power = gesture->GetValue();
    if (m_powerHud != nullptr)
        m_powerHud->SetPercent(m_power);
}

void AutoreifenMiniGame::OnExitPowerPhase()
{
    m_powerPhase = false;
    GetMiniGameHost().HideTutorial();
}

void AutoreifenMiniGame::ChooseComputerThrow(const TireRules::Gap& gap)
{
    const std::int32_t difficulty = GetDifficulty();
    const float first = m_settings->firstMarkerPosition[difficulty];
    const float second = m_settings->secondMarkerPosition[difficulty];
    if (g_randomGenerator->GetFloat() < m_settings->aiChanceToHit[difficulty] / 100.0f)
    {
        m_power = first + (second - first) * g_randomGenerator->GetFloat();
        // Within A on either side of the target point, the range in which the tire passes cleanly.
        m_lateralOffset = g_randomGenerator->GetFloatSigned() * gap.a;
        return;
    }
    if (g_randomGenerator->GetFloat() < kTireLightChance)
        m_power = first * g_randomGenerator->GetFloat();
    else
        m_power = 1.0f - g_randomGenerator->GetFloat() * (1.0f - second);
    const float side = TireSign(g_randomGenerator->GetFloatSigned());
    // Between B, where the tire begins to touch a box, and C, the outer edge of the boxes, on the
    // side drawn above.
    m_lateralOffset = side * (gap.b + g_randomGenerator->GetFloat() * (gap.c - gap.b));
}

void AutoreifenMiniGame::OnEnterRolling()
{
    ShowPanels(true);
    ShowHuds(false, false, false);
    // Taken off before the result is known: WriteTireHud derives its index from the lowered count,
    // and IsDecided needs the tires still to come.
    --m_tiresLeft[RollingIndex()];
    const TireRules::Gap gap = GetGap();
    // The computer sets both m_power and m_lateralOffset here. A human's power already comes from
    // the power phase, so only the offset is worked out: with a cone from 0.335 to 0.665, an aim
    // of 0.4175 lies halfway to the edge and gives half of A.
    if (IsAiTurn())
        ChooseComputerThrow(gap);
    else
        m_lateralOffset = TireRules::OffsetOfAim(m_aimValue, m_coneMinimum, m_coneMaximum, gap);
    const std::int32_t difficulty = GetDifficulty();
    const float second = m_settings->secondMarkerPosition[difficulty];
    // Must follow the choice above, as it uses both the power and the offset. At the default
    // speeds of 10 and 40, a power of 0.55 launches at 26.5.
    m_motion.velocity = TireRules::LaunchVelocity(m_motion.position, m_targetPoint, m_lateralOffset, m_settings->GetLaunchSpeed(m_power));
    m_motion.acceleration = Vector3(0.0f, 0.0f, 0.0f);
    m_motion.spin = 0.0f;
    if (m_tire != nullptr)
        m_tire->SetSpeed(std::min(m_motion.velocity.Length(), 1.0f));
    float stability = 0.0f;
    float delay = 0.65f;
    const char* transition = "aim_to_rollMedium";
    const TireRules::ThrowKind kind = TireRules::KindOfThrow(m_power, m_settings->firstMarkerPosition[difficulty], second);
    // The throw the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("tire throw %d aim %.3f power %.3f offset %.3f %s", RollingIndex(), static_cast<double>(m_aimValue),
                       static_cast<double>(m_power), static_cast<double>(m_lateralOffset),
                       kind == TireRules::ThrowKind::Strong ? "strong" : (kind == TireRules::ThrowKind::Light ? "light" : "good"));
    switch (kind)
    {
    case TireRules::ThrowKind::Strong:
        // StepTire turns velocity and acceleration by this rate, so a strong throw curves to a
        // random side. At the default 0.05 the turn over four seconds is 0.2 radians, about 11
        // degrees.
        m_motion.spin = m_settings->angularVelocity * (g_randomGenerator->GetFloatSigned() >= 0.0f ? 1.0f : -1.0f);
        m_motion.acceleration = Vector3(kTireStrongAcceleration, 0.0f, 0.0f);
        transition = "aim_to_rollStrong";
        // The further past the second marker, the higher the value: power 0.85 with the marker at
        // 0.7 gives 0.15 / 0.3 + 0.1 = 0.6.
        stability = TireRules::StrongStability(m_power, second);
        delay = 0.75f;
        break;
    case TireRules::ThrowKind::Light:
        m_motion.acceleration = Vector3(kTireLightAcceleration, 0.0f, 0.0f);
        transition = "aim_to_rollLight";
        break;
    case TireRules::ThrowKind::Good:
        break;
    }
    if (Character* model = ShownModel(m_rollingPlayer))
        model->PlayTransition(transition, "aim");
    if (m_tire != nullptr)
    {
        m_tire->PlayTransition(transition, "Aim");
        m_tire->SetStability(stability);
        m_tire->SetVisible(true);
    }
    // The throw animation plays during this delay. The velocity is already set, but m_tireMoving
    // stays false until OnEnterFollowing.
    GetStateTimer()->Start(delay, EVENT_ROLLING);
}

void AutoreifenMiniGame::OnEnterFollowing()
{
    if (IsFirstPersonView())
        m_headTracking = true;
    m_rollingSound = GetSoundManager().PlaySoundDelayed("tire_roll_loop", 0.0f, 0);
    m_tireMoving = true;
    ShowScene(kTireSceneFollowing, true);
    ShowPanels(false);
    ShowHuds(false, false, false);
    if (m_tire != nullptr)
        m_tire->SetVisible(true);
    // Moves the tire ahead along x before it is followed. The launch direction was worked out from
    // the position before this shift, so shifting earlier would change the angle at which the
    // offset is met. m_aimStart is not shifted, so the distance statistic includes these 8.45
    // units.
    m_motion.position.x += kTireFollowShift;
    if (m_tire != nullptr)
        m_tire->ForceState("Roll");
    m_commented = false;
    // Used as a clock that others poll: until it runs out, CheckTire tests nothing and
    // UpdateFollowing holds back the spoken comment. A draw of 0.5 makes it 4.5 seconds.
    GetStateTimer()->Start(kTireFollowClock + g_randomGenerator->GetFloat(), String());
}

void AutoreifenMiniGame::UpdateFollowing(float /*dt*/)
{
    // Speaks once per tire, when the opening clock has run out; m_commented blocks a repeat until
    // the next follow begins.
    if (!GetStateTimer()->IsRunning() && !m_commented)
    {
        const std::int32_t difficulty = GetDifficulty();
        VoiceOverId line = VoiceOverId::ID_COMMG;
        // Power is judged before direction, with the same limits as KindOfThrow, so a throw that
        // is both too strong and off aim gets the line for strength. The direction counts as off
        // once the offset leaves the clean range A.
        if (m_power > m_settings->secondMarkerPosition[difficulty])
            line = VoiceOverId::ID_COMMST;
        else if (m_power < m_settings->firstMarkerPosition[difficulty])
            line = VoiceOverId::ID_COMMW;
        else if (std::fabs(m_lateralOffset) > GetGap().a)
            line = VoiceOverId::ID_COMMDIR;
        PlayVoiceOver(line, RollingIndex(), true);
        m_commented = true;
    }
    if (m_headTracking || m_camera == nullptr || m_tire == nullptr)
        return;
    // The eye is the camera's own position, so the camera turns after the tire without moving.
    // With head tracking on, the return above leaves the camera untouched.
    m_lookAt.SetEye(m_camera->GetTransform().GetPosition());
    m_lookAt.SetTarget(m_tire->GetPosition());
    m_lookAt.Update(0.0f);
    m_camera->SetTransform(m_lookAt.GetTransform());
}

void AutoreifenMiniGame::OnExitFollowing()
{
    StopRollingSound();
    m_headTracking = false;
}

// Starts the state timer that carries the result to the reaction. While it runs, CheckTire returns
// at its first test, so a tire that has been judged is not judged again during the delay.
void AutoreifenMiniGame::EndRoll(const String& event, float delay, bool standStill)
{
    // A tire through the gap, past it or wide rolls on until the reaction takes it away; one that hit a
    // box or stopped short stands.
    if (standStill)
    {
        m_motion.velocity = Vector3(0.0f, 0.0f, 0.0f);
        m_motion.acceleration = Vector3(0.0f, 0.0f, 0.0f);
        m_motion.spin = 0.0f;
    }
    GetStateTimer()->Start(delay, event);
}

void AutoreifenMiniGame::CheckTire()
{
    // The follow's first seconds are a clock: no test runs while it runs.
    if (GetStateTimer()->IsRunning() || m_tire == nullptr)
        return;
    const float halfLength = (m_tire->GetBounds().GetMaximum().z - m_tire->GetBounds().GetMinimum().z) / 2.0f;
    // An empty, inverted box (a model that did not load) would put the tire's front behind its centre.
    Audience* audience = GetAudience();
    switch (TireRules::CheckTire(*m_settings, m_motion, std::max(halfLength, 0.0f)))
    {
    case TireRules::TireOutcome::Rolling:
        // The timer stays stopped, so the next call tests the tire again.
        return;
    case TireRules::TireOutcome::Wide:
    case TireRules::TireOutcome::Missed:
        EndRoll(EVENT_TIRE_MISSED, 0.5f, false);
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
        return;
    case TireRules::TireOutcome::HitBox:
        EndRoll(EVENT_TIRE_MISSED, 3.0f, true);
        m_tire->StartTransition("roll_to_tireTiltObstacle");
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
        // The sound is stopped here because the state lasts another 3 seconds; waiting for
        // OnExitFollowing would let a standing tire go on sounding.
        StopRollingSound();
        GetSoundManager().PlaySoundDelayed("tire_hit_wall", 0.0f, 1);
        return;
    case TireRules::TireOutcome::StoppedShort:
        EndRoll(EVENT_TIRE_MISSED, 4.0f, true);
        m_tire->StartTransition("roll_to_tireTiltPath");
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
        StopRollingSound();
        GetSoundManager().PlaySoundDelayed("tire_hit_floor", 0.5f, 1);
        return;
    case TireRules::TireOutcome::Passed:
        m_passed = true;
        EndRoll(EVENT_TIRE_PASSED, 0.25f, false);
        if (audience != nullptr)
        {
            audience->StartCheering(kTirePassCheer, kTirePassCheerSeconds);
            audience->PlaySound("clap_med", 0.0f);
        }
        return;
    }
}

// Books the result while the throw's values still stand. The point has to be added here, before
// the timer's event leads to IsGameOver, which compares the scores.
void AutoreifenMiniGame::OnEnterReaction()
{
    if (!IsAiTurn() && m_rollingPlayer != nullptr && m_rollingPlayer->IsHuman())
        AddToStatistic(STATISTIC_DISTANCE, TireRules::RollDistanceIncrease(m_aimStart.x, m_motion.position.x));
    m_tireMoving = false;
    ShowScene(IsAiTurn() ? kTireSceneTamoReaction : kTireScenePlayerReaction, true);
    GetMiniGameHost().ClearActivePlayer();
    ShowSkipHint(false);
    if (m_passed)
        m_rollingPlayer->SetPoints(m_rollingPlayer->GetPoints() + 1);
    // The tire's end on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("tire %s %d tire %u", m_passed ? "passed" : "missed", RollingIndex(), m_tireCount);
    if (!IsFirstPlayerWatching(m_rollingPlayer))
        PlayOnShownModel(m_rollingPlayer, m_passed ? "idle_to_success" : "idle_to_defeat");
    if (m_tire != nullptr)
        m_tire->StartTransition("reset");
    ShowPanels(true);
    ShowHuds(false, true, false);
    WriteTireHud();
    m_motion.velocity = Vector3(0.0f, 0.0f, 0.0f);
    m_motion.acceleration = Vector3(0.0f, 0.0f, 0.0f);
    if (m_tire != nullptr)
        m_tire->SetVisible(false);
    GetStateTimer()->Start(kTireReactionSeconds, EVENT_REACTION_FINISHED);
}

void AutoreifenMiniGame::OnExitReaction()
{
    // Both characters go back to idle, whichever of them rolled.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (const Player* player = GetPlayer(index); player != nullptr && player->GetCharacter() != nullptr)
            player->GetCharacter()->RequestStateChange("idle");
    }
}

void AutoreifenMiniGame::WriteTireHud()
{
    if (m_tireHud == nullptr)
        return;
    // Each tie-break pair starts on an odd tire with an empty display, because both of its results
    // go to index 0 and would otherwise stand beside those of earlier tires.
    if (m_tireCount > 10 && m_tireCount % 2 != 0)
        m_tireHud->ClearValues();
    // A roller with 3 tires left after this throw writes to index 1. The lower bound of 0 matters
    // because a negative index would become a huge number in the unsigned cast.
    const auto index = static_cast<std::uint32_t>(std::max(TireRules::HudIndexOf(m_tireCount, m_tiresLeft[RollingIndex()]), 0));
    if (RollingIndex() == 0)
        m_tireHud->SetFirstValue(index, m_passed);
    else
        m_tireHud->SetSecondValue(index, m_passed);
}

// Asked after the reaction, when score and tires left are both up to date. A lead of 3 to 0 ends a
// regular game when the trailing side has two tires left, but not when it has three. A missing
// player counts as 0 points.
bool AutoreifenMiniGame::IsGameOver()
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return TireRules::IsDecided(IsTryout(), m_tireCount, first != nullptr ? first->GetPoints() : 0,
                            second != nullptr ? second->GetPoints() : 0, m_tiresLeft[0], m_tiresLeft[1]);
}
