/*
 * Joins the question, buzz, answer and solution states of a buzzer quiz into one state machine and
 * loads what those states show and say. The constructor makes the timers and states;
 * LoadBuzzerContent must run before READY UP ends, since until then IsGameOver holds and no
 * question is asked. Timers, buzzers, voice-overs and the answers widget post names from m_events,
 * and the current state's transitions turn them into the next state. The branches decide from the
 * chosen and right answer, the second-chance flag, the question count and the points.
 */
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "foundation/core/BranchState.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/Timer.h"
#include "foundation/core/TransitionState.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/minigame/MiniGameHost.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"
#include "minigames/quiz/common/buzzer/QuizSides.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentTunables.h"
#include "ui/base/HotspotManager.h"
#include "ui/hud/HudAnswers.h"
#include "ui/hud/HudPlayer.h"
#include "ui/hud/HudQuestion.h"
#include "world/players/Player.h"

BuzzerQuizMiniGame::BuzzerQuizMiniGame(const BuzzerQuizEvents& events, const char* nextQuestionState,
                                       std::int32_t firstChosenAnswer)
    : m_events(events), m_chosenAnswer(firstChosenAnswer), m_buzzTimer(CreateTimer()),
      m_answerDelayTimer(CreateTimer())
{
    // The states are only bound to their handlers here, not entered, so none of the hooks a
    // derived game implements runs before that game is constructed.
    BuildStateMachine(nextQuestionState);
}

BuzzerQuizMiniGame::~BuzzerQuizMiniGame() = default;

void BuzzerQuizMiniGame::BuildStateMachine(const char* nextQuestionState)
{
    using Enter = State::Callback;
    using Update = State::UpdateCallback;
    using Self = BuzzerQuizMiniGame;
    State* nextQuestion = AddEventDrivenState(nextQuestionState, Enter(this, &Self::NextQuestionEnter), Update(), Enter());
    State* showQuestion = AddEventDrivenState("SHOW QUESTION", Enter(this, &Self::ShowQuestionEnter),
                                              Update(this, &Self::QuestionUpdate), Enter(this, &Self::QuestionExit));
    // Shares QuestionUpdate with SHOW QUESTION, so a side can still buzz while the countdown runs.
    State* buzzCountdown = AddEventDrivenState("BUZZ COUNTDOWN", Enter(this, &Self::BuzzCountdownEnter),
                                               Update(this, &Self::QuestionUpdate), Enter(this, &Self::BuzzCountdownExit));
    State* buzzTimeout = AddEventDrivenState("BUZZ TIMEOUT", Enter(this, &Self::BuzzTimeoutEnter), Update(), Enter());
    State* showAnswers =
        AddEventDrivenState("SHOW ANSWERS", Enter(this, &Self::ShowAnswersEnter), Update(), Enter(this, &Self::AskingExit));
    // Has an exit of its own because the quiz timer must be reset as well; CountDownExit does that
    // and then calls AskingExit, the exit of SHOW ANSWERS.
    State* countDown =
        AddEventDrivenState("COUNT DOWN", Enter(this, &Self::CountDownEnter), Update(), Enter(this, &Self::CountDownExit));
    State* answerChosen = AddTransitionState("ANSWER CHOSEN", Enter(this, &Self::AnswerChosenEnter), Enter());
    State* answerCorrect = AddEventDrivenState("ANSWER CORRECT", Enter(this, &Self::AnswerCorrectEnter), Update(), Enter());
    State* answerWrong = AddTransitionState("ANSWER WRONG", Enter(this, &Self::AnswerWrongEnter), Enter());
    State* playerWrong = AddEventDrivenState("PLAYER WRONG", Enter(this, &Self::PlayerWrongEnter), Update(), Enter());
    State* bothWrong = AddEventDrivenState("BOTH WRONG", Enter(this, &Self::BothWrongEnter), Update(), Enter());
    State* playerTimeout = AddEventDrivenState("PLAYER TIMEOUT", Enter(this, &Self::PlayerTimeoutEnter), Update(), Enter());
    State* otherPlayerTimeout =
        AddEventDrivenState("OTHER PLAYER TIMEOUT", Enter(this, &Self::OtherPlayerTimeoutEnter), Update(), Enter());
    State* otherPlayersChance = AddTransitionState("OTHER PLAYER'S CHANCE", Enter(this, &Self::OtherPlayersChanceEnter), Enter());
    State* showSolution = AddEventDrivenState("SHOW SOLUTION", Enter(this, &Self::ShowSolutionEnter), Update(), Enter());
    State* highlightAnswer =
        AddEventDrivenState("HIGHLIGHT ANSWER", Enter(this, &Self::HighlightAnswerEnter), Update(), Enter());

    // In each branch the first state is taken when the condition holds and the second when it does
    // not: here the final wideshot when the game is over, else the next question.
    State* isGameOver = AddBranchState("BRANCH IS GAME OVER", BranchState::Condition(this, &Self::GameOverCondition),
                                       GetFinalWideshotState(), nextQuestion);
    State* isAnswerCorrect = AddBranchState("BRANCH IS ANSWER CORRECT", BranchState::Condition(this, &Self::AnswerCorrectCondition),
                                            answerCorrect, answerWrong);
    // The flag is still false after the first side's wrong answer, which leads to PLAYER WRONG;
    // OTHER PLAYER'S CHANCE sets it, so a second wrong answer leads to BOTH WRONG.
    State* chanceAfterWrong = AddBranchState("BRANCH IS OTHER PLAYER'S CHANCE AFTER WRONG",
                                             BranchState::Condition(this, &Self::SecondChanceCondition), bothWrong, playerWrong);
    State* chanceAfterTimeout = AddBranchState("BRANCH IS OTHER PLAYER'S CHANCE AFTER TIMEOUT",
                                               BranchState::Condition(this, &Self::SecondChanceCondition), otherPlayerTimeout,
                                               playerTimeout);

    m_answerCorrectState = answerCorrect;
    m_highlightAnswerState = highlightAnswer;
    m_gameOverBranch = isGameOver;

    const BuzzerQuizEvents& e = m_events;
    GetReadyUpState()->SetTransition(isGameOver, MINIGAME_EVENT_READY_UP_FINISHED);
    nextQuestion->SetTransition(showQuestion, e.nextQuestionVoiceFinished);
    showQuestion->SetTransition(showAnswers, e.playerBuzzed);
    showQuestion->SetTransition(buzzCountdown, e.startBuzzCountdown);
    buzzCountdown->SetTransition(showAnswers, e.playerBuzzed);
    buzzCountdown->SetTransition(buzzTimeout, e.buzzTimeout);
    // A question without a right answer ends through SHOW SOLUTION and HIGHLIGHT ANSWER, whether
    // nobody buzzed, both were wrong or the second chance ran out. A right answer goes straight to
    // the game-over branch.
    buzzTimeout->SetTransition(showSolution, e.buzzTimeoutVoiceFinished);
    showSolution->SetTransition(highlightAnswer, e.showSolutionVoiceFinished);
    highlightAnswer->SetTransition(isGameOver, e.correctAnswerVoiceFinished);
    // An answer given during the player timer delay skips COUNT DOWN; the same event is taken
    // there too, so both ways meet in ANSWER CHOSEN.
    showAnswers->SetTransition(answerChosen, e.playerAnswered);
    showAnswers->SetTransition(countDown, e.countdownStart);
    answerChosen->SetTransition(isAnswerCorrect, String());
    answerCorrect->SetTransition(isGameOver, e.congratsFinished);
    answerWrong->SetTransition(chanceAfterWrong, String());
    playerWrong->SetTransition(otherPlayersChance, e.playerWrongVoiceFinished);
    bothWrong->SetTransition(showSolution, e.bothWrongVoiceFinished);
    countDown->SetTransition(answerChosen, e.playerAnswered);
    countDown->SetTransition(chanceAfterTimeout, e.countdownFinished);
    playerTimeout->SetTransition(otherPlayersChance, e.timeoutVoiceFinished);
    otherPlayerTimeout->SetTransition(showSolution, e.wrongPointVoiceFinished);
    // The second side goes straight to COUNT DOWN, without the delay of SHOW ANSWERS. This path
    // cannot repeat within a question: the second-chance flag is set by now, so another failure
    // leads to BOTH WRONG or OTHER PLAYER TIMEOUT.
    otherPlayersChance->SetTransition(countDown, String());
}

void BuzzerQuizMiniGame::LoadBuzzerContent(const char* voiceTable, std::int32_t questionLayout,
                                           std::int32_t answersLayout)
{
    const String folder = GetGameFolder();
    QuizSystem& questions = GetQuizSystem();
    m_questionsReady = questions.InitQuestions(ANSWER_COUNT, 1);
    // A table without a usable row leaves no question to ask: rather than read past its rows, the game
    // ends without points, and like every problem with data the table is named on standard error.
    if (!m_questionsReady)
        LogDataProblem("%s: '%s' holds no usable question; the game ends without points", GetName(),
                       questions.GetQuestionFile().GetCString());
    QuizAi& ai = GetAi();
    // Both ends belong to the range: 4 answers give 0 to 3.
    ai.SetAnswerRange(0, questions.GetAnswerCount() - 1);
    // The computer posts the same event as the answers widget, so the state machine treats both
    // sides alike; its choice is fetched later, in ANSWER CHOSEN.
    ai.SetAnswerCallback(GetPostEventDelegate(), m_events.playerAnswered);

    PrepareVoiceOvers();
    const String voiceFolder = String::Format("%s/VoiceOvers", folder.GetCString());
    GetVoiceApparatus().LoadVoiceOvers(String::Format("%s/%s", voiceFolder.GetCString(), voiceTable), voiceFolder, true);

    // Both widgets are made even when the table has no usable row, and stay hidden until a
    // question state shows them.
    m_questionHud = new HudQuestion(questionLayout);
    m_questionHud->SetVisible(false);
    AddHudElement(m_questionHud);
    m_answersHud = new HudAnswers(answersLayout);
    m_answersHud->SetVisible(false);
    m_answersHud->SetDrawOrder(ANSWERS_DRAW_ORDER);
    m_answersHud->onAnswer = Delegate<void, std::int32_t>(this, &BuzzerQuizMiniGame::OnAnswerSelected);
    AddHudElement(m_answersHud);
    // The panels count to the same number that IsGameOver tests, so a full panel means a won game.
    // A side may have no panel.
    for (std::int32_t index = 0; index < 2; ++index)
        if (HudPlayer* panel = GetHudPlayer(index))
            panel->SetMaxPoints(GetWinningPoints());
}

void BuzzerQuizMiniGame::OnTutorialClosed()
{
    HotspotManager::GetInstance()->SetActiveElement(m_answersHud);
}

bool BuzzerQuizMiniGame::IsClearLead() const
{
    // Only player one can have a clear lead: with 5 winning points, 5 to 0 counts, but 5 to 1 and
    // 0 to 5 do not.
    const Player* first = GetPlayer(0);
    const Player* second = GetPlayer(1);
    return first != nullptr && second != nullptr && first->GetPoints() >= GetWinningPoints() && second->GetPoints() == 0;
}

void BuzzerQuizMiniGame::Update(float dt)
{
    // Besides UpdateScene, every frame where the game asks for it (m_tunablesEveryFrame).
    if (m_tunablesEveryFrame)
        GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::All);
    // Runs after the copy, so that the base class's update already works with this frame's
    // tunables.
    QuizMiniGame::Update(dt);
}

void BuzzerQuizMiniGame::UpdateScene()
{
    QuizMiniGame::UpdateScene();
    // For a game that clears m_tunablesEveryFrame, this is the one place in this class where the
    // opponent gets its tunables.
    GetTunables().ApplyTo(GetAi(), QuizOpponentTunables::Copy::All);
}

void BuzzerQuizMiniGame::OnFinalWideshot()
{
    // The game-over branch leads here without passing NEXT QUESTION, which otherwise hides the
    // widgets and the background. Both pointers are null until LoadBuzzerContent has run.
    if (m_answersHud != nullptr)
        m_answersHud->SetVisible(false);
    if (m_questionHud != nullptr)
        m_questionHud->SetVisible(false);
    SetShowBackground(false);
}

void BuzzerQuizMiniGame::OnAnswerSelected(std::int32_t index)
{
    // The index comes from the answers movie: one outside the four answers would be read past the
    // answer list when it is scored, so it is refused.
    if (index < 0 || index >= ANSWER_COUNT)
    {
        LogError("%s: answer %d does not exist; ignored", GetName(), index);
        return;
    }
    // Stored before the event is posted, because ANSWER CHOSEN reads it to mark and score the
    // answer. When the computer is answering, that state replaces it with the computer's own
    // choice.
    m_chosenAnswer = index;
    PostEvent(m_events.playerAnswered);
}

bool BuzzerQuizMiniGame::IsGameOver() const
{
    if (!m_questionsReady)
        return true;
    // The count grows when a question shows and is tested after it has been played: it is 0 before
    // the first question and 3 after the third, which ends a tryout.
    if (IsTryout() && m_questionCount >= TRYOUT_QUESTIONS)
        return true;
    // The test is "at least", not "equal", because a second-chance answer scores 2: with 5 winning
    // points a side can go from 4 to 6.
    for (std::int32_t index = 0; index < 2; ++index)
        if (const Player* player = GetPlayer(index); player != nullptr && player->GetPoints() >= GetWinningPoints())
            return true;
    return false;
}

bool BuzzerQuizMiniGame::IsAnswerCorrect() const
{
    // Without the first test, a question with no right answer (-1) would count as solved when the
    // chosen answer is NO_ANSWER, also -1.
    return m_rightAnswer >= 0 && m_chosenAnswer == m_rightAnswer;
}

std::int32_t BuzzerQuizMiniGame::ActiveSpeaker() const
{
    // Taken from m_activePlayer and not from the manager's active player, so a line still gets the
    // right speaker after ClearActive, as in PLAYER TIMEOUT.
    return QuizSides::Speaker(*this, m_activePlayer);
}

// Changes only the manager's active player and the panels; m_activePlayer, which scoring and the
// speaker depend on, must be set separately by the states.
void BuzzerQuizMiniGame::MakeActive(Player* player)
{
    QuizSides::MakeActive(*this, GetMiniGameHost(), player);
}

void BuzzerQuizMiniGame::ClearActive()
{
    MakeActive(nullptr);
}

// Like ClearActive, this leaves the manager without an active player, but the panels light up
// instead of going dark, as either side may buzz.
void BuzzerQuizMiniGame::SetBothActive()
{
    QuizSides::SetBothActive(*this, GetMiniGameHost());
}

// Call it after the state's voice-over has been started, since the event follows the lines before
// it. States such as BOTH WRONG have no other way out, so leaving out this call would stop the
// game there.
void BuzzerQuizMiniGame::QueueVoiceEvent(const String& event)
{
    GetVoiceApparatus().QueueEvent(event, VOICE_EVENT_OFFSET);
}
