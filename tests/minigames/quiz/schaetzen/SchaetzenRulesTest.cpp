// The estimation quiz's pure rules: the computer's miss (its two candidates, the forced side, rounding
// to two significant digits and the clamp to the plausible range), who scores for two estimates, and the
// settings.
#include "minigames/framework/quiz/QuizAi.h"
#include "minigames/quiz/schaetzen/SchaetzenMiniGameInfo.h"
#include "minigames/quiz/schaetzen/SchaetzenRound.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The larger of the two distances from the answer to the ends of the range sets the step, so an
// answer near one end can still miss widely. For 1950 in 1000 to 2000 the distances are 950 and
// 50; 10 % of 950 is 95, which gives 2045 and 1855.
TEST(SchaetzenRulesTest, AMissMovesByItsShareOfTheLargerDistanceAndRoundsToTwoDigitsInsideTheRange)
{
    struct Case
    {
        std::int32_t answer;
        std::int32_t lowest;
        std::int32_t highest;
        float percent;
        float up;
        float down;
        // 0 when both candidates lie inside the range, 1 when only the upper one does, -1 when
        // only the lower one does.
        std::int32_t forced;
        // Rounding goes to a whole number first and to two digits after it: 364.5 becomes 365 and
        // then 370, where a single step would give 360.
        std::int32_t roundedUp;
        std::int32_t roundedDown;
    };
    const Case cases[] = {
        // Span 766, delta 61.28.
        {1234, 1000, 2000, 8.0, 1295.28, 1172.72, 0, 1300, 1200},
        // Up leaves the range: only down.
        {1950, 1000, 2000, 10.0, 2045.0, 1855.0, -1, 2000, 1900},
        // Down leaves the range: only up.
        {1050, 1000, 2000, 10.0, 1145.0, 955.0, 1, 1100, 1000},
        // Two digits or fewer stay as they are; 96.5 rounds to 97.
        {90, 80, 100, 65.0, 96.5, 83.5, 0, 97, 84},
        {7, 1, 20, 50.0, 13.5, 0.5, 1, 14, 1},
        // Medium's 30 to 60 % at a draw of 23205/32768: up lands on 364.5 exactly and rounds up.
        {241, 120, 482, 30.0f + 23205.0f / 32768.0f * 30.0f, 364.5f, 117.5f, 1, 370, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answer);
        const SchaetzenMiss miss = SchaetzenMissCandidates(c.answer, c.lowest, c.highest, c.percent);
        EXPECT_FLOAT_EQ(miss.up, c.up);
        EXPECT_FLOAT_EQ(miss.down, c.down);
        EXPECT_EQ(miss.forced, c.forced);
        EXPECT_EQ(SchaetzenRoundEstimate(miss.up, c.lowest, c.highest), c.roundedUp);
        // Both candidates are rounded even when one side is forced, which exercises the clamp too:
        // 955 becomes 960 and is then raised to the lowest plausible 1000.
        EXPECT_EQ(SchaetzenRoundEstimate(miss.down, c.lowest, c.highest), c.roundedDown);
    }
}

TEST(SchaetzenRulesTest, RoundingKeepsTwoSignificantDigitsAndClampsToTheRange)
{
    struct Case
    {
        float value;
        std::int32_t lowest;
        std::int32_t highest;
        std::int32_t estimate;
    };
    // The value 1e12 does not fit a 32-bit integer, so it has to be limited before the conversion;
    // the limit 2147483647 then rounds to 2100000000.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The clamp comes after the rounding, so an estimate at an end of the range may have more than
    // two significant digits: 1290 rounds to 1300 and is cut to 1250.
    const Case cases[] = {
        {149.6, 0, 1000, 150},      {155.0, 0, 1000, 160},  {42195.0, 0, 99999, 42000},
        {1290.0, 1000, 1250, 1250}, {12.0, 20, 40, 20},     {500.0, 900, 100, 100}, // a reversed range gives its highest end
        // The sign counts as a digit, as the text of the number has it.
        {1e12, 0, kMax, 2100000000}, {-1e12, -kMax, kMax, -1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SchaetzenRoundEstimate(c.value, c.lowest, c.highest), c.estimate) << c.value;
}

TEST(SchaetzenRulesTest, TheCloserEstimateScoresAndEqualEstimatesOrDistancesScoreNone)
{
    constexpr std::int32_t kUp = SCHAETZEN_GAVE_UP;
    struct Case
    {
        std::int32_t first;
        std::int32_t second;
        std::int32_t answer;
        SchaetzenVerdict verdict;
        // False for a side that gave up, whatever the verdict.
        bool firstShown;
        bool secondShown;
        // 1 marks the losing side and 0 the winner. A plain tie leaves both at 0, while a tie in
        // which player one gave up sets both to 1.
        std::int32_t firstColour;
        std::int32_t secondColour;
        // True only when the winning estimate equals the answer; a win by mere closeness leaves it
        // false.
        bool exact;
    };
    const Case cases[] = {
        {40, 60, 50, SchaetzenVerdict::Tie, true, true, 0, 0, false},
        {55, 55, 50, SchaetzenVerdict::Tie, true, true, 0, 0, false},
        {45, 60, 50, SchaetzenVerdict::FirstWins, true, true, 0, 1, false},
        {50, 49, 50, SchaetzenVerdict::FirstWins, true, true, 0, 1, true},
        {70, 50, 50, SchaetzenVerdict::SecondWins, true, true, 1, 0, true},
        // Giving up counts as the estimate -2 in the comparison: a tie with player one's give-up (both
        // giving up is one) gives nothing at all, one with player two's a tie like any other.
        {kUp, kUp, 50, SchaetzenVerdict::TieFirstGaveUp, false, false, 1, 1, false},
        {kUp, 2, 0, SchaetzenVerdict::TieFirstGaveUp, false, true, 1, 1, false},
        {kUp, 102, 50, SchaetzenVerdict::TieFirstGaveUp, false, true, 1, 1, false},
        {2, kUp, 0, SchaetzenVerdict::Tie, true, false, 0, 0, false},
        {kUp, 50, 50, SchaetzenVerdict::SecondWins, false, true, 1, 0, false},
        {kUp, 3, 0, SchaetzenVerdict::SecondWins, false, true, 1, 0, false},
        {900, kUp, 50, SchaetzenVerdict::FirstWins, true, false, 0, 1, false},
        {-5, kUp, 0, SchaetzenVerdict::FirstWins, true, false, 0, 1, false},
        // Distances beyond the 32-bit range do not wrap.
        {std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::max(), SchaetzenVerdict::SecondWins,
         true, true, 1, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << " and " << c.second << " for " << c.answer);
        const SchaetzenOutcome outcome = DecideSchaetzen(c.first, c.second, c.answer);
        EXPECT_EQ(outcome.verdict, c.verdict);
        EXPECT_EQ(outcome.shown[0], c.firstShown);
        EXPECT_EQ(outcome.shown[1], c.secondShown);
        EXPECT_EQ(outcome.colour[0], c.firstColour);
        EXPECT_EQ(outcome.colour[1], c.secondColour);
        EXPECT_EQ(outcome.exact, c.exact);
    }
    // The table has no distances, so they are checked here: 40 and 60 lie on opposite sides of 50
    // and both give 10, without a sign.
    const SchaetzenOutcome tie = DecideSchaetzen(40, 60, 50);
    EXPECT_EQ(tie.distance[0], 10);
    EXPECT_EQ(tie.distance[1], 10);
}

TEST(SchaetzenRulesTest, TheSettingsKeepTheirOrderAndGiveTheExactHitRatesToTheOpponent)
{
    SchaetzenMiniGameInfo info;
    // The three entries stand for easy, medium and hard, in that order.
    EXPECT_EQ(info.exactHitRate, (SchaetzenMiniGameInfo::PerDifficulty{70, 90, 70}));
    EXPECT_EQ(info.estimationPercentMin, (SchaetzenMiniGameInfo::PerDifficulty{50, 30, 5}));
    EXPECT_EQ(info.estimationPercentMax, (SchaetzenMiniGameInfo::PerDifficulty{100, 60, 10}));
    EXPECT_FLOAT_EQ(info.aiAnswerDelay, 5.5f);
    EXPECT_FLOAT_EQ(info.noAnswerTimeout, 30.0f);
    EXPECT_FLOAT_EQ(info.playerTimerDelay, 7.0f);

    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> lines = recording.Declarations();
    // Twelve settings, three for each of three difficulties and three times, record a hint line
    // and a value line each. Only these last 24 lines are compared, so declarations recorded
    // before them do not matter.
    const std::vector<std::string> declared(lines.end() - 2 * (3 * 3 + 3), lines.end());
    std::vector<std::string> expected;
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    const char* values[3][3] = {{"70", "50", "100"}, {"90", "30", "60"}, {"70", "5", "10"}};
    const char* fields[3][2] = {
        {" Exactly Correct Hit-Rate", "Probability of right answer. Value between 0 and 100."},
        {" Estimation Percent +/- Min", "Minimum percent of the AIs estimation range. Value between 0 and 100."},
        {" Estimation Percent +/- Max", "Maximum percent of the AIs estimation range. Value between 0 and 100."}};
    // The difficulty is the outer loop: all three fields of Easy come before the first of Medium.
    // The vectors are compared whole, so a changed order, name, hint or default fails the test.
    for (int d = 0; d < 3; ++d)
        for (int f = 0; f < 3; ++f)
        {
            expected.push_back(std::string("hint Tooltip=") + fields[f][1]);
            expected.push_back(std::string("S32 ") + difficulties[d] + fields[f][0] + "=" + values[d][f]);
        }
    expected.insert(expected.end(), {"hint Tooltip=The time-out in seconds if no player answers.", "F32 No Answer Timeout=30.000000",
                                     "hint Tooltip=The delay in seconds before the player timer starts.",
                                     "F32 Player Timer Delay=7.000000",
                                     "hint Tooltip=The delay in seconds after question is finished and ai player answers.",
                                     "F32 Ai Answer Delay=5.500000"});
    EXPECT_EQ(declared, expected);

    // The default rates for easy and hard are both 70, so a swap of the two would go unnoticed;
    // three different values show that each rate reaches its own difficulty.
    info.exactHitRate = {11, 22, 33};
    QuizAi ai(0);
    info.ApplyTo(ai);
    for (std::int32_t d = 0; d < 3; ++d)
        EXPECT_EQ(ai.GetDifficultySettings(d).hitChance, 11 * (d + 1));
}
