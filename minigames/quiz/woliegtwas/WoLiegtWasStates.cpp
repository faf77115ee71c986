// The states of the map quiz, in the order a round passes them, and the map widget's callbacks.
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGame.h"

#include "audio/effects/SoundManager.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasEvents.h"
#include "minigames/quiz/woliegtwas/WoLiegtWasOutcome.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "ui/hud/HudWoLiegtWas.h"
#include "world/players/Player.h"
#include "world/stage/Audience.h"

#include <cfloat>

namespace
{
// Otherwise the audience boos.
constexpr float kWoLiegtWasDisappointedChance = 0.75f;
} // namespace

void WoLiegtWasMiniGame::ShowBoard()
{
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideTextVisible(false);
    m_questionHud->SetVisible(true);
    m_mapHud->SetVisible(true);
    SetShowBackground(true);
}

void WoLiegtWasMiniGame::NextRoundEnter()
{
    // Without a usable row there is nothing to ask: the rounds would show empty questions that nobody
    // can score, so the game ends at once (the data problem reaches standard error).
    if (!m_hasQuestions)
    {
        PostEvent(WoLiegtWasEvents::NO_QUESTIONS);
        return;
    }
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetSideTextVisible(false);
    m_questionHud->SetVisible(false);
    m_mapHud->SetVisible(false);
    m_mapHud->Reset();
    SetShowBackground(false);
    GetMiniGameHost().ClearActivePlayer();
    QuizSystem& questions = GetQuizSystem();
    questions.NextQuestion();
    m_round = ReadWoLiegtWasRound(questions);
    m_questionHud->SetQuestionText(Text(m_round.question.GetCString()));
    m_mapHud->SetTarget(m_round.target.x, m_round.target.y);
    GetAi().ClearWrongAnswers();
    if (m_roundsStarted == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_01", true);
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_FIRST, 0.0f, 0);
    }
    else
        GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_NEXT, 0.0f, 0);
    QueueVoiceEvent(WoLiegtWasEvents::NEW_ROUND_VO_FINISHED);
    ++m_roundsStarted;
    // The round the map on the screen asks for, for the headless run's transcript (Transcript.h).
    Transcript::Record("map round %d target %d %d region %d %s", m_roundsStarted, m_round.target.x, m_round.target.y,
                       m_regionMap.GetCode(m_round.target), m_round.solution.GetCString());
}

void WoLiegtWasMiniGame::ShowMapEnter()
{
    ShowScene("SCENE_CENTER");
    m_questionHud->SetVisible(true);
    m_mapHud->SetVisible(true);
    SetShowBackground(true);
    PlayVoiceOver(m_round.questionVoiceOver);
    QueueVoiceEvent(WoLiegtWasEvents::QUESTION_VO_FINISHED);
}

void WoLiegtWasMiniGame::AwaitingSecondEnter()
{
    m_activePlayer = GetMiniGameHost().GetOpponent(m_activePlayer);
    AwaitingEnter();
}

void WoLiegtWasMiniGame::AwaitingEnter()
{
    const std::int32_t side = ActiveSide();
    ShowScene(side == 0 ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    m_activePlayer->SetActive();
    m_mapHud->SetActivePlayer(m_activePlayer->IsComputer() ? 2 : side);
    ShowBoard();
    m_awaitingPin = true;
    // The turn the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("map turn %d", side);
    if (m_activePlayer->IsComputer())
        GetAi().StartAnswerTimer();
    else
    {
        // Player one's answer time is measured; the stopwatch posts nothing.
        if (side == 0)
            GetStateTimer()->Start(FLT_MAX, String());
        GetMiniGameHost().ShowTutorialText(0, false);
        m_reminder->Start(REMINDER_SECONDS, String());
    }
    PlayThinkAnimation(m_activePlayer);
}

void WoLiegtWasMiniGame::AwaitingUpdate(float /*dt*/)
{
    if (m_activePlayer->IsComputer())
        return;
    if (m_reminder->IsExpired())
    {
        m_reminder->Stop();
        GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_QUESTION, 0.0f, ActiveSide());
        m_reminder->Start(REMINDER_SECONDS, String());
    }
    MovePinByInput();
}

void WoLiegtWasMiniGame::AwaitingExit()
{
    m_reminder->Stop();
    m_awaitingPin = false;
    if (m_activePlayer->IsComputer())
    {
        GetSoundManager().PlaySoundDelayed("sfx_place_pin", 0.0f, 1);
        m_pins[1] = ChooseAiPin();
        m_mapHud->SetPin2(m_pins[1].x, m_pins[1].y);
        // The computer's pin on the screen, for the headless run's transcript (Transcript.h).
        Transcript::Record("map pin 1 %d %d", m_pins[1].x, m_pins[1].y);
    }
    m_mapHud->SetPin1Visible(false);
    m_mapHud->SetPin2Visible(false);
    GetMiniGameHost().HideTutorial();
}

void WoLiegtWasMiniGame::OnAnswerLockedIn()
{
    // Only a human's pin is read from the movie, once per placing: in the computer's turn the movie's pin
    // is the computer's own, and a second lock-in would post the placement again into the next wait.
    if (!m_awaitingPin || m_activePlayer == nullptr || m_activePlayer->IsComputer())
    {
        Log("%s: a pin locked in while no human places one is ignored", GetName());
        return;
    }
    m_awaitingPin = false;
    const std::int32_t side = ActiveSide();
    // Distances are measured with 32-bit squares: a pin far outside the map would wrap them, so it is
    // kept on the map, where every distance fits.
    if (side == 0)
    {
        m_pins[0] = WoLiegtWasRegionMap::Clamp(m_mapHud->GetPin1());
        AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, GetStateTimer()->GetElapsed());
        GetStateTimer()->Stop();
    }
    else
        m_pins[1] = WoLiegtWasRegionMap::Clamp(m_mapHud->GetPin2());
    // The pin on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("map pin %d %d %d", side, m_pins[side].x, m_pins[side].y);
    PostEvent(WoLiegtWasEvents::POSITION_CHOSEN);
}

void WoLiegtWasMiniGame::OnMapClicked()
{
    GetSoundManager().PlaySoundDelayed("sfx_place_pin", 0.0f, 1);
    if (GetMiniGameHost().GetPlatform() == MiniGameHost::PLATFORM_MOTION_CONTROLLER)
        GetMiniGameHost().ShowTutorialTexts(1, 2, false);
    else
        GetMiniGameHost().ShowTutorialText(1, false);
}

void WoLiegtWasMiniGame::BothPlayersDoneEnter()
{
    ShowScene("SCENE_CENTER");
    PlayIdleOnPlayers(true);
    ShowBoard();
    GetMiniGameHost().ClearActivePlayer();
}

void WoLiegtWasMiniGame::ShowSolutionEnter()
{
    ShowScene("SCENE_CENTER");
    ShowBoard();
    m_mapHud->SetPin1Visible(true);
    m_mapHud->SetPin2Visible(true);
    GetMiniGameHost().ClearActivePlayer();
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_GEN_SOLUTION, 0.0f, 0);
    QueueVoiceEvent(WoLiegtWasEvents::SHOW_SOLUTION_VO_FINISHED);
}

void WoLiegtWasMiniGame::HighlightCorrectLocationEnter()
{
    ShowScene("SCENE_CENTER");
    const std::int32_t firstKm = DistanceKm(m_pins[0]);
    const std::int32_t secondKm = DistanceKm(m_pins[1]);
    AwardRoundPoints(firstKm, secondKm);
    const std::int32_t distances[2] = {firstKm, secondKm};
    for (std::int32_t index = 0; index < 2; ++index)
    {
        if (HudPlayer* panel = GetHudPlayer(index))
        {
            panel->SetSideText(Text(String::Format("%ikm", distances[index]).GetCString()));
            panel->SetSideTextVisible(true);
        }
    }
    m_questionHud->SetQuestionText(Text(m_round.solution.GetCString()));
    m_questionHud->SetVisible(true);
    m_mapHud->SetVisible(true);
    m_mapHud->ShowTarget(true);
    SetShowBackground(true);
    GetMiniGameHost().ClearActivePlayer();
    GetSoundManager().PlaySoundDelayed("sfx_pin_result", 0.0f, 1);
    GetVoiceApparatus().PlayVoiceOverFile(GetSolutionVoiceOverFile(m_round.solutionVoiceOver), 0.0f);
    // The distances and points on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("map result %dkm %dkm points %d:%d", firstKm, secondKm, GetPlayer(0)->GetPoints(),
                       GetPlayer(1)->GetPoints());
    PlayOutcome(firstKm, secondKm);
    QueueVoiceEvent(WoLiegtWasEvents::CONGRATS_FINISHED);
}

void WoLiegtWasMiniGame::PlayOutcome(std::int32_t firstKm, std::int32_t secondKm)
{
    const WoLiegtWasOutcome outcome = ChooseWoLiegtWasOutcome(firstKm, secondKm, GetPlayer(1)->IsComputer(),
                                                              m_regionMap.GetCode(m_pins[0]) == WoLiegtWasRegionMap::SEA);
    const char* sound = "clap_med";
    if (outcome.crowd == WoLiegtWasOutcome::Crowd::Sigh)
        sound = "ahh";
    else if (outcome.crowd == WoLiegtWasOutcome::Crowd::Disappointed)
        sound = g_randomGenerator->GetFloat() < kWoLiegtWasDisappointedChance ? "disappointed" : "booh";
    if (Audience* audience = GetAudience())
        audience->PlaySound(sound, 0.0f);
    GetVoiceApparatus().PlayVoiceOver(outcome.voice, 0.0f, outcome.speaker);
}
