// The quiz opponent's parameter sets and rolls: when it buzzes and answers, and which answer it gives.
#include "minigames/framework/quiz/QuizAi.h"

#include "foundation/core/RandomGenerator.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace
{
// Seeds the shared generator before each test, so the rolls repeat from run to run and the checks
// on ranges and shares below cannot fail by chance now and then. Seed 1 goes back afterwards,
// because the generator is global and outlives the test.
class QuizAiTest : public testing::Test
{
protected:
    QuizAiTest() { g_randomGenerator->SetSeed(99); }
    ~QuizAiTest() override { g_randomGenerator->SetSeed(1); }

public:
    // Public because TEST_F bodies are classes derived from this one, and C++ does not let them
    // form &QuizAiTest::OnAnswer for a protected member.
    void OnAnswer(const String& event) { m_events.emplace_back(event.GetCString()); }

protected:
    std::vector<std::string> m_events;
};

// The expected list runs in the order difficulty, shortest and longest buzz time, hit chance,
// no-answer chance, no-buzz chance. Comparing all six at once shows the whole set when one number
// differs.
void ExpectSettings(const QuizAiSettings& settings, std::vector<std::int32_t> expected)
{
    EXPECT_THAT((std::vector<std::int32_t>{settings.difficulty, settings.minBuzzTime, settings.maxBuzzTime,
                                           settings.hitChance, settings.noAnswerChance, settings.noBuzzChance}),
                testing::ElementsAreArray(expected));
}
} // namespace

TEST_F(QuizAiTest, ThreeDefaultSetsAndTheDifficultyChoosingOne)
{
    QuizAi ai(0);
    ExpectSettings(ai.GetDifficultySettings(0), {0, 7, 11, 70, 0, 0});
    ExpectSettings(ai.GetDifficultySettings(1), {1, 3, 5, 90, 0, 0});
    ExpectSettings(ai.GetDifficultySettings(2), {2, 1, 5, 70, 0, 0});

    struct Case
    {
        std::int32_t constructed;
        std::int32_t set; // -1: none
        std::int32_t current;
    };
    // An unknown difficulty is treated in two ways: the constructor falls back to set 2 (7 and -1
    // both give 2), while SetDifficulty ignores it and keeps the earlier choice (1, then 3 or -5,
    // stays 1).
    const Case cases[] = {{0, -1, 0}, {1, -1, 1}, {2, -1, 2}, {7, -1, 2}, {-1, -1, 2},
                          {0, 2, 2}, {2, 1, 1}, {1, 3, 1}, {1, -5, 1}};
    for (const Case& test : cases)
    {
        QuizAi chosen(test.constructed);
        if (test.set != -1)
            chosen.SetDifficulty(test.set);
        EXPECT_EQ(chosen.GetCurrentSettings().difficulty, test.current) << test.constructed << " then " << test.set;
        // Other values hand out the current set.
        EXPECT_EQ(&chosen.GetDifficultySettings(9), &chosen.GetCurrentSettings());
    }

    // A minigame's own numbers replace the set.
    ai.GetDifficultySettings(0).noBuzzChance = 100;
    // The AI was made with difficulty 0, so the set just changed is the current one. The getter
    // hands out a reference, and the change counts from the next roll on.
    ai.StartBuzzTimer();
    EXPECT_EQ(ai.GetBuzzTimer(), std::numeric_limits<float>::max());
}

TEST_F(QuizAiTest, TheBuzzComesInTheSetsWindowAndTheAnswerOneToFourSecondsLater)
{
    // Set 0 buzzes between 7 and 11 s, so over 500 rolls the earliest must lie in [7, 7.5) and the
    // latest in (10.5, 11). The outer bounds keep the window, the inner ones show that the rolls
    // spread over all of it.
    for (const std::int32_t difficulty : {0, 1, 2})
    {
        QuizAi ai(difficulty);
        const QuizAiSettings& settings = ai.GetCurrentSettings();
        // Both start values lie outside the windows of all three sets, so the first roll replaces
        // them.
        float earliest = 100.0f;
        float latest = 0.0f;
        for (int i = 0; i < 500; ++i)
        {
            ai.StartBuzzTimer();
            earliest = std::min(earliest, ai.GetBuzzTimer());
            latest = std::max(latest, ai.GetBuzzTimer());
            ai.StartAnswerTimer();
            EXPECT_GE(ai.GetAnswerTimer(), 1.0f);
            EXPECT_LT(ai.GetAnswerTimer(), 4.0f);
        }
        EXPECT_GE(earliest, static_cast<float>(settings.minBuzzTime)) << difficulty;
        EXPECT_LT(latest, static_cast<float>(settings.maxBuzzTime)) << difficulty;
        EXPECT_LT(earliest, static_cast<float>(settings.minBuzzTime) + 0.5f) << difficulty;
        EXPECT_GT(latest, static_cast<float>(settings.maxBuzzTime) - 0.5f) << difficulty;
    }
}

TEST_F(QuizAiTest, OnceTheBuzzTimeHasPassedEveryCheckBuzzesAndRestartsTheAnswerTime)
{
    QuizAi ai(0);
    ai.SetAnswerCallback(QuizAi::AnswerCallback(this, &QuizAiTest::OnAnswer), "AI_ANSWERED");
    ai.StartBuzzTimer();
    const float buzzTime = ai.GetBuzzTimer();
    // Stops 0.01 s short of the buzz time; the 0.02 s further down then carry it just past.
    ai.Update(buzzTime - 0.01f);
    EXPECT_FALSE(ai.CheckBuzz());
    EXPECT_FALSE(ai.IsAnswerPending());
    ai.Update(0.02f);

    EXPECT_TRUE(ai.CheckBuzz());
    EXPECT_TRUE(ai.IsAnswerPending());
    ai.Update(0.5f);
    const float left = ai.GetAnswerTimer();
    EXPECT_TRUE(ai.CheckBuzz());
    // The second check rolls the answer time anew instead of letting it run on. A caller that
    // keeps checking after the buzz therefore keeps pushing the answer back.
    EXPECT_NE(ai.GetAnswerTimer(), left);
    EXPECT_GE(ai.GetAnswerTimer(), 1.0f);

    // The answer comes once, when the answer time runs out.
    ai.Update(ai.GetAnswerTimer() - 0.01f);
    EXPECT_TRUE(m_events.empty());
    ai.Update(0.02f);
    // One more second after the answer shows that the event is not sent again.
    ai.Update(1.0f);
    EXPECT_THAT(m_events, ElementsAre("AI_ANSWERED"));
    EXPECT_FALSE(ai.IsAnswerPending());

    // A new buzz time is at least 7 s in set 0, so the passed one no longer counts.
    ai.StartBuzzTimer();
    EXPECT_FALSE(ai.CheckBuzz());
}

TEST_F(QuizAiTest, TheNoBuzzAndNoAnswerRollsMeanNever)
{
    QuizAi ai(1);
    ai.SetAnswerCallback(QuizAi::AnswerCallback(this, &QuizAiTest::OnAnswer), "AI_ANSWERED");
    ai.GetDifficultySettings(1).noBuzzChance = 100;
    ai.StartBuzzTimer();
    // A thousand steps of one second go far beyond the 5 s by which set 1 would otherwise have
    // buzzed.
    for (int frame = 0; frame < 1000; ++frame)
    {
        ai.Update(1.0f);
        EXPECT_FALSE(ai.CheckBuzz());
    }

    ai.GetDifficultySettings(1).noAnswerChance = 100;
    ai.StartAnswerTimer();
    for (int frame = 0; frame < 1000; ++frame)
        ai.Update(1.0f);
    // An answer that never comes still counts as pending, so IsAnswerPending cannot tell a slow
    // opponent from a silent one.
    EXPECT_TRUE(ai.IsAnswerPending());
    EXPECT_TRUE(m_events.empty());
}

TEST_F(QuizAiTest, TheAnswerIsARightOneOnAHitAndANumberNeitherRightNorExcludedOnAMiss)
{
    struct Case
    {
        const char* what;
        std::int32_t hitChance;
        std::vector<std::int32_t> right;
        std::vector<std::int32_t> wrong;
        std::set<std::int32_t> answers;
        bool logged;
    };
    // With the range 1 to 4, a miss draws from what is neither right nor excluded: 2 right and 3
    // excluded leave 1 and 4. With no such number left it falls back to the right ones, and with
    // no right ones either to 1. Both fallbacks write to the log.
    const Case cases[] = {
        {"miss", 0, {2}, {3}, {1, 4}, false},
        {"hit", 100, {2}, {3}, {2}, false},
        {"hit among two right ones", 100, {1, 3}, {}, {1, 3}, false},
        {"miss without a wrong candidate", 0, {1, 2}, {3, 4}, {1, 2}, true},
        {"hit without a right answer", 100, {}, {}, {1}, true},
        {"nothing at all", 0, {}, {1, 2, 3, 4}, {1}, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CapturedLog log;
        QuizAi ai(0);
        ai.GetDifficultySettings(0).hitChance = test.hitChance;
        ai.SetAnswerRange(1, 4);
        // The 99 is set only to be cleared again; if it stayed, the cases that hit would give it
        // as an answer.
        ai.SetRightAnswer(99);
        ai.ClearRightAnswers();
        for (const std::int32_t number : test.right)
            ai.AddRightAnswer(number);
        ai.AddWrongAnswer(99);
        ai.ClearWrongAnswers();
        for (const std::int32_t number : test.wrong)
            ai.AddWrongAnswer(number);
        std::set<std::int32_t> answers;
        // A hundred draws let each allowed number turn up, so comparing the whole set catches a
        // missing number as well as a forbidden one.
        for (int i = 0; i < 100; ++i)
            answers.insert(ai.ChooseAnswer());
        EXPECT_EQ(answers, test.answers);
        EXPECT_EQ(log.Contains("QuizAi::ChooseAnswer: "), test.logged);
    }
}

TEST_F(QuizAiTest, TheHitChanceDecidesTheShareOfRightAnswers)
{
    QuizAi ai(0);
    ai.SetAnswerRange(1, 4);
    ai.SetRightAnswer(3);
    int right = 0;
    int hits = 0;
    for (int i = 0; i < 2000; ++i)
    {
        right += ai.ChooseAnswer() == 3 ? 1 : 0;
        hits += ai.RollHit() ? 1 : 0;
    }
    // Set 0 hits with 70 percent, and 2000 x 0.7 = 1400. A miss picks 1, 2 or 4 and never the
    // right 3, so counting threes counts hits. The margin of 100 is nearly five standard
    // deviations (about 20.5).
    EXPECT_NEAR(right, 1400, 100);
    EXPECT_NEAR(hits, 1400, 100);
}
