// The sample quiz minigame through the manager's calls, from its data to game over and its teardown: the opponent buzzes and answers by its seeded
// rolls, the human answers one question right and one wrong, and the quiz record keeps its place.
#include "minigames/framework/quiz/QuizSystem.h"
#include "platform/windows/ManualClock.h"
#include "tests/minigames/framework/quiz/QuizFixture.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/support/SampleData.h"
#include "tools/sampleminigames/SampleQuizMiniGame.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace
{
constexpr const char* kSampleQuiz = "SampleQuiz03MiniGame";

class SampleQuizMiniGameTest : public SampleGameFixture
{
protected:
    SampleQuizMiniGameTest()
    {
        MiniGameSaveData::SetInstance(&m_quizSave);
        Manager().SetCurrentName(kSampleQuiz);
        m_clock.SetLocalTime({2026, 12, 2, 15, 13, 9, 5, 250});
        g_randomGenerator->SetSeed(2024);
    }
    ~SampleQuizMiniGameTest() override
    {
        MiniGameSaveData::SetInstance(&m_save);
        g_randomGenerator->SetSeed(1);
    }

    // The sample games' data: 3 questions, 6 s to answer ("MiniGameInfo"), 10 s on the pc.
    static String DataFolder() { return String(TestDataPath(std::string("/MiniGames/") + kSampleQuiz).c_str()); }

    static std::string StateOf(const MiniGame& game)
    {
        return game.GetCurrentState() != nullptr ? game.GetCurrentState()->GetName().GetCString() : std::string();
    }

    bool RunUntil(MiniGame& game, const std::string& state, float seconds)
    {
        for (float time = 0.0f; time < seconds && StateOf(game) != state; time += FRAME)
            Frame(game);
        return StateOf(game) == state;
    }

    // The direction of the first right (or wrong) answer on screen.
    static std::uint32_t AnswerAction(const SampleQuizMiniGame& game, bool right)
    {
        for (std::int32_t i = 0; i < 4; ++i)
            if (game.GetQuizSystem().GetAnswer(i).correct == right)
                return SampleQuizMiniGame::ANSWER_ACTIONS[i];
        return 0;
    }

    QuizSaveData m_quizSave;
    ManualClock m_clock;
};
} // namespace

TEST_F(SampleQuizMiniGameTest, TheOpponentAndTheHumanAnswerThreeQuestionsToGameOver)
{
    std::unique_ptr<MiniGame> created = Create(kSampleQuiz);
    auto* game = dynamic_cast<SampleQuizMiniGame*>(created.get());
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->GetName(), kSampleQuiz);
    LoadAndInitialize(*game, kSampleQuiz, DataFolder());
    PlayToReadyUp(*game);
    ASSERT_TRUE(RunUntil(*game, SampleQuizMiniGame::QUESTION_STATE, 2.0f));

    // Question 1: the human waits; the opponent buzzes and answers.
    ASSERT_TRUE(RunUntil(*game, SampleQuizMiniGame::ANSWER_STATE, 6.0f));
    EXPECT_EQ(game->GetAnsweringPlayer(), 1);
    ASSERT_TRUE(RunUntil(*game, SampleQuizMiniGame::QUESTION_STATE, 6.0f));
    EXPECT_EQ(game->GetAskedCount(), 2);
    const std::int32_t opponentPoints = m_second.GetPoints();

    // Question 2: the human buzzes first and answers right; question 3 wrong.
    for (const bool right : {true, false})
    {
        Frame(*game, Player::ACTION_BUTTON);
        // The buzz is posted; the next frame handles it.
        Frame(*game);
        ASSERT_EQ(StateOf(*game), SampleQuizMiniGame::ANSWER_STATE);
        EXPECT_EQ(game->GetAnsweringPlayer(), 0);
        Frame(*game, AnswerAction(*game, right));
        Frame(*game);
    }
    ASSERT_TRUE(RunUntil(*game, "GAME OVER", 30.0f));
    EXPECT_EQ(m_first.GetPoints(), 1);
    // The opponent's answer was right (a point) or wrong (counted with the human's one).
    EXPECT_EQ(m_quizSave.ints["wrongAnswers"], 2 - opponentPoints);
    const QuizSaveData::Entry& saved = m_quizSave.entries[kSampleQuiz];
    EXPECT_EQ(saved.seed, 13 * 3600000 + 9 * 60000 + 5 * 1000 + 250);
    EXPECT_EQ(saved.index, 2);
    EXPECT_TRUE(saved.aborted);
    EXPECT_EQ(m_quizSave.saves, 1);

    // Leaving the game marks the record as finished properly and saves it again.
    game->Exit();
    EXPECT_FALSE(m_quizSave.entries[kSampleQuiz].aborted);
    EXPECT_EQ(m_quizSave.entries[kSampleQuiz].index, 2);
    EXPECT_EQ(m_quizSave.saves, 2);
}

TEST_F(SampleQuizMiniGameTest, AnOpponentThatNeverBuzzesLetsEachCountdownRunOutAndTheFirstSaveWaitsOnTheGamesClock)
{
    std::unique_ptr<MiniGame> created = Create(kSampleQuiz);
    auto* game = dynamic_cast<SampleQuizMiniGame*>(created.get());
    ASSERT_NE(game, nullptr);
    LoadAndInitialize(*game, kSampleQuiz, DataFolder());
    game->GetAi().GetDifficultySettings(game->GetDifficulty()).noBuzzChance = 100;
    // The save routine is busy for three looks: the question set-up waits for it on the game's clock,
    // which moves on by each look's sleep, and saves once.
    m_quizSave.busyPolls = 3;
    const std::int64_t before = m_clock.PerformanceCounter();
    PlayToReadyUp(*game);
    ASSERT_TRUE(RunUntil(*game, SampleQuizMiniGame::QUESTION_STATE, 2.0f));
    EXPECT_EQ(m_quizSave.saves, 1);
    EXPECT_EQ(m_clock.PerformanceCounter() - before,
              3 * QuizSystem::SAVE_POLL_MILLISECONDS * ManualClock::FREQUENCY / 1000);

    // "Never" is the largest float: the opponent does not buzz, and each countdown of 10 s runs out.
    EXPECT_EQ(game->GetAi().GetBuzzTimer(), std::numeric_limits<float>::max());
    bool answered = false;
    float played = 0.0f;
    for (; played < 60.0f && StateOf(*game) != "GAME OVER"; played += FRAME)
    {
        Frame(*game);
        answered = answered || StateOf(*game) == SampleQuizMiniGame::ANSWER_STATE;
    }
    EXPECT_FALSE(answered);
    EXPECT_EQ(StateOf(*game), "GAME OVER");
    EXPECT_GE(played, 3 * 10.0f);
    EXPECT_EQ(m_first.GetPoints() + m_second.GetPoints(), 0);
    game->Exit();
}
