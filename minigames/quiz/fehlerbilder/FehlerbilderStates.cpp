// The states of the spot-the-difference game, in the order a round passes them.
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderEvents.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderRound.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudFehlerbilder.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

namespace E = FehlerbilderEvents;

// Prepares a round behind hidden widgets: clears the last one, reads the next question and
// requests its pictures. The state ends when the event queued behind the voice-over arrives.
void FehlerbilderMiniGame::NextRoundEnter()
{
    ShowScene("SCENE_CENTER");
    m_questionHud->SetVisible(false);
    m_picturesHud->SetVisible(false);
    SetShowBackground(false);
    m_picturesHud->Reset();
    // Has to come before RequestPictures, because it also clears the picture pointers and the
    // pending flag which that call sets.
    ReleasePictures();
    QuizSystem& questions = GetQuizSystem();
    // Moves on to the next question first, since ReadFehlerbilderRound reads whichever question is
    // current.
    questions.NextQuestion();
    const FehlerbilderRound round = ReadFehlerbilderRound(questions);
    m_solution = round.solution;
    // The solution is already in mark pixels: a table value of 512 has become 512 × 480 / 1024 =
    // 240.
    m_picturesHud->SetResolveCoordinates(m_solution.x, m_solution.y);
    m_pictureDifficulty = round.pictureDifficulty;
    // Needs the new picture difficulty from the line above, so that the opponent does not buzz
    // with the last round's numbers.
    ApplyAiSettings();
    RequestPictures(round);
    PlayIdleOnPlayers(true);
    GetAi().ClearWrongAnswers();
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    // The count rises only when pictures are shown, so it is still 0 while the first round is
    // being prepared.
    if (m_roundsStarted == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("neutral_slow", true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    QueueVoiceEvent(E::NEXT_ROUND_VOICE_FINISHED);
}

void FehlerbilderMiniGame::WaitForPicturesUpdate(float /*dt*/)
{
    // Waits until the request list is idle. Without a list there is nothing to wait for and the
    // round goes on.
    if (!m_picturesPending || (m_pictureRequests != nullptr && !m_pictureRequests->IsIdle()))
        return;
    // Cleared before the event is posted, so further updates in this state cannot post it again.
    m_picturesPending = false;
    if (m_pictures[0] != nullptr)
        FlashFile::SubstituteTexture(String(FIRST_TEXTURE), m_pictures[0]);
    if (m_pictures[1] != nullptr)
        FlashFile::SubstituteTexture(String(SECOND_TEXTURE), m_pictures[1]);
    // Comes after both substitutions, so the widget picks up the new pair together.
    m_picturesHud->ReplaceTexture();
    PostEvent(String(E::ASSETS_LOADED));
}

void FehlerbilderMiniGame::ShowPicturesEnter()
{
    ShowScene("SCENE_CENTER");
    ShowWidgets(true);
    QuizSides::SetBothActive(*this, GetMiniGameHost());
    GetAi().StartBuzzTimer();
    // The quiet phase is the time-out less the visible countdown: with the default of 30 seconds,
    // 25 pass here and the last 5 in BUZZ COUNTDOWN.
    m_buzzTimer->Start(m_settings->noBuzzTimeout - COUNTDOWN_SECONDS, E::START_BUZZ_COUNTDOWN);
    m_placementTimer->Reset();
    GetQuizTimer().Reset();
    PlayBuzzerAnimation(GetPlayer(0));
    PlayBuzzerAnimation(GetPlayer(1));
    ShowBuzzTutorial();
    // Counted here and not in BUZZ COUNTDOWN, so a round counts once however long the players
    // wait.
    ++m_roundsStarted;
    // The pictures on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz round %d %s", m_roundsStarted, m_pictureNames.GetCString());
}

void FehlerbilderMiniGame::ShowBuzzTutorial()
{
    const Player* second = GetPlayer(1);
    if (second != nullptr && second->IsHuman())
        GetMiniGameHost().ShowTutorialTexts(0, 2, false);
    else
        GetMiniGameHost().ShowTutorialText(0, false);
}

void FehlerbilderMiniGame::BuzzersUpdate(float /*dt*/)
{
    CheckBuzzers();
}

// Player one is asked first, so it wins a buzz in the same frame.
void FehlerbilderMiniGame::CheckBuzzers()
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        if (player == nullptr || !player->IsButtonPressed())
            continue;
        // Stored before the event is posted, because the placement states and the scoring all work
        // with this player.
        m_activePlayer = player;
        // The buzz the screen shows, for the headless run's transcript (Transcript.h).
        Transcript::Record("quiz buzz %d", index);
        PostEvent(String(E::PLAYER_BUZZED));
        return;
    }
}

void FehlerbilderMiniGame::ShowPicturesExit()
{
    // After a buzz the timer is still running and must not ask for the buzz countdown later.
    m_buzzTimer->Stop();
    GetMiniGameHost().HideTutorial();
}

void FehlerbilderMiniGame::AwaitPlacementEnter()
{
    const bool first = IsFirstPlayer(m_activePlayer);
    ShowScene(first ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    ShowWidgets(true);
    // Gives the player a delay, 7 seconds by default, before COUNTDOWN_START brings up the visible
    // countdown.
    m_placementTimer->Start(m_settings->playerTimerDelay, E::COUNTDOWN_START);
    PlayBuzzerHitAnimation(m_activePlayer);
    QuizSides::MakeActive(*this, GetMiniGameHost(), m_activePlayer);
    PlayBuzzerSound(first);
    GetVoiceApparatus().RemoveAllVoiceOvers();
    QuizSides::Ask(*this, GetMiniGameHost(), *m_activePlayer);
}

// Reached from AWAIT PLACEMENT or from COUNT DOWN, so it ends whatever either of them left
// running. It fixes m_mark, which the following branch judges.
void FehlerbilderMiniGame::CirclePlacedEnter()
{
    ShowWidgets(true);
    if (m_activePlayer->IsComputer())
    {
        // The computer's mark is chosen only now. With a hit chance of 90, a roll of 89 puts it on
        // the solution, while a roll of 90 makes it a miss.
        m_mark = ChooseFehlerbilderAiMark(m_solution, GetAi().GetCurrentSettings().hitChance, *g_randomGenerator);
        m_picturesHud->SetPlayerCoordinates(m_mark.x, m_mark.y);
        m_picturesHud->SetPlayerMarker();
    }
    else
    {
        // The placement delay's elapsed time; 0 once the countdown has begun, as the delay has then run out.
        QuizSides::AddSecondsToAnswer(*this, *m_activePlayer, m_placementTimer->GetElapsed());
        m_mark = m_picturesHud->GetPlayerCoordinates();
    }
    // The mark the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz mark %d %d %d %s", IsFirstPlayer(m_activePlayer) ? 0 : 1, m_mark.x, m_mark.y,
                       IsMarkCorrect() ? "right" : "wrong");
    FlashFile::SetInputEnabled(false);
    PlayIdleOn(m_activePlayer);
    // CountDownExit leaves this timer running, so a mark confirmed during the countdown needs it
    // stopped here.
    GetQuizTimer().Stop();
    // Stopped only after its elapsed time has been read above for the human's answer time.
    m_placementTimer->Stop();
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
}

void FehlerbilderMiniGame::LocationCorrectEnter()
{
    ShowWidgets(true);
    m_picturesHud->SetCorrect(true);
    m_picturesHud->ResolvePlayer();
    QuizSides::React(GetAudience(), "clap_small", 0.5f, 4.0f);
    PlayAnswerSound(true);
    // Added before the state ends, so the game-over check that follows already sees the new score.
    QuizSides::AddPoints(*this, *m_activePlayer, 1);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_FEHL_CORR, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(E::CONGRATS_FINISHED);
}

void FehlerbilderMiniGame::LocationWrongEnter()
{
    ShowWidgets(true);
    m_picturesHud->SetCorrect(false);
    m_picturesHud->ResolvePlayer();
    QuizSides::React(GetAudience(), "disappointed", 0.0f, 0.0f);
    PlayAnswerSound(false);
    // A wrong mark gives the point to the other side, while the voice-over and the wrong-answer
    // count still concern the player who marked.
    QuizSides::AddPoints(*this, *GetOpponent(), 1);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_FEHL_WRONG, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(E::WRONG_VOICE_FINISHED);
    QuizSides::CountWrongAnswer(*this, *m_activePlayer);
}

void FehlerbilderMiniGame::CountDownEnter()
{
    ShowWidgets(true);
    QuizSides::MakeActive(*this, GetMiniGameHost(), m_activePlayer);
    QuizTimer& countdown = GetQuizTimer();
    // Only the active player's panel is a target here; BUZZ COUNTDOWN uses the same timer with
    // both panels.
    countdown.SetTargets(GetHudPlayer(IsFirstPlayer(m_activePlayer) ? 0 : 1), nullptr);
    countdown.Start(COUNTDOWN_SECONDS, E::COUNTDOWN_FINISHED);
    // Input and the marking hint are for a human; the computer's mark is made in CirclePlacedEnter
    // without the movie's input.
    if (!m_activePlayer->IsComputer())
    {
        FlashFile::SetInputEnabled(true);
        GetMiniGameHost().ShowTutorialText(1, false);
    }
}

void FehlerbilderMiniGame::CountDownExit()
{
    GetMiniGameHost().ClearActivePlayer();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().HideTutorial();
}

// Scores like a wrong mark, for the opponent. No mark is stored, so m_mark keeps its earlier
// value; this path goes to the solution without passing the branch that reads it.
void FehlerbilderMiniGame::PlayerTimeoutEnter()
{
    ShowScene("SCENE_CENTER");
    ShowWidgets(true);
    GetMiniGameHost().ClearActivePlayer();
    QuizSides::AddPoints(*this, *GetOpponent(), 1);
    // The missing mark the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz no mark %d", IsFirstPlayer(m_activePlayer) ? 0 : 1);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT3, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(E::TIMEOUT_VOICE_FINISHED);
}

void FehlerbilderMiniGame::BuzzCountdownEnter()
{
    ShowScene("SCENE_CENTER");
    ShowWidgets(true);
    QuizSides::SetBothActive(*this, GetMiniGameHost());
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(0), GetHudPlayer(1));
    countdown.Start(COUNTDOWN_SECONDS, E::BUZZ_TIMEOUT);
    ShowBuzzTutorial();
}

void FehlerbilderMiniGame::BuzzCountdownExit()
{
    // A buzz leaves the countdown unfinished. It must stop here, as the placement countdown uses
    // the same timer with a different event.
    GetQuizTimer().Stop();
    GetMiniGameHost().HideTutorial();
}

// Nobody scores and m_activePlayer stays untouched, so nothing on this path may rely on it as this
// round's player.
void FehlerbilderMiniGame::BuzzTimeoutEnter()
{
    ShowScene("SCENE_CENTER");
    ShowWidgets(true);
    // The timeout the screen shows when nobody buzzed, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz nobody buzzed");
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0.0f, 0);
    QueueVoiceEvent(E::BUZZ_TIMEOUT_VOICE_FINISHED);
}

void FehlerbilderMiniGame::ShowSolutionEnter()
{
    ShowScene("SCENE_CENTER");
    // Shows the widgets one by one and not through ShowWidgets, which would also set the overlay;
    // here it stays as the previous state left it.
    m_questionHud->SetVisible(true);
    m_picturesHud->SetVisible(true);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_GEN_SOLUTION, 0.0f, 0);
    QueueVoiceEvent(E::SHOW_SOLUTION_VOICE_FINISHED);
}

void FehlerbilderMiniGame::HighlightLocationEnter()
{
    ShowScene("SCENE_CENTER");
    ShowWidgets(true);
    // Reveals the place that NextRoundEnter handed over with SetResolveCoordinates. The state's 3
    // seconds then lead to the game-over check.
    m_picturesHud->Resolve();
    PlayRevealSound();
    PostEvent(String(E::CORRECT_ANSWER_VOICE_FINISHED));
}

void FehlerbilderMiniGame::ShowWidgets(bool overlay)
{
    m_questionHud->SetVisible(true);
    m_picturesHud->SetVisible(true);
    SetShowBackground(overlay);
}

Player* FehlerbilderMiniGame::GetOpponent() const
{
    // Depends on m_activePlayer, so it is meant for the states after a buzz; its callers
    // dereference the result directly.
    return GetMiniGameHost().GetOpponent(m_activePlayer);
}

// Callers start their voice-over first and queue the event after it. The event is what takes their
// state onward, so a voiced state that skipped this call would not move on.
void FehlerbilderMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(String(event), VOICE_EVENT_OFFSET);
}
