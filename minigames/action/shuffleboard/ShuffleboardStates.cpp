// The shuffleboard game's innings: its states, their branches and what each does on entry and exit.
#include "minigames/action/shuffleboard/ShuffleboardMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/scenes/Scene.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPercent.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudStatistics.h"
#include "ui/hud/HudToolCount.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

// Wires the shuffleboard match as a state machine and fills in what its states do. After ready-up
// an inning begins, and its shots pass through aiming, push, disc following, rest, score, fade-out
// and reaction until the last one is played; then the inning is scored and the match ends or
// returns to ready-up. The named events carry the steps that wait for the player, the computer or
// the discs, while states such as the push and the score run on a time. The callbacks hand over
// through members such as m_physicsOn, m_zoomed and m_power, so an exit often undoes what an entry
// set.
const String ShuffleboardMiniGame::EVENT_ZOOM_ACTIVATED("SHUFFLEBOARD_EVENT_ZOOM_ACTIVATED");
const String ShuffleboardMiniGame::EVENT_ZOOM_DEACTIVATED("SHUFFLEBOARD_EVENT_ZOOM_DEACTIVATED");
const String ShuffleboardMiniGame::EVENT_POWERBAR_STARTED("SHUFFLEBOARD_EVENT_POWERBAR_STARTED");
const String ShuffleboardMiniGame::EVENT_AI_SHOT("SHUFFLEBOARD_EVENT_AI_SHOT");
const String ShuffleboardMiniGame::EVENT_SHOT("SHUFFLEBOARD_EVENT_SHOT");
const String ShuffleboardMiniGame::EVENT_PUCK_CROSSED_DEADLINE("SHUFFLEBOARD_EVENT_PUCK_CROSSED_DEADLINE");
const String ShuffleboardMiniGame::EVENT_ALL_DISCS_AT_REST("SHUFFLEBOARD_EVENT_ALL_DISCS_AT_REST");

namespace
{
constexpr const char* kShuffleMusic = "tension_02";
// The push clips run for this long before the disc moves, because its velocity is set on entering
// FOLLOW DISC.
constexpr float kShufflePushSeconds = 0.5f;
constexpr float kShuffleRestSeconds = 1.0f;
constexpr float kShuffleScoreSeconds = 2.0f;
constexpr float kShuffleFadeoutSeconds = 1.0f;
constexpr float kShuffleReactionSeconds = 3.0f;
constexpr float kShuffleCheerSeconds = 4.0f;
} // namespace

// The board is built from the default settings, so m_defaultSettings has to be declared before
// m_board in the class: members are initialised in the order of declaration, not in the order
// written here.
ShuffleboardMiniGame::ShuffleboardMiniGame()
    : m_defaultSettings(std::make_unique<ShuffleboardMiniGameInfo>()), m_board(*m_defaultSettings)
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Condition = BranchState::Condition;
    using Self = ShuffleboardMiniGame;
    m_settings = m_defaultSettings.get();
    m_sideChangeTimer = CreateTimer();
    m_sideChangeTimer->SetCallback(Timer::Callback(this, &Self::FadeOutSideChange));

    State* newInning = AddTransitionState("NEW INNING", Enter(this, &Self::NewInningEnter), Enter());
    State* newShot = AddTransitionState("NEW SHOT", Enter(this, &Self::NewShotEnter), Enter());
    State* aiming = AddEventDrivenState("AIMING", Enter(this, &Self::AimingEnter), Update(), Enter(this, &Self::AimingExit));
    State* zoom = AddEventDrivenState("ZOOM", Enter(this, &Self::ZoomEnter), Update(), Enter());
    State* powerBar = AddEventDrivenState("POWERBAR", Enter(this, &Self::PowerBarEnter), Update(this, &Self::PowerBarUpdate),
                                          Enter(this, &Self::PowerBarExit));
    State* aiAiming =
        AddEventDrivenState("AI AIMING", Enter(this, &Self::AiAimingEnter), Update(), Enter(this, &Self::AiAimingExit));
    State* pushing = AddTimerState("PUSHING", Enter(this, &Self::PushingEnter), Update(), Enter(this, &Self::PushingExit),
                                   kShufflePushSeconds);
    State* followDisc = AddEventDrivenState("FOLLOW DISC", Enter(this, &Self::FollowDiscEnter),
                                            Update(this, &Self::FollowDiscUpdate), Enter(this, &Self::FollowDiscExit));
    State* discCloseup =
        AddEventDrivenState("DISC CLOSEUP", Enter(this, &Self::DiscCloseupEnter), Update(), Enter(this, &Self::DiscCloseupExit));
    State* discsAtRest = AddTimerState("DISCS AT REST", Enter(), Update(), Enter(), kShuffleRestSeconds);
    State* score = AddTimerState("SCORE", Enter(this, &Self::ScoreEnter), Update(), Enter(), kShuffleScoreSeconds);
    State* fadeout =
        AddTimerState("FADEOUT", Enter(this, &Self::FadeoutEnter), Update(), Enter(this, &Self::FadeoutExit), kShuffleFadeoutSeconds);
    State* reaction = AddTimerState("PLAYER REACTION", Enter(this, &Self::PlayerReactionEnter), Update(),
                                    Enter(this, &Self::ReactionExit), kShuffleReactionSeconds);
    State* inningScore =
        AddTransitionState("INNING SCORE", Enter(this, &Self::InningScoreEnter), Enter(this, &Self::ReactionExit));
    // A branch takes its targets when it is created, the one for a true answer first, so the
    // states it names have to exist before this point.
    State* isAi = AddBranchState("IS AI", Condition(this, &Self::IsAi), aiAiming, aiming);
    State* wasFinalRound = AddBranchState("WAS FINAL ROUND", Condition(this, &Self::WasFinalRound), inningScore, newShot);
    State* isGameOver =
        AddBranchState("IS GAME OVER", Condition(this, &Self::IsGameOver), GetFinalWideshotState(), GetReadyUpState());

    GetReadyUpState()->SetTransition(newInning, MINIGAME_EVENT_READY_UP_FINISHED);
    newInning->SetTransition(newShot, String());
    newShot->SetTransition(isAi, String());
    aiming->SetTransition(zoom, EVENT_ZOOM_ACTIVATED);
    aiming->SetTransition(powerBar, EVENT_POWERBAR_STARTED);
    // Zooming out leads to AIMING even when the zoom began at the power bar, so the player has to
    // start the bar again, from zero.
    zoom->SetTransition(aiming, EVENT_ZOOM_DEACTIVATED);
    powerBar->SetTransition(zoom, EVENT_ZOOM_ACTIVATED);
    powerBar->SetTransition(pushing, EVENT_SHOT);
    aiAiming->SetTransition(pushing, EVENT_AI_SHOT);
    pushing->SetTransition(followDisc, String());
    // A disc that stops short goes straight to rest, while one that passes the dead line gets the
    // close-up first. Both ways meet again in DISCS AT REST.
    followDisc->SetTransition(discsAtRest, EVENT_ALL_DISCS_AT_REST);
    followDisc->SetTransition(discCloseup, EVENT_PUCK_CROSSED_DEADLINE);
    discCloseup->SetTransition(discsAtRest, EVENT_ALL_DISCS_AT_REST);
    discsAtRest->SetTransition(score, String());
    score->SetTransition(fadeout, String());
    fadeout->SetTransition(reaction, String());
    reaction->SetTransition(wasFinalRound, String());
    inningScore->SetTransition(isGameOver, String());
}

bool ShuffleboardMiniGame::IsAi()
{
    return IsComputer(m_currentPlayer);
}

// The counter is zero-based: with 8 shots in an inning this is true at 7.
bool ShuffleboardMiniGame::WasFinalRound()
{
    return m_shotCounter == SHOTS_PER_INNING - 1;
}

// A tryout ends after its first inning. Otherwise the match ends once the regular innings are
// played and the points differ; a tie answers false, which leads through ready-up to a further
// inning.
bool ShuffleboardMiniGame::IsGameOver()
{
    if (IsTryout())
        return true;
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return m_inning >= INNINGS - 1 && first != nullptr && second != nullptr && first->GetPoints() != second->GetPoints();
}

void ShuffleboardMiniGame::NewInningEnter()
{
    ++m_inning;
    // The player picked here does open the match, because the flip below and the one in
    // NewShotEnter cancel out. For the same reason whoever shot last in one inning opens the next.
    if (m_inning == 0)
        m_currentPlayer = IsComputer(1) ? 0 : g_randomGenerator->GetInt(0, 2);
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideTextVisible(true);
    }
    // The counters start one before their first value, since NewShotEnter advances them before the
    // shot. With 4 discs each, player 0 begins at disc 0 and player 1 at disc 4.
    m_shotCounter = -1;
    m_discIndex[0] = -1;
    m_discIndex[1] = ShuffleboardShot::DISCS_PER_PLAYER - 1;
    m_currentPlayer = 1 - m_currentPlayer;
    LayOutDiscs();
    if (m_inning == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic(kShuffleMusic, true);
    }
    // The inning the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("shuffleboard inning %d", m_inning + 1);
}

void ShuffleboardMiniGame::NewShotEnter()
{
    ++m_shotCounter;
    // The player has to change before the index advances, or the wrong player's disc would be used
    // up.
    m_currentPlayer = 1 - m_currentPlayer;
    ++m_discIndex[m_currentPlayer];
}

void ShuffleboardMiniGame::AimingEnter()
{
    // m_placement is dropped before the scene changes and raised by PlaceCharacters, so it stays
    // false until the characters have been placed.
    m_placement = false;
    ShowScene(UsesLeftScene() ? "SCENE_THIRD_PERSON_LEFT" : "SCENE_THIRD_PERSON_RIGHT");
    StartAiming(true);
}

void ShuffleboardMiniGame::AimingExit()
{
    m_aiming = false;
    m_aimUpdate = false;
}

void ShuffleboardMiniGame::ZoomEnter()
{
    m_placement = false;
    ShowScene("SCENE_AIMING_ZOOM");
    if (m_hud.GetPowerBar() != nullptr)
        m_hud.GetPowerBar()->SetVisible(false);
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(false);
    // Tells the next StartAiming that the same shot goes on, so that it leaves the disc and the
    // clips alone.
    m_zoomed = true;
    GetMiniGameHost().HideTutorial();
}

void ShuffleboardMiniGame::PowerBarEnter()
{
    GetMiniGameHost().ShowTutorialTexts(1, 2, false);
    // Leaving AIMING clears this flag, so it is set again here, while m_aiming stays off for the
    // power bar.
    m_aimUpdate = true;
}

void ShuffleboardMiniGame::PowerBarUpdate(float dt)
{
    // AdvancePower changes m_power and its direction in place. The value that stands when
    // EVENT_SHOT arrives is the one PushDisc uses.
    ShuffleboardShot::AdvancePower(m_power, m_powerDirection, m_settings->strengthPercentPerSecond, dt);
    if (m_hud.GetPowerBar() != nullptr)
        m_hud.GetPowerBar()->SetPercent(m_power);
}

void ShuffleboardMiniGame::PowerBarExit()
{
    if (m_hud.GetPowerBar() != nullptr)
        m_hud.GetPowerBar()->SetVisible(false);
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(false);
    // This exit serves the shot as well as the way to the zoom, so a character hidden for aiming
    // comes back in both cases.
    SetCharacterVisible(m_currentPlayer, true);
    m_arrowShown = false;
    m_aimUpdate = false;
}

// The computer's turn is only a pause here: after one second plus a random part the timer posts
// EVENT_AI_SHOT. Aim and power are chosen later, in PushDisc.
void ShuffleboardMiniGame::AiAimingEnter()
{
    m_placement = false;
    ShowScene(m_inning < 2 ? "SCENE_TAMO_LEFT" : "SCENE_TAMO_RIGHT");
    StartAiming(false);
    // The hint stays up through push, roll and score until FadeoutExit takes it down.
    ShowSkipHint(true);
    Timer* timer = GetStateTimer();
    timer->Reset();
    timer->Start(1.0f + g_randomGenerator->GetFloat(), EVENT_AI_SHOT);
}

void ShuffleboardMiniGame::AiAimingExit()
{
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(false);
}

void ShuffleboardMiniGame::PushingEnter()
{
    Character* shooter = CharacterOf(m_currentPlayer);
    // Paddle and shooter get the same clips so that they move together. Either may be null, which
    // PlayOn passes over.
    for (Character* model : {CurrentPaddle(), shooter})
        PlayOn(model, "pushStrong_1", "pushStrong_2", "pushStrongHold");
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(true);
    if (!IsComputer(m_currentPlayer))
        SetCharacterVisible(m_currentPlayer, m_settings->isAimingCharacterVisible);
    GetSoundManager().PlaySoundDelayed(m_power > 0.5f ? "sfx_push_puck_01" : "sfx_push_puck_02", 0.0f, 1);
    GetMiniGameHost().HideTutorial();
    m_discHeld = true;
}

void ShuffleboardMiniGame::PushingExit()
{
    SetCharacterVisible(m_currentPlayer, true);
    if (m_hud.GetDiscCounter() != nullptr)
        m_hud.GetDiscCounter()->SetVisible(false);
    m_discHeld = false;
}

// The order matters: the scene is shown first, the characters are placed for it, and then the disc
// is pushed, which starts the physics.
void ShuffleboardMiniGame::FollowDiscEnter()
{
    m_placement = false;
    ShowScene(UsesLeftScene() ? "SCENE_FOLLOWING_PUCK_LEFT" : "SCENE_FOLLOWING_PUCK_RIGHT");
    PlaceCharacters();
    PushDisc();
}

void ShuffleboardMiniGame::FollowDiscUpdate(float dt)
{
    const Disc* disc = GetCurrentDisc();
    if (disc == nullptr)
        return;
    // The disc's centre is tested against the dead zone's edge, without line width or radius, so
    // the close-up can also start for a disc that FadeoutExit then retires.
    if (disc->position.x > m_settings->boardCenter.x + m_settings->deadZoneLength / 2.0f)
    {
        PostEvent(EVENT_PUCK_CROSSED_DEADLINE);
        return;
    }
    // Steering waits until the state timer has stopped. It is left out against the computer, where
    // PushDisc sets m_followByHead.
    if (GetStateTimer()->IsRunning() || m_followByHead || m_camera == nullptr)
        return;
    const Scene* scene = GetCurrentScene();
    m_followCamera.SetEye(scene != nullptr ? scene->GetCameraPosition(false) : m_camera->GetTransform().GetPosition());
    m_followCamera.SetTarget(Vector3(disc->position.x, 0.0f, disc->position.y));
    m_followCamera.Update(dt);
    m_camera->SetTransform(m_followCamera.GetTransform());
}

void ShuffleboardMiniGame::FollowDiscExit()
{
    m_physicsOn = false;
    m_followByHead = false;
}

void ShuffleboardMiniGame::DiscCloseupEnter()
{
    m_placement = false;
    ShowScene("SCENE_PUCK_CLOSEUP");
    // FollowDiscExit has stopped the physics on the way here, so without this line the disc would
    // freeze before coming to rest.
    m_physicsOn = true;
}

void ShuffleboardMiniGame::DiscCloseupExit()
{
    m_physicsOn = false;
}

void ShuffleboardMiniGame::ScoreEnter()
{
    // The number shown is the shooter's whole board score, not what the last shot added.
    const std::int32_t points = GetBoardPoints(m_currentPlayer);
    if (m_hud.GetScoreNumber() != nullptr)
    {
        m_hud.GetScoreNumber()->SetNumberInt(points);
        m_hud.GetScoreNumber()->SetVisible(true);
        m_hud.GetScoreNumber()->FadeIn();
    }
    ShowPanels(false);
    PlayIdleOnPlayers(true);
    // The board's points on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("shuffleboard board %d:%d", GetBoardPoints(0), GetBoardPoints(1));
}

void ShuffleboardMiniGame::FadeoutEnter()
{
    if (m_hud.GetScoreNumber() != nullptr)
        m_hud.GetScoreNumber()->FadeOut();
}

void ShuffleboardMiniGame::FadeoutExit()
{
    SetCharacterVisible(0, true);
    if (m_hud.GetScoreNumber() != nullptr)
        m_hud.GetScoreNumber()->SetVisible(false);
    // Against the computer the panels are left hidden here; the next StartAiming brings them back.
    ShowPanels(!IsComputer(1));
    ShowSkipHint(false);
    // A disc has to clear the line by its full radius to stay. With the centre at 0, a dead zone
    // of 4, a line of 0.1 and a radius of 0.2, the limit is 2 + 0.05 + 0.2 = 2.25, so a disc at
    // 2.1 had its close-up and is still retired.
    const float deadLine = m_settings->boardCenter.x + m_settings->deadZoneLength / 2.0f + m_settings->lineWidth / 2.0f +
                           Disc::GetRadius();
    for (std::int32_t index = 0; index < ShuffleboardPhysics::DISCS; ++index)
    {
        Disc* disc = m_props.GetDisc(index);
        // Discs waiting for their turn may lie short of the limit too, but LayOutDiscs cleared
        // their shot flag, so they stay active.
        if (disc != nullptr && disc->shot && disc->position.x < deadLine)
            disc->active = false;
    }
}

void ShuffleboardMiniGame::PlayerReactionEnter()
{
    const bool computer = IsAgainstComputer();
    if (!computer)
    {
        ShowScene(UsesLeftScene() ? "SCENE_PLAYER_REACTION_LEFT" : "SCENE_PLAYER_REACTION_RIGHT");
        PlaceCharacters();
    }
    // This has to come before the reactions below, which read the m_improved and m_lastChange it
    // sets. With false it leaves the players' stored points alone.
    ScoreShot(false);
    if (!computer)
        SetCharacterVisible(0, true);
    m_props.SetPaddlesVisible(computer);
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetPaused(true);
    Character* shooter = CharacterOf(m_currentPlayer);
    Character* other = CharacterOf(1 - m_currentPlayer);
    Audience* audience = GetAudience();
    if (m_improved)
    {
        if (!computer)
        {
            PlayOn(shooter, "standWin", nullptr, nullptr);
            PlayOn(other, "stand", nullptr, nullptr);
        }
        // The lead is counted for player 0, so the sign turns for player 1: a change of -10 after
        // player 1's shot is a gain of 10 and earns clap_med, while gains up to 8 get clap_small.
        const std::int32_t gain = m_currentPlayer == 0 ? m_lastChange : -m_lastChange;
        if (audience != nullptr)
        {
            audience->PlaySound(gain < 9 ? "clap_small" : "clap_med", 0.0f);
            audience->StartCheering(gain < 9 ? 0.5f : 0.75f, kShuffleCheerSeconds);
        }
    }
    else
    {
        if (!computer)
        {
            PlayOn(shooter, "standLose", nullptr, nullptr);
            PlayOn(other, "stand", nullptr, nullptr);
        }
        if (audience != nullptr)
            audience->PlaySound("disappointed", 0.0f);
    }
    if (m_hud.GetStatisticsPanel() != nullptr)
        m_hud.GetStatisticsPanel()->SetVisible(true);
}

// Serves as the exit of both PLAYER REACTION and INNING SCORE, since both show the statistics,
// pause the music and may hide the paddles.
void ShuffleboardMiniGame::ReactionExit()
{
    if (m_hud.GetStatisticsPanel() != nullptr)
        m_hud.GetStatisticsPanel()->SetVisible(false);
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetPaused(false);
    SetCharacterVisible(0, true);
    m_props.SetPaddlesVisible(true);
}

void ShuffleboardMiniGame::InningScoreEnter()
{
    if (m_hud.GetStatisticsPanel() != nullptr)
        m_hud.GetStatisticsPanel()->SetVisible(true);
    // The points have to be stored before the comparison below reads them, or a tie would be
    // judged by the score before this inning.
    ScoreShot(true);
    m_placement = false;
    ShowScene("SCENE_READY_UP");
    m_props.SetPaddlesVisible(false);
    GetMiniGameHost().ClearActivePlayer();
    PlaceCharacters();
    PlayIdleOnPlayers(true);
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    const bool equal = first != nullptr && second != nullptr && first->GetPoints() == second->GetPoints();
    if (Audience* audience = GetAudience())
    {
        audience->StartCheering(equal ? 0.5f : 0.75f, kShuffleCheerSeconds);
        audience->PlaySound(equal ? "clap_small" : "clap_med", 0.0f);
    }
    if (MusicManager* music = MusicManager::GetInstance())
        music->SetPaused(true);
    // Inning 1 is the last one played with the first arrangement of sides, matching the tests for
    // m_inning < 2 elsewhere. FadeOutSideChange removes the message when the timer runs out.
    if (m_inning == 1 && m_hud.GetSideChangeMessage() != nullptr)
    {
        m_hud.GetSideChangeMessage()->FadeIn();
        const MiniGameInfo* info = GetInfo();
        m_sideChangeTimer->Start(info != nullptr ? info->GetTieBreakerDisplayTime() : MiniGameInfo::DEFAULT_TIE_BREAKER_DISPLAY_TIME,
                                 String());
    }
    // This is the same tie that makes IsGameOver answer false, so the notice comes just before the
    // extra inning.
    if (equal && m_inning >= INNINGS - 1 && !IsTryout())
        ShowTieBreaker();
    // The inning's score on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("shuffleboard inning %d score %d:%d", m_inning + 1, first != nullptr ? first->GetPoints() : 0,
                       second != nullptr ? second->GetPoints() : 0);
}

void ShuffleboardMiniGame::FadeOutSideChange(const String& /*name*/)
{
    if (m_hud.GetSideChangeMessage() != nullptr)
        m_hud.GetSideChangeMessage()->FadeOut();
}
