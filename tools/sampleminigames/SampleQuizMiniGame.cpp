/*
 * Runs a short quiz as a loop between two states. Entering QUESTION loads or advances the
 * question, tells the computer opponent the right answers and starts the countdown; a buzz leads
 * to ANSWER, and an answer or an expired countdown leads back. The loop ends when QuestionEnter
 * finds that enough questions were asked, or that none could be loaded. The index of the answering
 * player links the two states: it is set on a buzz and cleared when the quiz moves on.
 */
#include "tools/sampleminigames/SampleQuizMiniGame.h"

#include "data/serialization/Factory.h"
#include "data/serialization/Serializer.h"
#include "foundation/core/EventDrivenState.h"
#include "input/InputController.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/MiniGameSaveData.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/framework/quiz/QuizTimer.h"
#include "world/players/Player.h"

const String SampleQuizMiniGame::NEXT_QUESTION("SAMPLE_NEXT_QUESTION");
const String SampleQuizMiniGame::BUZZED("SAMPLE_BUZZED");
const String SampleQuizMiniGame::AI_ANSWERED("SAMPLE_AI_ANSWERED");
const String SampleQuizMiniGame::TIME_UP("SAMPLE_TIME_UP");
const String SampleQuizMiniGame::QUIZ_FINISHED("SAMPLE_QUIZ_FINISHED");

namespace
{
constexpr const char* kWrongAnswers = "wrongAnswers";
// Shared by the table check, the opponent's range and the input loop. ANSWER_ACTIONS must have as
// many entries.
constexpr std::int32_t kAnswers = 4;
} // namespace

void SampleQuizMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    serializer.Serialize("Question Count", questionCount);
    serializer.Serialize("Answer Time", answerTime);
}

// Only the countdown can differ by platform; the question count comes from the common section.
void SampleQuizMiniGameInfo::SerializePlatform(Serializer& serializer, const char* /*sectionName*/)
{
    serializer.Serialize("Answer Time", answerTime);
}

// As the name is stored as a pointer, the caller's string must live as long as the game.
SampleQuizMiniGame::SampleQuizMiniGame(const char* name) : m_name(name)
{
    State* question = AddEventDrivenState(QUESTION_STATE, State::Callback(this, &SampleQuizMiniGame::QuestionEnter),
                                          State::UpdateCallback(this, &SampleQuizMiniGame::QuestionUpdate),
                                          State::Callback());
    State* answer = AddEventDrivenState(ANSWER_STATE, State::Callback(),
                                        State::UpdateCallback(this, &SampleQuizMiniGame::AnswerUpdate), State::Callback());
    GetReadyUpState()->SetTransition(question, MINIGAME_EVENT_READY_UP_FINISHED);
    question->SetTransition(answer, BUZZED);
    // A transition back to the same state, so that QuestionEnter runs again and asks the next
    // question when nobody buzzed in time.
    question->SetTransition(question, TIME_UP);
    question->SetTransition(GetFinalWideshotState(), QUIZ_FINISHED);
    answer->SetTransition(question, NEXT_QUESTION);
    // The countdown keeps running while a player answers, so it can also expire here.
    answer->SetTransition(question, TIME_UP);
    answer->SetTransition(GetFinalWideshotState(), QUIZ_FINISHED);
    GetAi().SetAnswerCallback(QuizAi::AnswerCallback(this, &SampleQuizMiniGame::OnAiAnswered), AI_ANSWERED);
    // The opponent counts answers from 1, like Answer, while the quiz system counts them from 0.
    GetAi().SetAnswerRange(1, kAnswers);
}

std::int32_t SampleQuizMiniGame::QuestionCount() const
{
    const auto* info = dynamic_cast<const SampleQuizMiniGameInfo*>(GetInfo());
    // Falls back to the defaults of a fresh settings object, 2 questions, when the settings are
    // absent or of another class.
    return info != nullptr ? info->questionCount : SampleQuizMiniGameInfo().questionCount;
}

float SampleQuizMiniGame::AnswerTime() const
{
    const auto* info = dynamic_cast<const SampleQuizMiniGameInfo*>(GetInfo());
    return info != nullptr ? info->answerTime : SampleQuizMiniGameInfo().answerTime;
}

void SampleQuizMiniGame::QuestionEnter()
{
    m_answering = -1;
    // With a count of 3, the first three entries ask a question and the fourth ends the quiz.
    if (m_asked >= QuestionCount())
    {
        PostEvent(QUIZ_FINISHED);
        return;
    }
    QuizSystem& questions = GetQuizSystem();
    // The table is loaded on the first entry only. The question is then used straight after
    // InitQuestions, and NextQuestion is called just for the later ones.
    if (!m_questionsReady)
    {
        questions.AddQuestionFile(String::Format("%s/Questions.csv", GetDataFolder().GetCString()));
        m_questionsReady = questions.InitQuestions(kAnswers, 1);
        // The quiz ends without asking anything, and m_asked stays 0, which also keeps
        // QuestionUpdate from taking buzzes.
        if (!m_questionsReady)
        {
            PostEvent(QUIZ_FINISHED);
            return;
        }
    }
    else
    {
        questions.NextQuestion();
    }
    ++m_asked;
    QuizAi& ai = GetAi();
    // The previous question's right answers must go first, or the opponent would still count them
    // as right.
    ai.ClearRightAnswers();
    for (std::int32_t i = 0; i < questions.GetAnswerCount(); ++i)
        if (questions.GetAnswer(i).correct)
            ai.AddRightAnswer(i + 1);
    ai.StartBuzzTimer();
    // One countdown covers both buzzing and answering, as a buzz does not restart it here: with 10
    // seconds, a buzz after 4 leaves 6 for the answer.
    GetQuizTimer().Start(AnswerTime(), TIME_UP);
}

void SampleQuizMiniGame::QuestionUpdate(float /*dt*/)
{
    // Ignores further presses once somebody has buzzed, even if the state has not changed yet.
    if (m_answering >= 0 || m_asked == 0)
        return;
    // Player 0 is checked first and so wins when both press in the same update.
    for (std::int32_t index = 0; index < 2; ++index)
    {
        Player* player = GetPlayer(index);
        if (player != nullptr && player->IsButtonPressed())
        {
            m_answering = index;
            PlayBuzzerSound(index == 0);
            PostEvent(BUZZED);
            return;
        }
    }
}

void SampleQuizMiniGame::AnswerUpdate(float /*dt*/)
{
    const Player* player = GetPlayer(m_answering);
    // The computer's answer arrives through OnAiAnswered instead.
    if (player == nullptr || player->IsComputer())
        return;
    // Checked in ascending order, so the lowest answer number counts when several directions are
    // held at once.
    for (std::int32_t number = 1; number <= kAnswers; ++number)
    {
        const float value = InputController::GetInstance()->GetValue(ANSWER_ACTIONS[number - 1],
                                                                     static_cast<std::int32_t>(player->GetController()), 0);
        if (value > 0.0f)
        {
            Answer(number);
            return;
        }
    }
}

void SampleQuizMiniGame::OnAiAnswered(const String& /*event*/)
{
    const Player* player = GetPlayer(m_answering);
    // The opponent's event counts only while the computer is the one answering; otherwise it has
    // no effect.
    if (player != nullptr && player->IsComputer())
        Answer(GetAi().ChooseAnswer());
}

// The answer on screen at the position: its position in the row decides.
void SampleQuizMiniGame::Answer(std::int32_t number)
{
    // Answer 3 is read from index 2. Both callers have already checked that the answering player
    // exists, which the code below relies on.
    const bool correct = GetQuizSystem().GetAnswer(number - 1).correct;
    Player* player = GetPlayer(m_answering);
    PlayAnswerSound(correct);
    if (correct)
    {
        player->SetPoints(player->GetPoints() + 1);
    }
    else
    {
        AddToStatistic(kWrongAnswers, 1);
    }
    // Runs for right and wrong answers alike, so the other player gets no second try at the
    // question.
    MoveOn();
}

void SampleQuizMiniGame::MoveOn()
{
    m_answering = -1;
    // After the last question no new countdown is started, so without this stop the old one would
    // run on and still post TIME_UP.
    GetQuizTimer().Stop();
    PostEvent(NEXT_QUESTION);
}

// The eight names the sample quiz game answers to, each with its settings class.
#define SAMPLE_QUIZ_MINIGAME(Number)                                                                            \
    class SampleQuiz##Number##MiniGame final : public SampleQuizMiniGame                                       \
    {                                                                                                           \
    public:                                                                                                     \
        SampleQuiz##Number##MiniGame() : SampleQuizMiniGame("SampleQuiz" #Number "MiniGame") {}                \
    };                                                                                                          \
    FACTORY_REGISTER(MiniGame, SampleQuiz##Number##MiniGame);                                                   \
    class SampleQuiz##Number##MiniGameInfo final : public SampleQuizMiniGameInfo                               \
    {                                                                                                           \
    public:                                                                                                     \
        OBJECT_CLASS_NAME(SampleQuiz##Number##MiniGameInfo)                                                     \
    };                                                                                                          \
    FACTORY_REGISTER(MiniGameInfo, SampleQuiz##Number##MiniGameInfo)

// Each line defines and registers a game class and its settings class. The leading zero becomes
// part of both names and has to match the data folder, such as "SampleQuiz01MiniGame".
SAMPLE_QUIZ_MINIGAME(01);
SAMPLE_QUIZ_MINIGAME(02);
SAMPLE_QUIZ_MINIGAME(03);
SAMPLE_QUIZ_MINIGAME(04);
SAMPLE_QUIZ_MINIGAME(05);
SAMPLE_QUIZ_MINIGAME(06);
SAMPLE_QUIZ_MINIGAME(07);
SAMPLE_QUIZ_MINIGAME(08);
