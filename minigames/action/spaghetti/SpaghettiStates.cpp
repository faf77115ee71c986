// The spaghetti duel's rounds: its states, the signal, the computer's press and the round's point.
#include "minigames/action/spaghetti/SpaghettiMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "input/gestures/SwingGesture.h"
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "models/sampling/AnimationControl.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudSignal.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

// BuildStateMachine ties its transitions to these names. A state's entry callback hands one to the
// voice apparatus or to a timer, and the arrival of that event moves the duel on.
const String SpaghettiMiniGame::EVENT_NEW_ROUND_FINISHED("EVENT_NEW_ROUND_FINISHED");
const String SpaghettiMiniGame::EVENT_END_ROUND_FINISHED("EVENT_END_ROUND_FINISHED");
const String SpaghettiMiniGame::EVENT_WAIT_FOR_BUTTON_PRESS_FINISHED("EVENT_WAIT_FOR_BUTTON_PRESS_FINISHED");
const String SpaghettiMiniGame::EVENT_FIRST_BUTTON_PRESSED_FINISHED("EVENT_FIRST_BUTTON_PRESSED_FINISHED");
const String SpaghettiMiniGame::EVENT_BUTTON_PRESSED_FINISHED("EVENT_BUTTON_PRESSED_FINISHED");
const String SpaghettiMiniGame::EVENT_PLAYER_REACTION_FINISHED("EVENT_PLAYER_REACTION_FINISHED");
const String SpaghettiMiniGame::EVENT_NO_PLAYER_REACTION_FINISHED("EVENT_NO_PLAYER_REACTION_FINISHED");
const String SpaghettiMiniGame::EVENT_NO_PLAYER_REACTION("EVENT_NO_PLAYER_REACTION");

namespace
{
// Indexed by the numeric value of SpaghettiOutcome, so the order must follow the enum from 0 to 4.
// An outcome added there needs a name here, or the transcript line would read past the end.
constexpr const char* kSpaghettiOutcomeNames[] = {"undecided", "first alone", "tie", "both grab", "second too late"};
} // namespace

MiniGame* SpaghettiMiniGame::Create()
{
    return new SpaghettiMiniGame();
}

SpaghettiMiniGame::SpaghettiMiniGame()
{
    using Self = SpaghettiMiniGame;
    // The game owns these defaults through m_defaultSettings; m_settings is a plain pointer to
    // them and frees nothing.
    m_defaultSettings = std::make_unique<SpaghettiMiniGameInfo>();
    m_settings = m_defaultSettings.get();
    // This timer gets no callback because it works by the event it is started with. It serves
    // twice a round: as the limit for a first press after the signal, then as the length of the
    // grab phase.
    m_noReactionTimer = CreateTimer();
    m_signalTimer = CreateTimer();
    m_signalTimer->SetCallback(Timer::Callback(this, &Self::OnStartSignal));
    m_computerTimer = CreateTimer();
    m_computerTimer->SetCallback(Timer::Callback(this, &Self::OnComputerPress));
    ResetSpaghetti();
    BuildStateMachine();
}

// Wires one round as a loop: new round, wait, first press, an optional second press, reaction, end
// round. A wait without any press takes the side path through NO PLAYER REACTION and joins again
// at END ROUND.
void SpaghettiMiniGame::BuildStateMachine()
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = SpaghettiMiniGame;
    State* newRound = AddEventDrivenState("NEW ROUND", Enter(this, &Self::OnEnterNewRound), Update(), Enter());
    m_waitState = AddEventDrivenState("WAIT FOR BUTTON PRESS", Enter(this, &Self::OnEnterWaitForButtonPress), Update(), Enter());
    m_firstPressedState =
        AddEventDrivenState("FIRST BUTTON PRESSED", Enter(this, &Self::OnEnterFirstButtonPressed), Update(), Enter());
    State* secondPressed =
        AddEventDrivenState("SECOND BUTTON PRESSED", Enter(this, &Self::OnEnterSecondButtonPressed), Update(), Enter());
    State* reaction = AddEventDrivenState("PLAYER REACTION", Enter(this, &Self::OnEnterPlayerReaction), Update(), Enter());
    State* noReaction =
        AddEventDrivenState("NO PLAYER REACTION", Enter(this, &Self::OnEnterNoPlayerReaction), Update(), Enter());
    State* endRound = AddTransitionState("END ROUND", Enter(this, &Self::OnEnterEndRound), Enter());
    // Either leaves for the final wideshot or loops back to NEW ROUND, as IsGameOver decides.
    State* isGameOver =
        AddBranchState("IS GAME OVER", BranchState::Condition(this, &Self::IsGameOver), GetFinalWideshotState(), newRound);

    GetReadyUpState()->SetTransition(newRound, MINIGAME_EVENT_READY_UP_FINISHED);
    newRound->SetTransition(m_waitState, EVENT_NEW_ROUND_FINISHED);
    m_waitState->SetTransition(m_firstPressedState, EVENT_WAIT_FOR_BUTTON_PRESS_FINISHED);
    m_waitState->SetTransition(noReaction, EVENT_NO_PLAYER_REACTION);
    m_firstPressedState->SetTransition(secondPressed, EVENT_FIRST_BUTTON_PRESSED_FINISHED);
    // The first press has two ways out: a second press, or the grab phase running out with nobody
    // else pressing. SECOND BUTTON PRESSED waits for the same event, so the phase lasts equally
    // long from the first press either way.
    m_firstPressedState->SetTransition(reaction, EVENT_BUTTON_PRESSED_FINISHED);
    secondPressed->SetTransition(reaction, EVENT_BUTTON_PRESSED_FINISHED);
    reaction->SetTransition(endRound, EVENT_PLAYER_REACTION_FINISHED);
    noReaction->SetTransition(endRound, EVENT_NO_PLAYER_REACTION_FINISHED);
    endRound->SetTransition(isGameOver, String());
}

// Does nothing for a side without a character. The speed belongs to the control of the clip just
// started, so it can only be set after PlayAnimation has returned one.
void SpaghettiMiniGame::PlayOn(std::int32_t player, const char* clip, bool crossFade, float speed)
{
    Character* character = CharacterOf(player);
    if (character == nullptr)
        return;
    if (AnimationControl* control = character->PlayAnimation(clip, crossFade, true))
        control->SetSpeed(speed);
}

// The signal timer is not stopped here: it has either fired already, or the first press has
// stopped it in OnEnterFirstButtonPressed.
void SpaghettiMiniGame::StopRoundTimers()
{
    m_noReactionTimer->Stop();
    m_computerTimer->Stop();
}

// Clears both kinds of input, whichever the platform armed when the wait began.
void SpaghettiMiniGame::DisarmAll()
{
    m_buttonArmed = false;
    m_gestureArmed = {false, false};
}

void SpaghettiMiniGame::OnEnterNewRound()
{
    ShowScene("SCENE_WIDE_SHOT");
    m_elapsed = 0.0f;
    // -1 means that nobody has pressed. Later steps test for a negative second presser to tell a
    // lone foul from a double one.
    m_firstPresser = -1;
    m_secondPresser = -1;
    m_outcome = SpaghettiOutcome::Undecided;
    m_reached = false;
    // The variant picks one of two grab clips and also its grab time, so it must stay the same for
    // the whole round.
    m_firstVariant = g_randomGenerator->GetIndex(2);
    m_secondVariant = g_randomGenerator->GetIndex(2);
    // Stays true until OnStartSignal clears it; a round whose first press comes earlier is still
    // marked here when the reaction begins, which makes it a foul.
    m_beforeSignal = true;
    m_buttonArmed = false;
    m_firstFrame = 0;
    m_secondFrame = 0;
    ResetSpaghetti();
    GetMiniGameHost().ClearActivePlayer();
    for (std::int32_t side = 0; side < 2; ++side)
    {
        if (HudPlayer* panel = GetHudPlayer(side))
            panel->SetVisible(true);
        Character* character = CharacterOf(side);
        if (character == nullptr)
            continue;
        // Starts each ready clip at a random point so the two characters do not move in step: a
        // draw of 0.25 on a 2 second clip starts it at 0.5.
        if (AnimationControl* control = character->PlayAnimation("ready", m_round == 0, true))
            control->SetLocalClockOffset(g_randomGenerator->GetFloat() * control->GetDuration());
    }
    PlayVoiceOver(m_round == 0 ? VoiceOverId::ID_FIRST : VoiceOverId::ID_NEXT, 0);
    GetVoiceApparatus().QueueEvent(EVENT_NEW_ROUND_FINISHED, EVENT_DELAY);
}

void SpaghettiMiniGame::OnEnterWaitForButtonPress()
{
    if (IsButtonPlatform())
    {
        m_buttonArmed = true;
    }
    else
    {
        m_gestureArmed[0] = true;
        // The computer's side stays unarmed, since its press comes from m_computerTimer.
        m_gestureArmed[1] = !IsComputer(1);
    }
    if (m_round == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_01", true);
    }
    if (IsAgainstComputer())
        GetMiniGameHost().ShowTutorialText(0, false);
    else
        GetMiniGameHost().ShowTutorialTexts(0, 1, false);
    GetMiniGameHost().SetBothPlayersActive();
    if (m_signalHud != nullptr)
    {
        m_signalHud->SetActive(false);
        m_signalHud->SetVisible(true);
    }
    // Spreads the signal evenly between the two limits: with 2 and 5 seconds, a draw of 0.5 gives
    // 3.5.
    const float delay = m_settings->minSignalTime + (m_settings->maxSignalTime - m_settings->minSignalTime) * g_randomGenerator->GetFloat();
    m_signalTimer->Start(delay, String());
    m_computerFouls = false;
    if (IsAgainstComputer())
    {
        // The plan needs the signal's delay because both timers start now and count from the same
        // moment. With a delay of 3, a foul press falls within the first 2.9 seconds and a fair
        // one after 3.
        const SpaghettiComputerPress press = SpaghettiPlanComputerPress(*m_settings, GetDifficulty(), delay, *g_randomGenerator);
        m_computerPressTime = press.time;
        m_computerFouls = press.foul;
        m_computerTimer->Start(press.time, String());
    }
    // The round the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("spaghetti round %d signal after %.3f", m_round + 1, static_cast<double>(delay));
}

void SpaghettiMiniGame::OnStartSignal(const String& /*name*/)
{
    GetSoundManager().PlaySoundDelayed("start_signal", 0.0f, 1);
    // From here on a first press is fair.
    m_beforeSignal = false;
    if (m_signalHud != nullptr)
        m_signalHud->SetActive(true);
    // If nobody presses in time, this event ends the round without a point; a first press stops
    // the timer.
    m_noReactionTimer->Start(NO_REACTION_SECONDS, EVENT_NO_PLAYER_REACTION);
    // The signal on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("spaghetti signal frame %d", m_frame);
}

void SpaghettiMiniGame::OnComputerPress(const String& /*name*/)
{
    RegisterPress(1);
}

void SpaghettiMiniGame::OnEnterFirstButtonPressed()
{
    GetMiniGameHost().HideTutorial();
    if (Player* waiting = GetPlayer(1 - m_firstPresser))
        waiting->SetActive();
    m_noReactionTimer->Stop();
    // A signal coming after an early press would clear m_beforeSignal and turn the foul into a
    // fair press.
    m_signalTimer->Stop();
    if (m_beforeSignal && m_firstPresser == 0 && IsAgainstComputer())
    {
        // The computer's part in a foul is settled at once instead of by its timer. With the
        // signal due at 3, a press planned for 2.4 is registered now, while one planned for 3.4 is
        // dropped and the human fouls alone. After a fair press the timer runs on, so the computer
        // can still come second.
        m_computerTimer->Stop();
        // The computer would have pressed before the signal as well: both fouled. A computer press already
        // registered in the same frame keeps its frame; registering it again would overwrite it.
        if (m_signalTimer->GetDuration() > m_computerPressTime && m_secondPresser < 0)
            RegisterPress(1);
    }
    // The same player's next swing must not count as the second press.
    m_gestureArmed[static_cast<std::size_t>(m_firstPresser)] = false;
    GetSoundManager().PlaySoundDelayed("grab_spaghetti", 0.0f, 1);
    // A clip that grabs at 0.6 with a desired time of 0.3 plays at speed 2. The speed is kept
    // because the second grabber's speed is worked out from it.
    m_firstSpeed = SpaghettiGrabSpeed(GetGrabTime(m_firstVariant), m_settings->desiredGrabTime);
    PlayOn(m_firstPresser, m_firstVariant == 0 ? "grabSpaghetti_v1" : "grabSpaghetti_v2", false, m_firstSpeed);
    // Not restarted by a second press, so a late one gets only what is left of the phase.
    m_noReactionTimer->Start(REACTION_PHASE_SECONDS, EVENT_BUTTON_PRESSED_FINISHED);
}

void SpaghettiMiniGame::OnEnterSecondButtonPressed()
{
    m_gestureArmed[static_cast<std::size_t>(m_secondPresser)] = false;
    GetMiniGameHost().ClearActivePlayer();
    // Fits the second hand into the time the first has left. If the first arrives at 0.3 and the
    // second press comes at 0.1, a grab time of 0.3 must fit into 0.2, giving speed 1.5.
    m_secondSpeed = SpaghettiSecondGrabSpeed(GetGrabTime(m_secondVariant), GetGrabTime(m_firstVariant), m_firstSpeed, m_elapsed);
    // An outcome that already stands is kept. Otherwise, with a tie time of 0.1 and a desired grab
    // time of 0.5, the middle is 0.3: a press after 0.2 still grabs, one after 0.4 is too late.
    if (m_outcome == SpaghettiOutcome::Undecided)
        m_outcome = SpaghettiOutcomeOfSecondPress(m_elapsed, m_firstFrame == m_secondFrame, m_settings->tieTime,
                                                  m_settings->desiredGrabTime);
    GetSoundManager().PlaySoundDelayed("grab_spaghetti", 0.0f, 1);
    const char* clip = m_outcome != SpaghettiOutcome::BothGrab ? "grabSpaghetti_fail"
                       : m_secondVariant == 0                  ? "grabSpaghetti_v1"
                                                               : "grabSpaghetti_v2";
    PlayOn(m_secondPresser, clip, true, m_secondSpeed);
}

void SpaghettiMiniGame::OnEnterPlayerReaction()
{
    // Still true only when the first press came before the signal, as that press stopped the
    // signal timer.
    const bool foul = m_beforeSignal;
    if (foul || m_outcome == SpaghettiOutcome::Tie)
        ShowScene("SCENE_PLAYER_TIE_REACTION");
    else
        ShowScene(m_firstPresser == 0 ? "SCENE_PLAYER1_REACTION" : "SCENE_PLAYER2_REACTION");
    StopRoundTimers();
    DisarmAll();
    const std::int32_t scorer = SpaghettiScorer(foul, m_firstPresser, m_secondPresser, m_outcome);
    ScorePoint(scorer);
    GetMiniGameHost().ClearActivePlayer();
    if (m_signalHud != nullptr)
        m_signalHud->SetVisible(false);
    const std::int32_t other = 1 - m_firstPresser;
    // A lone foul may have no outcome to switch on, so it is handled apart: the side that kept
    // still celebrates.
    if (foul && m_secondPresser < 0)
    {
        PlayOn(other, "successV2", true, 1.0f);
        PlayVoiceOver(VoiceOverId::ID_FOUL1, m_firstPresser);
    }
    else
    {
        // A double foul was given its outcome by the second press, and its characters react to it as
        // after any press; only the moderator names the foul.
        switch (m_outcome)
        {
        // Only the first presser needs a new clip, because the second has been playing the failed
        // grab since its own press.
        case SpaghettiOutcome::Tie:
            PlayOn(m_firstPresser, "defeat", true, 1.0f);
            break;
        case SpaghettiOutcome::BothGrab:
            PlayOn(m_firstPresser, "success", true, 1.0f);
            break;
        case SpaghettiOutcome::SecondTooLate:
        case SpaghettiOutcome::FirstAlone:
            PlayOn(m_firstPresser, "success", true, 1.0f);
            PlayOn(other, "defeat", true, 1.0f);
            break;
        case SpaghettiOutcome::Undecided:
            // The grab is still on its way (a slow grab time): the first presser's grab plays on unremarked.
            break;
        }
        if (foul)
            PlayVoiceOver(VoiceOverId::ID_FOUL2, 0);
        else if (m_outcome == SpaghettiOutcome::Tie)
            PlayVoiceOver(VoiceOverId::ID_LOST, 0);
        else if (m_outcome != SpaghettiOutcome::Undecided)
            PlayVoiceOver(m_outcome == SpaghettiOutcome::FirstAlone ? VoiceOverId::ID_WINH : VoiceOverId::ID_WINB,
                          m_firstPresser);
    }
    GetVoiceApparatus().QueueEvent(EVENT_PLAYER_REACTION_FINISHED, EVENT_DELAY);
    PlayPointSound(scorer);
    if (m_outcome != SpaghettiOutcome::FirstAlone && m_firstPresser == 0)
        AddToStatistic(STATISTIC_BROKEN, 1);
    // The round's outcome on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("spaghetti outcome %s%s first %d second %d", kSpaghettiOutcomeNames[static_cast<std::int32_t>(m_outcome)],
                       foul ? " foul" : "", m_firstPresser + 1, m_secondPresser + 1);
}

// A negative scorer adds no point, but both panels are refreshed all the same.
void SpaghettiMiniGame::ScorePoint(std::int32_t scorer)
{
    if (scorer >= 0)
    {
        if (Player* player = GetPlayer(scorer))
            player->SetPoints(player->GetPoints() + 1);
    }
    for (std::int32_t side = 0; side < 2; ++side)
    {
        const Player* player = GetPlayer(side);
        if (HudPlayer* panel = GetHudPlayer(side); panel != nullptr && player != nullptr)
            panel->SetPoints(player->GetPoints());
    }
}

void SpaghettiMiniGame::PlayPointSound(std::int32_t scorer)
{
    if (scorer < 0)
        return;
    // The losing sound is heard only when the computer scores; between two humans a point is a win
    // for either side.
    const char* sound = scorer == 0 || !IsAgainstComputer() ? "win_point" : "lose_point";
    GetSoundManager().PlaySoundDelayed(sound, 0.0f, 1);
}

// Reached only through the timer started at the signal. Nobody scores, yet the round counts,
// because END ROUND follows here too.
void SpaghettiMiniGame::OnEnterNoPlayerReaction()
{
    ShowScene("SCENE_PLAYER_TIE_REACTION");
    StopRoundTimers();
    DisarmAll();
    GetMiniGameHost().ClearActivePlayer();
    if (m_signalHud != nullptr)
        m_signalHud->SetVisible(false);
    // The tutorial is otherwise hidden by the first press, which never came.
    GetMiniGameHost().HideTutorial();
    PlayIdleOnPlayers(true);
    PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0);
    GetVoiceApparatus().QueueEvent(EVENT_NO_PLAYER_REACTION_FINISHED, EVENT_DELAY);
}

void SpaghettiMiniGame::OnEnterEndRound()
{
    ResetSpaghetti();
    // Must happen before IsGameOver runs, which reads m_round as the number of rounds finished.
    ++m_round;
}

// Testing for equality is enough because ScorePoint adds one point at a time and this check
// follows every round. A tryout also ends by rounds played, whatever the score.
bool SpaghettiMiniGame::IsGameOver()
{
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    const bool decided = (first != nullptr && first->GetPoints() == WINNING_POINTS) ||
                         (second != nullptr && second->GetPoints() == WINNING_POINTS);
    return decided || (IsTryout() && m_round == TRYOUT_ROUNDS);
}
