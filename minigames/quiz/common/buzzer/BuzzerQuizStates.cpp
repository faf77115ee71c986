// The states of the buzzer flow, in the order a question passes them.
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizAnswers.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"
#include "minigames/quiz/common/buzzer/QuizBuzzers.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentTunables.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

void BuzzerQuizMiniGame::ShowBuzzTutorial()
{
    if (GetPlayer(0)->IsHuman() && GetPlayer(1)->IsHuman())
        GetMiniGameHost().ShowTutorialTexts(TUTORIAL_BUZZ, TUTORIAL_SECOND_BUZZ, false);
    else
        GetMiniGameHost().ShowTutorialText(TUTORIAL_BUZZ, false);
}

void BuzzerQuizMiniGame::NextQuestionEnter()
{
    ShowScene("SCENE_CENTER");
    if (IdlesAsTheSceneShows())
        PlayIdleOnPlayers(true);
    ClearActive();
    m_activePlayer = nullptr;
    m_questionHud->SetVisible(false);
    m_answersHud->SetVisible(false);
    SetShowBackground(false);
    PrepareNextQuestion();
    if (!IdlesAsTheSceneShows())
        PlayIdleOnPlayers(true);
    GetAi().ClearWrongAnswers();
    VoiceOverId voiceOver = VoiceOverId::ID_NEXT;
    if (m_questionCount == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic(GetMusicName(), true);
        voiceOver = GetFirstQuestionVoiceOver();
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    QueueVoiceEvent(m_events.nextQuestionVoiceFinished);
}

void BuzzerQuizMiniGame::ShowQuestionEnter()
{
    BeginQuestion();
    QuizSystem& questions = GetQuizSystem();
    QuizAi& ai = GetAi();
    ai.ClearRightAnswers();
    for (std::int32_t i = 0; i < questions.GetAnswerCount(); ++i)
        if (questions.GetAnswer(i).correct)
            ai.AddRightAnswer(i);
    ai.StartBuzzTimer();
    // The photo quiz empties the taken answers only between pictures; emptying them here too changes
    // nothing for it (nothing is taken before the buzz) and keeps the three games on this one flow.
    ai.ClearWrongAnswers();
    m_chosenAnswer = 0;
    m_secondChance = false;
    m_buzzTimer->Start(GetTunables().noBuzzTimeout - COUNTDOWN_SECONDS, m_events.startBuzzCountdown);
    m_answerDelayTimer->Reset();
    GetQuizTimer().Reset();

    ShowQuestion();
    m_questionHud->SetVisible(true);
    m_answersHud->SetVisible(false);
    SetShowBackground(true);
    m_activePlayer = nullptr;
    SetBothActive();
    const BuzzerQuizAnswers answers = ReadBuzzerQuizAnswers(questions);
    m_rightAnswer = answers.FirstRight();
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(ANSWER_COUNT); ++i)
    {
        m_answersHud->SetAnswerIcons(i, -1, -1);
        m_answersHud->SetAnswerLocked(i, false);
        m_answersHud->SetAnswerState(i, ANSWER_NEUTRAL);
        m_answersHud->SetAnswerText(i, Text(answers.texts[i].GetCString()));
    }
    PlayBuzzerAnimation(GetPlayer(0));
    PlayBuzzerAnimation(GetPlayer(1));
    ShowBuzzTutorial();
    ++m_questionCount;
    // The question on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz question %d %s", m_questionCount, questions.GetCurrentQuestion().text);
    EndQuestionSetup();
}

void BuzzerQuizMiniGame::QuestionUpdate(float dt)
{
    UpdateQuestionView(dt);
    CheckBuzzers();
}

void BuzzerQuizMiniGame::CheckBuzzers()
{
    if (Player* player = QuizBuzzers::TakeBuzz(*this, GetTunables().postBuzzDelay, m_events.playerBuzzed))
    {
        m_activePlayer = player;
        OnBuzz(player);
    }
}

void BuzzerQuizMiniGame::QuestionExit()
{
    OnQuestionHidden();
    m_buzzTimer->Stop();
    GetMiniGameHost().HideTutorial();
}

void BuzzerQuizMiniGame::BuzzCountdownEnter()
{
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(0), GetHudPlayer(1));
    countdown.Start(COUNTDOWN_SECONDS, m_events.buzzTimeout);
    m_questionHud->SetVisible(true);
    m_answersHud->SetVisible(false);
    SetShowBackground(true);
    SetBothActive();
    ShowBuzzTutorial();
    OnBuzzCountdown();
}

void BuzzerQuizMiniGame::BuzzCountdownExit()
{
    OnQuestionHidden();
    GetQuizTimer().Stop();
    GetMiniGameHost().HideTutorial();
}

void BuzzerQuizMiniGame::BuzzTimeoutEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0.0f, 0);
    QueueVoiceEvent(m_events.buzzTimeoutVoiceFinished);
    OnBuzzTimeout();
}

void BuzzerQuizMiniGame::ShowAnswersEnter()
{
    ShowAnsweringSide();
    m_answerDelayTimer->Start(GetTunables().playerTimerDelay, m_events.countdownStart);
    m_answersHud->SetVisible(true);
    // The guest quiz's order, which the licence-plate and photo quizzes share rather than keep their own
    // (one flow for the three games): the overlay is already on from the question and the answering side
    // is made active within the same frame, so nothing a player sees or hears differs between them.
    SetShowBackground(true);
    GetVoiceApparatus().RemoveAllVoiceOvers();
    MakeActive(m_activePlayer);
    if (!LightsAnsweringPanel())
        for (std::int32_t index = 0; index < 2; ++index)
            if (HudPlayer* panel = GetHudPlayer(index))
                panel->SetActive(false);
    AskActivePlayer();
    OnAnswersShown();
}

void BuzzerQuizMiniGame::ShowAnsweringSide()
{
    ShowScene(IsFirstPlayer(m_activePlayer) ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
}

void BuzzerQuizMiniGame::AskActivePlayer()
{
    QuizSides::Ask(*this, GetMiniGameHost(), *m_activePlayer);
}

void BuzzerQuizMiniGame::AskingExit()
{
    ClearActive();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().HideTutorial();
}

void BuzzerQuizMiniGame::CountDownEnter()
{
    MakeActive(m_activePlayer);
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(IsFirstPlayer(m_activePlayer) ? 0 : 1), nullptr);
    countdown.Start(COUNTDOWN_SECONDS, m_events.countdownFinished);
    if (!m_activePlayer->IsComputer())
    {
        FlashFile::SetInputEnabled(true);
        GetMiniGameHost().ShowTutorialText(TUTORIAL_ANSWER, false);
    }
    OnCountDown();
}

void BuzzerQuizMiniGame::CountDownExit()
{
    // The guest quiz resets the countdown here; the other two games share it (one flow for the three),
    // and it is harmless for them: the countdown has run out when the state leaves on its event, and a
    // chosen answer stops it at once.
    GetQuizTimer().Reset();
    AskingExit();
}

void BuzzerQuizMiniGame::AnswerChosenEnter()
{
    QuizAi& ai = GetAi();
    if (m_activePlayer->IsComputer())
        m_chosenAnswer = ai.ChooseAnswer();
    ai.AddWrongAnswer(m_chosenAnswer);
    // The answer the screen shows, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz answer %d %d %s", IsFirstPlayer(m_activePlayer) ? 0 : 1, m_chosenAnswer,
                       IsAnswerCorrect() ? "right" : "wrong");
    const auto chosen = static_cast<std::uint32_t>(m_chosenAnswer);
    m_answersHud->SetAnswerIcons(chosen, m_activePlayer->GetCharacterNumber(), -1);
    m_answersHud->SetAnswerLocked(chosen, true);
    FlashFile::SetInputEnabled(false);
    PlayIdleOn(m_activePlayer);
    // The delay's elapsed time; 0 once the countdown has begun, as the delay has then run out.
    if (IsFirstPlayer(m_activePlayer) && m_activePlayer->IsHuman())
        RecordAnswerTime(m_answerDelayTimer->GetElapsed());
    GetQuizTimer().Stop();
    m_answerDelayTimer->Stop();
    ClearActive();
    GetMiniGameHost().HideTutorial();
}

void BuzzerQuizMiniGame::AddPoints(Player* player, std::int32_t points)
{
    QuizSides::AddPoints(*this, *player, points);
}

void BuzzerQuizMiniGame::AnswerCorrectEnter()
{
    QuizSides::React(GetAudience(), "clap_small", 0.5f, 4.0f);
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_RIGHT);
    PlayAnswerSound(true);
    GetVoiceApparatus().PlayVoiceOver(GetCorrectVoiceOver(), 0.0f, ActiveSpeaker());
    AddPoints(m_activePlayer, m_secondChance ? 2 : 1);
    if (m_secondChance)
        QuizSides::React(GetAudience(), "clap_med", 0.7f, 5.0f);
    QueueVoiceEvent(m_events.congratsFinished);
}

void BuzzerQuizMiniGame::AnswerWrongEnter()
{
    QuizSides::React(GetAudience(), "disappointed", 0.0f, 0.0f);
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_WRONG);
    PlayAnswerSound(false);
    if (const std::optional<VoiceOverId> wrong = GetWrongVoiceOver())
        GetVoiceApparatus().PlayVoiceOver(*wrong, 0.0f, ActiveSpeaker());
    QuizSides::CountWrongAnswer(*this, *m_activePlayer);
}

void BuzzerQuizMiniGame::PlayerWrongEnter()
{
    if (const std::optional<VoiceOverId> wait = GetWaitVoiceOver())
        GetVoiceApparatus().PlayVoiceOver(*wait, 0.0f, ActiveSpeaker());
    QueueVoiceEvent(m_events.playerWrongVoiceFinished);
}

void BuzzerQuizMiniGame::BothWrongEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0.0f, ActiveSpeaker());
    QueueVoiceEvent(m_events.bothWrongVoiceFinished);
}

// The marker is cleared first, as the guest quiz does and the other two games share (one flow for the
// three): the speaker still comes from the side that timed out, so the line is the same either way.
void BuzzerQuizMiniGame::PlayerTimeoutEnter()
{
    ClearActive();
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT1, 0.0f, ActiveSpeaker());
    QueueVoiceEvent(m_events.timeoutVoiceFinished);
}

void BuzzerQuizMiniGame::OtherPlayerTimeoutEnter()
{
    AddPoints(m_activePlayer, 1);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_WRONGPPOINT, 0.0f, ActiveSpeaker());
    QueueVoiceEvent(m_events.wrongPointVoiceFinished);
}

void BuzzerQuizMiniGame::OtherPlayersChanceEnter()
{
    m_activePlayer = GetMiniGameHost().GetOpponent(m_activePlayer);
    MakeActive(m_activePlayer);
    QuizSides::OpenAnswer(*this, *m_activePlayer);
    m_secondChance = true;
    PlayThinkAnimation(m_activePlayer);
}

void BuzzerQuizMiniGame::ShowSolutionEnter()
{
    m_answersHud->SetVisible(true);
    if (ClearsVoicesBeforeSolution())
        GetVoiceApparatus().ClearAndPlayVoiceOver(GetSolutionVoiceOver(), 0.0f, 0);
    else
        GetVoiceApparatus().PlayVoiceOver(GetSolutionVoiceOver(), 0.0f, 0);
    QueueVoiceEvent(m_events.showSolutionVoiceFinished);
}

void BuzzerQuizMiniGame::HighlightAnswerEnter()
{
    if (m_rightAnswer >= 0)
        m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_rightAnswer), ANSWER_RIGHT);
    PlayRevealSound();
    QuizSides::React(GetAudience(), "ahh", 0.0f, 0.0f);
    if (const std::optional<String> file = GetSolutionVoiceOverFile())
        PlayVoiceOver(*file);
    EndHighlight(m_events.correctAnswerVoiceFinished);
}

void BuzzerQuizMiniGame::RecordAnswerTime(float seconds)
{
    AddToStatisticFloat(STATISTIC_SECONDS_TO_ANSWER, seconds);
}

void BuzzerQuizMiniGame::EndHighlight(const String& event)
{
    QueueVoiceEvent(event);
}
