// The arithmetic quiz's pure rules: the range of the computer's wrong results and the answers it draws
// from it.
#include "foundation/core/RandomGenerator.h"
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/kopfrechnen/KopfrechnenTask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

TEST(KopfrechnenRulesTest, WrongResultsLieAroundTheResultWithARadiusOfAtLeastOne)
{
    struct Case
    {
        std::int32_t result;
        std::int32_t spread;
        std::int32_t lowest;
        std::int32_t highest;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {48, 10, 44, 52},
        {3, 10, 2, 4},      // 0.3 truncates to 0, raised to 1
        {0, 0, -1, 1},      // no spread means 20 %
        {100, -5, 80, 120}, // a negative spread too
        {100, 29, 71, 129},  // 100 x 0.29 in single precision is 29
        {300, 21, 238, 362}, // 300 x 0.21 in single precision is 62.99...: 62
        {-48, 10, -52, -44}, // a negative result keeps a range to draw from
        {1000000, 1000, 1000000 - KOPFRECHNEN_MAX_RADIUS, 1000000 + KOPFRECHNEN_MAX_RADIUS},
        {kMax, 10, kMax - 1 - static_cast<std::int32_t>(KOPFRECHNEN_MAX_RADIUS) + 1, kMax - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.result << " spread " << c.spread);
        const KopfrechnenAnswerRange range = KopfrechnenRange(c.result, c.spread);
        EXPECT_EQ(range.lowest, c.lowest);
        EXPECT_EQ(range.highest, c.highest);
    }
}

TEST(KopfrechnenRulesTest, TheOpponentsWrongAnswersAreEveryNumberOfTheRangeButTheResult)
{
    struct Case
    {
        std::int32_t result;
        std::int32_t spread;
        std::set<std::int32_t> wrong;
    };
    const Case cases[] = {
        {48, 10, {44, 45, 46, 47, 49, 50, 51, 52}},
        {3, 10, {2, 4}},
        {-3, 10, {-4, -2}},
        {0, 10, {-1, 1}},
    };
    g_randomGenerator->SetSeed(77);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        QuizAi ai(0);
        ai.GetDifficultySettings(0).hitChance = 0;
        const KopfrechnenAnswerRange range = KopfrechnenRange(c.result, c.spread);
        ai.SetAnswerRange(range.lowest, range.highest);
        ai.SetRightAnswer(c.result);
        std::set<std::int32_t> seen;
        for (int draw = 0; draw < 400; ++draw)
            seen.insert(ai.ChooseAnswer());
        EXPECT_EQ(seen, c.wrong);
        ai.GetDifficultySettings(0).hitChance = 100;
        EXPECT_EQ(ai.ChooseAnswer(), c.result);
    }
}
