/*
 * Runs the standard frame around a game's own rounds: introduction, rules, ready-up, final wide
 * shot and game over. CreateStandardStates builds the states and links them by events, and the
 * enter methods set scene, sound and voice and queue the event that leads on. Events queued on the
 * voice apparatus pace the intro and the result. From GAME OVER the path is FinishGame,
 * EndMiniGame and MarkFinished, which sets the finished run state; m_winner and m_skipped carry
 * the outcome and the wish to hurry along it.
 */
#include "minigames/framework/minigame/MiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TransitionState.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameDescription.h"
#include "minigames/framework/MiniGameManager.h"
#include "scene/cameras/TimelineCameraController.h"
#include "scene/cameras/ZMKCamera.h"
#include "ui/hud/HudCameraSwitch.h"
#include "ui/hud/HudPlayer.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

namespace
{
constexpr const char* kOutdoorStage = "Outdoor";
constexpr float kFadeOutSeconds = 1.0f;
constexpr float kIntroCheerChance = 0.25f;
constexpr float kTryoutCheerChance = 0.5f;
constexpr float kWinCheerChance = 1.0f;
constexpr float kCheerSeconds = 4.0f;
} // namespace

// READY UP gets no transition out here and FINAL WIDESHOT none in, so the path between them has to
// be added for a game to reach its end.
void MiniGame::CreateStandardStates()
{
    using Callback = State::Callback;
    using UpdateCallback = State::UpdateCallback;
    m_introState = AddEventDrivenState("INTRO", Callback(this, &MiniGame::IntroEnter), UpdateCallback(), Callback());
    State* rules = AddEventDrivenState("RULES", Callback(this, &MiniGame::RulesEnter), UpdateCallback(), Callback());
    m_introWideshotState =
        AddTransitionState("INTRO WIDESHOT", Callback(this, &MiniGame::IntroWideshotEnter), Callback());
    m_readyUpState = AddEventDrivenState("READY UP", Callback(this, &MiniGame::ReadyUpEnter),
                                         UpdateCallback(this, &MiniGame::ReadyUpUpdate),
                                         Callback(this, &MiniGame::ReadyUpExit));
    m_finalWideshotState = AddEventDrivenState("FINAL WIDESHOT", Callback(this, &MiniGame::FinalWideshotEnter),
                                               UpdateCallback(), Callback());
    State* gameOver =
        AddEventDrivenState("GAME OVER", Callback(this, &MiniGame::GameOverEnter), UpdateCallback(), Callback());

    // INTRO has two ways on. If the camera finishes first, RULES shows while the voice goes on,
    // and the end of the voice then leads from there to the wide shot. If the voice finishes
    // first, or the intro is skipped, RULES is left out.
    m_introState->SetTransition(m_introWideshotState, MINIGAME_EVENT_INTRO_VOICE_FINISHED);
    m_introState->SetTransition(rules, MINIGAME_EVENT_INTRO_CAMERA_FINISHED);
    m_introState->SetTransition(m_introWideshotState, MINIGAME_EVENT_SKIP);
    rules->SetTransition(m_introWideshotState, MINIGAME_EVENT_INTRO_VOICE_FINISHED);
    rules->SetTransition(m_introWideshotState, MINIGAME_EVENT_SKIP);
    m_introWideshotState->SetTransition(m_readyUpState, String());
    m_finalWideshotState->SetTransition(gameOver, MINIGAME_EVENT_RESULT);
    m_finalWideshotState->SetTransition(gameOver, MINIGAME_EVENT_SKIP);
}

// A game without a description counts as indoor.
bool MiniGame::IsOutdoorStage() const
{
    const MiniGameDescription* description = m_manager->FindDescription(m_manager->GetCurrentName());
    return description != nullptr && description->stage == kOutdoorStage;
}

// False when there is no second player, so callers need no null check of their own.
bool MiniGame::IsPlayingComputer() const
{
    const Player* second = GetPlayer(1);
    return second != nullptr && second->IsComputer();
}

void MiniGame::PlayCrowdSound(const char* outdoor, const char* indoor)
{
    if (Audience* audience = GetAudience())
        audience->PlaySound(IsOutdoorStage() ? outdoor : indoor, 0.0f);
}

void MiniGame::SetIntroSkippable(bool skippable)
{
    m_hudPlayers[1]->SetIntroSkippable(skippable);
}

void MiniGame::IntroEnter()
{
    ShowScene("SCENE_INTRO");
    PlayIdleOnPlayers(false);
    m_manager->ClearActivePlayer();
    if (Audience* audience = GetAudience())
    {
        audience->StartCheering(kIntroCheerChance, kCheerSeconds);
        audience->PlaySound("clap_small", 0.0f);
    }
    PlayCrowdSound("noise", "whisper");
    SetIntroSkippable(true);
    // A game initialised before its show lends it a camera (SetCamera) has no timeline to add the event
    // to: calling into it would go through null (see UpdateCamera).
    if (m_camera != nullptr)
    {
        m_camera->GetTimelineController().AddNamedEvent(GetPostEventDelegate(),
                                                        MINIGAME_EVENT_INTRO_CAMERA_FINISHED);
    }
    // Both voice-overs are queued ahead of the event, so it marks the end of the whole speech and
    // not of the introduction alone. A tryout gets the probe text in place of the rules.
    m_voiceApparatus->PlayVoiceOver(VoiceOverId::ID_INTRO, 0.0f, 0);
    m_voiceApparatus->PlayVoiceOver(m_tryout ? VoiceOverId::ID_PROBE : VoiceOverId::ID_RULES, 0.0f, 0);
    m_voiceApparatus->QueueEvent(MINIGAME_EVENT_INTRO_VOICE_FINISHED, EVENT_DELAY);
}

void MiniGame::RulesEnter()
{
    ShowScene("SCENE_RULES");
    SetIntroSkippable(true);
    m_manager->ClearActivePlayer();
}

void MiniGame::IntroWideshotEnter()
{
    ShowScene("SCENE_READY_UP");
    PlayIdleOnPlayers(false);
    SetIntroSkippable(false);
    m_manager->ClearActivePlayer();
}

// After a skip, voice-overs of the intro may still be waiting; they are removed before the game's
// OnReadyUp and the ready-up prompt.
void MiniGame::ReadyUpEnter()
{
    m_voiceApparatus->RemoveAllVoiceOvers();
    OnReadyUp();
    if (IsPlayingComputer() && m_hudCameraSwitch != nullptr)
    {
        m_hudCameraSwitch->SetVisible(true);
        m_hudCameraSwitch->Reset();
    }
    ShowReadyUp(nullptr);
}

// Lets the player change the view while waiting, only against a computer opponent.
void MiniGame::ReadyUpUpdate(float /*dt*/)
{
    if (!IsPlayingComputer() ||
        InputController::GetInstance()->GetValue(ACTION_CAMERA_SWITCH, ANY_CONTROLLER, 0) == 0.0f)
        return;
    SetFirstPersonView(!m_firstPersonView);
    // Reads the member again because SetFirstPersonView can refuse the change; the tutorial then
    // still fits the view really shown.
    if (m_hudCameraSwitch != nullptr)
        m_hudCameraSwitch->ShowTutorial(m_firstPersonView);
}

void MiniGame::ReadyUpExit()
{
    if (IsPlayingComputer() && m_hudCameraSwitch != nullptr)
        m_hudCameraSwitch->FadeOut();
}

void MiniGame::FinalWideshotEnter()
{
    // -1 means undecided. It is set before OnFinalWideshot so that a game can name the winner
    // there, and the points decide only if it does not.
    m_winner = -1;
    OnFinalWideshot();
    if (m_winner == -1)
    {
        // A tie goes to the second player: 3 to 3 gives m_winner 1, and only a true lead such as 4
        // to 3 gives 0.
        const bool secondLeads = GetPlayer(1)->GetPoints() >= GetPlayer(0)->GetPoints();
        m_winner = secondLeads ? 1 : 0;
    }
    m_manager->ClearActivePlayer();
    for (HudPlayer* panel : m_hudPlayers)
    {
        if (panel != nullptr)
            panel->SetVisible(false);
    }
    // Comes after the winner is settled, as do the scene and animations below.
    PlayResultVoiceOver();
    Audience* audience = GetAudience();
    if (m_tryout)
    {
        ShowScene("SCENE_CENTER");
        PlayIdleOnPlayers(false);
        MusicManager::GetInstance()->StopMusic(false);
        if (audience != nullptr)
        {
            audience->StartCheering(kTryoutCheerChance, kCheerSeconds);
            audience->PlaySound("clap_small", 0.0f);
        }
    }
    else
    {
        ShowScene(m_winner == 1 ? "SCENE_WIN_PLAYER_TWO" : "SCENE_WIN_PLAYER_ONE");
        PlayResultAnimations();
        MusicManager::GetInstance()->PlayMusicGroup("minigame_end", false);
        if (audience != nullptr)
            audience->StartCheering(kWinCheerChance, 0.0f);
        PlayCrowdSound("clap_big_outside", "clap_big_loop");
    }
    // Forgets any earlier skip, so that skipping the intro does not cut the ending short in
    // FinishGame and EndMiniGame.
    m_skipped = false;
    m_manager->HideTutorial();
    // Takes the state to GAME OVER. A skip gets there by its own transition, and GameOverEnter
    // then removes the voice-overs left.
    m_voiceApparatus->QueueEvent(MINIGAME_EVENT_RESULT, EVENT_DELAY);
}

void MiniGame::GameOverEnter()
{
    m_voiceApparatus->RemoveAllVoiceOvers();
    if (Audience* audience = GetAudience())
    {
        audience->StopCheering();
        audience->StopSounds(false);
    }
    FinishGame(m_winner);
}

// A tryout leaves no decision with the manager. After a skip the game ends at once; otherwise
// EndMiniGame waits in the voice queue for END_DELAY.
void MiniGame::FinishGame(std::int32_t winner)
{
    if (!m_tryout)
        m_manager->RecordDecision(winner);
    if (m_skipped)
        EndMiniGame();
    else
        m_voiceApparatus->QueueCallback(VoiceApparatus::Callback(this, &MiniGame::EndMiniGame), END_DELAY);
}

// Silences and stops what the game has running, then marks it finished, directly after a skip or
// else through m_endTimer after FINISH_DELAY.
void MiniGame::EndMiniGame()
{
    // Must come before m_endTimer is started below, so that this sweep cannot stop the timer that
    // finishes the game.
    for (const std::unique_ptr<Timer>& timer : m_timers)
        timer->Stop();
    m_voiceApparatus->ClearQueue();
    for (Character* character : {GetPlayerCharacter(0), GetPlayerCharacter(1), m_moderator})
    {
        if (character != nullptr)
            character->ClearAnimationQueues();
    }
    // Without a lent camera (see UpdateCamera) there is no animation to stop.
    if (m_camera != nullptr)
        m_camera->StopAnimation();
    if (Audience* audience = GetAudience())
    {
        audience->StopSounds(false);
        audience->StopCheering();
    }
    m_soundManager->FadeAll(kFadeOutSeconds, 0.0f);
    m_soundManager->Clear(false);
    MusicManager::GetInstance()->StopMusic(false);
    if (m_skipped)
    {
        MarkFinished(String());
        return;
    }
    m_endTimer->SetCallback(Timer::Callback(this, &MiniGame::MarkFinished));
    m_endTimer->Start(FINISH_DELAY, String());
}

// The name is there only to fit the timer's callback; the direct call passes an empty one.
void MiniGame::MarkFinished(const String& /*name*/)
{
    SetRunState(RUN_STATE_FINISHED);
    m_finished = true;
}
