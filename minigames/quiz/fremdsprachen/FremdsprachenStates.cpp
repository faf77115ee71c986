// The states of the foreign-words game, in the order a question passes them.
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGame.h"

#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "minigames/quiz/common/buzzer/QuizBuzzers.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenEvents.h"
#include "minigames/quiz/fremdsprachen/FremdsprachenMiniGameInfo.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudAnswers.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

// Takes one question from the shuffled languages through buzz, answer and second chance to the
// revealed solution, as enter, update and exit steps of a state machine. NextQuestionEnter spreads
// the row over m_languages and m_shownAnswers, and the later steps read those. m_activePlayer is
// null until a buzz sets it, and the answer steps dereference it, so they need a buzz first. The
// steps do not call one another: timers, the buzzers and events queued behind voice lines carry
// the game onward. m_secondChance links the opponent's turn to the points and the voice line of a
// right answer.
void FremdsprachenMiniGame::NextQuestionEnter()
{
    namespace R = FremdsprachenRules;
    ShowScene("SCENE_CENTER");
    const std::vector<std::int32_t> order = ShuffledFremdsprachenOrder(R::LANGUAGE_COUNT);
    std::vector<Language> shuffled;
    // Reorders the entries left by the previous question. Each position occurs once in the order,
    // so no language is lost or doubled.
    for (const std::int32_t position : order)
        shuffled.push_back(m_languages[static_cast<std::size_t>(position)]);
    m_languages = shuffled;
    m_currentLanguage = 0;
    QuizSides::MakeActive(*this, GetMiniGameHost(), nullptr);
    m_activePlayer = nullptr;
    m_questionHud->SetVisible(false);
    m_answersHud->SetVisible(false);
    SetShowBackground(false);

    QuizSystem& questions = GetQuizSystem();
    // The row must be advanced before it is read, since ReadFremdsprachenQuestion reads the
    // current one.
    questions.NextQuestion();
    const FremdsprachenQuestion question = ReadFremdsprachenQuestion(questions);
    m_solutionVoiceOver = question.solutionVoiceOver;
    for (Language& language : m_languages)
    {
        // The entry's own index picks the cell, not its place in the shuffled list. If language 7
        // now stands first, it still takes voiceOvers[7] and words[7].
        const auto i = static_cast<std::size_t>(language.index);
        language.voiceOver = question.voiceOvers[i];
        language.word = Text(question.words[i].GetCString());
    }
    ShowCurrentLanguage();

    // Maps a screen slot to a row position. With the order 2, 0, 3, 1 the right answer, row
    // position 0, lands in slot 1, so slot 1 is what the computer player is told.
    const std::vector<std::int32_t> shown = ShuffledFremdsprachenOrder(R::ANSWER_COUNT);
    QuizAi& ai = GetAi();
    ai.ClearRightAnswers();
    for (std::int32_t k = 0; k < R::ANSWER_COUNT; ++k)
    {
        const auto position = static_cast<std::uint32_t>(k);
        const QuizAnswer& answer = question.answers[static_cast<std::size_t>(shown[position])];
        // Kept in screen order, so that HighlightAnswerEnter can use its loop index directly as
        // the HUD slot.
        m_shownAnswers[position] = answer;
        if (answer.correct)
            ai.AddRightAnswer(k);
        m_answersHud->SetAnswerIcons(position, -1, -1);
        m_answersHud->SetAnswerLocked(position, false);
        m_answersHud->SetAnswerState(position, ANSWER_NEUTRAL);
        m_answersHud->SetAnswerText(position, Text(answer.text != nullptr ? answer.text : ""));
    }
    PlayIdleOnPlayers(true);
    ai.ClearWrongAnswers();
    VoiceOverId voiceOver = VoiceOverId::ID_WORD;
    // The counter is raised only further down, so it is still 0 during the first question. The
    // transcript comes after the increment and counts from 1.
    if (m_questionsStarted == 0)
    {
        if (MusicManager* music = MusicManager::GetInstance())
            music->PlayMusic("tension_03", true);
        voiceOver = VoiceOverId::ID_FIRST;
    }
    GetVoiceApparatus().PlayVoiceOver(voiceOver, 0.0f, 0);
    QueueVoiceEvent(FremdsprachenEvents::NEXT_QUESTION_VOICE_FINISHED);
    ++m_questionsStarted;
    // The question on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz question %d %s", m_questionsStarted,
                       question.answers[0].text != nullptr ? question.answers[0].text : "");
}

// Runs again for a further language of the same question, so it clears what the last round left:
// the chosen answer, the second chance and the active player. The answers stay hidden until
// ShowAnswersEnter.
void FremdsprachenMiniGame::NextLanguageEnter()
{
    ApplyAiSettings();
    QuizAi& ai = GetAi();
    ai.StartBuzzTimer();
    ai.ClearWrongAnswers();
    m_chosenAnswer = 0;
    m_secondChance = false;
    m_activePlayer = nullptr;
    // If nobody buzzes in time, this timer raises BUZZ_TIMEOUT. CheckBuzzers stops it on a buzz.
    m_languageTimer->Start(m_settings->noBuzzTimeout, FremdsprachenEvents::BUZZ_TIMEOUT);
    m_answerDelayTimer->Reset();
    GetQuizTimer().Reset();
    ShowCurrentLanguage();
    m_questionHud->SetVisible(true);
    m_answersHud->SetVisible(false);
    SetShowBackground(true);
    QuizSides::SetBothActive(*this, GetMiniGameHost());
    PlayBuzzerAnimation(GetPlayer(0));
    PlayBuzzerAnimation(GetPlayer(1));
    // Two humans get texts 0 and 2; a computer or an absent second player leaves only text 0.
    const Player* second = GetPlayer(1);
    if (second != nullptr && second->IsHuman())
        GetMiniGameHost().ShowTutorialTexts(0, 2, false);
    else
        GetMiniGameHost().ShowTutorialText(0, false);
    const Language& language = GetCurrentLanguage();
    // An empty cell names no file: playing it would only look for a file without a name (the row's
    // reading has already reported it).
    if (!language.voiceOver.IsEmpty())
        PlayVoiceOver(language.voiceOver);
    // The word on the screen and from the speaker, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz language %d %s", language.index, language.word.ToAscii().GetCString());
}

void FremdsprachenMiniGame::NextLanguageUpdate(float /*dt*/)
{
    CheckBuzzers();
}

// The language's time stops at the buzz, so a buzz just before it runs out still counts.
void FremdsprachenMiniGame::CheckBuzzers()
{
    if (Player* player = QuizBuzzers::TakeBuzz(*this, m_settings->postBuzzDelay, FremdsprachenEvents::PLAYER_BUZZED))
    {
        // Has to be set before the answers are shown, because ShowAnswersEnter dereferences it.
        m_activePlayer = player;
        m_languageTimer->Stop();
    }
}

void FremdsprachenMiniGame::NextLanguageExit()
{
    m_languageTimer->Stop();
    GetMiniGameHost().HideTutorial();
}

// Starts the grace period before the visible countdown: when the delay runs out, COUNTDOWN_START
// is raised.
void FremdsprachenMiniGame::ShowAnswersEnter()
{
    ShowScene(IsFirstPlayer(m_activePlayer) ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    m_answerDelayTimer->Start(m_settings->playerTimerDelay, FremdsprachenEvents::COUNTDOWN_START);
    QuizSides::MakeActive(*this, GetMiniGameHost(), m_activePlayer);
    m_answersHud->SetVisible(true);
    // Cuts off the word's voice-over, which may still be playing when someone buzzes early.
    GetVoiceApparatus().RemoveAllVoiceOvers();
    QuizSides::Ask(*this, GetMiniGameHost(), *m_activePlayer);
}

// Clears only the host's active player. m_activePlayer stays, as the following steps still need to
// know who was asked.
void FremdsprachenMiniGame::AskingExit()
{
    GetMiniGameHost().ClearActivePlayer();
    FlashFile::SetInputEnabled(false);
    GetMiniGameHost().HideTutorial();
}

void FremdsprachenMiniGame::AnswerChosenEnter()
{
    QuizAi& ai = GetAi();
    // A human's choice is already in m_chosenAnswer on entry; the computer makes its choice only
    // now.
    if (m_activePlayer->IsComputer())
        m_chosenAnswer = ai.ChooseAnswer();
    // Done before the answer is judged, so a right choice is entered as well. NextLanguageEnter
    // empties the list again.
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
    QuizSides::AddSecondsToAnswer(*this, *m_activePlayer, m_answerDelayTimer->GetElapsed());
    GetQuizTimer().Stop();
    m_answerDelayTimer->Stop();
    GetMiniGameHost().ClearActivePlayer();
    GetMiniGameHost().HideTutorial();
}

// A right answer earns 1 point, or 2 on the second chance, where a second audience reaction is
// added to the first.
void FremdsprachenMiniGame::AnswerCorrectEnter()
{
    QuizSides::React(GetAudience(), "clap_small", 0.5f, 4.0f);
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_RIGHT);
    PlayAnswerSound(true);
    GetVoiceApparatus().PlayVoiceOver(m_secondChance ? VoiceOverId::ID_CORR2 : VoiceOverId::ID_CORR1, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QuizSides::AddPoints(*this, *m_activePlayer, m_secondChance ? 2 : 1);
    if (m_secondChance)
        QuizSides::React(GetAudience(), "clap_med", 0.7f, 5.0f);
    QueueVoiceEvent(FremdsprachenEvents::CONGRATS_FINISHED);
}

// Speaks no line and queues no event; PlayerWrongEnter and BothWrongEnter do that for their cases.
void FremdsprachenMiniGame::AnswerWrongEnter()
{
    QuizSides::React(GetAudience(), "disappointed", 0.0f, 0.0f);
    m_answersHud->SetAnswerState(static_cast<std::uint32_t>(m_chosenAnswer), ANSWER_WRONG);
    PlayAnswerSound(false);
    QuizSides::CountWrongAnswer(*this, *m_activePlayer);
}

void FremdsprachenMiniGame::PlayerWrongEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_WAIT, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(FremdsprachenEvents::PLAYER_WRONG_VOICE_FINISHED);
}

void FremdsprachenMiniGame::BothWrongEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT2, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(FremdsprachenEvents::BOTH_WRONG_VOICE_FINISHED);
}

// Sets scene and active side itself, because OtherPlayersChanceEnter changes the player without
// changing the scene.
void FremdsprachenMiniGame::CountDownEnter()
{
    ShowScene(IsFirstPlayer(m_activePlayer) ? "SCENE_PLAYER_1" : "SCENE_PLAYER_2");
    QuizSides::MakeActive(*this, GetMiniGameHost(), m_activePlayer);
    QuizTimer& countdown = GetQuizTimer();
    countdown.SetTargets(GetHudPlayer(IsFirstPlayer(m_activePlayer) ? 0 : 1), nullptr);
    countdown.Start(COUNTDOWN_SECONDS, FremdsprachenEvents::COUNTDOWN_FINISHED);
    // Input is opened for a human only, so clicks cannot answer for the computer. AskingExit and
    // AnswerChosenEnter close it again.
    if (!m_activePlayer->IsComputer())
    {
        FlashFile::SetInputEnabled(true);
        GetMiniGameHost().ShowTutorialText(1, false);
    }
}

void FremdsprachenMiniGame::PlayerTimeoutEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_TIMEOUT1, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    GetMiniGameHost().ClearActivePlayer();
    QueueVoiceEvent(FremdsprachenEvents::TIMEOUT_VOICE_FINISHED);
}

// The point goes to whoever m_activePlayer names on entry; the player is not switched here.
void FremdsprachenMiniGame::OtherPlayerTimeoutEnter()
{
    QuizSides::AddPoints(*this, *m_activePlayer, 1);
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_WRONGPPOINT, 0.0f, QuizSides::Speaker(*this, m_activePlayer));
    QueueVoiceEvent(FremdsprachenEvents::WRONG_POINT_VOICE_FINISHED);
}

void FremdsprachenMiniGame::BuzzTimeoutEnter()
{
    // Raised before IsLanguageLeft is asked, so the voice line fits the language to come: after
    // the first timeout the check already sees 1, not 0.
    ++m_currentLanguage;
    GetVoiceApparatus().PlayVoiceOver(IsLanguageLeft() ? VoiceOverId::ID_NEXT : VoiceOverId::ID_TIMEOUT2, 0.0f, 0);
    QueueVoiceEvent(FremdsprachenEvents::BUZZ_TIMEOUT_VOICE_FINISHED);
}

void FremdsprachenMiniGame::ShowSolutionEnter()
{
    GetVoiceApparatus().PlayVoiceOver(VoiceOverId::ID_GEN_SOLUTION, 0.0f, 0);
    QueueVoiceEvent(FremdsprachenEvents::SHOW_SOLUTION_VOICE_FINISHED);
}

void FremdsprachenMiniGame::HighlightAnswerEnter()
{
    for (std::uint32_t k = 0; k < m_shownAnswers.size(); ++k)
        if (m_shownAnswers[k].correct)
        {
            m_answersHud->SetAnswerState(k, ANSWER_RIGHT);
            break;
        }
    PlayRevealSound();
    QuizSides::React(GetAudience(), "ahh", 0.0f, 0.0f);
    // An empty cell names no file: playing it would only look for a file without a name (the row's
    // reading has already reported it).
    if (!m_solutionVoiceOver.IsEmpty())
        PlayVoiceOver(m_solutionVoiceOver);
    // Queued even when the solution has no voice-over, otherwise the game would wait here without
    // an event.
    QueueVoiceEvent(FremdsprachenEvents::CORRECT_ANSWER_VOICE_FINISHED);
}

void FremdsprachenMiniGame::OtherPlayersChanceEnter()
{
    // Must come first, as the calls below act on the new player. A second pass would hand the turn
    // back.
    m_activePlayer = GetMiniGameHost().GetOpponent(m_activePlayer);
    QuizSides::MakeActive(*this, GetMiniGameHost(), m_activePlayer);
    QuizSides::OpenAnswer(*this, *m_activePlayer);
    // Lasts until the next language or question round begins in NextLanguageEnter, and doubles the
    // points for a right answer.
    m_secondChance = true;
    PlayThinkAnimation(m_activePlayer);
}

void FremdsprachenMiniGame::QueueVoiceEvent(const char* event)
{
    GetVoiceApparatus().QueueEvent(String(event), VOICE_EVENT_OFFSET);
}
