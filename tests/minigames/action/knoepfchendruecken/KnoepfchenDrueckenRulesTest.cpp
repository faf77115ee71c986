// The button-mashing game's numbers: the host's drawn count and its climb over the minute, the texts
// shown, the press marks, the progress marks with their movement, and the tunables' declarations.
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenRules.h"

#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/action/common/OwnDeclarations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Rules = KnoepfchenDrueckenRules;
} // namespace

// Feeds the two uniform numbers in directly, so each count can be worked out by hand. The spread
// used is a third of the given deviation: 75 means a standard deviation of 25. The result is kept
// between 0 and MAX_HOST_COUNT, whatever the settings or the draws are.
TEST(KnoepfchenDrueckenRulesTest, TheHostCountIsBoxMullerOfMeanAndAThirdOfTheDeviation)
{
    struct Case
    {
        const char* name;
        float u1, u2;
        float mean, deviation;
        std::int32_t count;
    };
    // z = sqrt(-2 ln u1) cos(2 pi u2); u1 = e^-0.5 gives sqrt(1) = 1.
    const float unitRadius = std::exp(-0.5f);
    // With u2 = 0 the cosine is 1, so z is the radius itself. The third row gives -500 + 25 = -475
    // and is raised to 0. In the fourth, 1e30 is far beyond a 32-bit integer and has to be limited
    // before the conversion. In the last, ln 0 is minus infinity, so the radius and the sum are
    // infinite and end at the maximum.
    const Case cases[] = {
        {"cos = 0: the mean", unitRadius, 0.25f, 250.0f, 75.0f, 250},
        {"u1 = 1: z = 0", 1.0f, 0.0f, 300.0f, 75.0f, 300},
        {"settings below zero give no presses", unitRadius, 0.0f, -500.0f, 75.0f, 0},
        {"settings beyond the integers stay in range", unitRadius, 0.0f, 1e30f, 75.0f, Rules::MAX_HOST_COUNT},
        {"a u1 of 0 stays in range", 0.0f, 0.0f, 300.0f, 75.0f, Rules::MAX_HOST_COUNT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::HostCountOf(c.u1, c.u2, c.mean, c.deviation), c.count);
    }
}

TEST(KnoepfchenDrueckenRulesTest, TheHostCountClimbsEvenlyToItsTargetAtTheMinute)
{
    struct Case
    {
        std::int32_t target;
        float elapsed;
        std::int32_t count;
    };
    // The count is target * elapsed / 60, rounded to the nearest integer with a half going up: 251
    // at 30 s is 125.5 and gives 126, 7 at 4 s is 0.47 and gives 0, 7 at 5 s is 0.58 and gives 1.
    for (const Case& c : {Case{300, 0.0f, 0}, Case{300, 30.0f, 150}, Case{300, 60.0f, 300}, Case{300, 1.0f, 5},
                          Case{250, 59.99f, 250}, Case{251, 30.0f, 126}, Case{7, 4.0f, 0}, Case{7, 5.0f, 1}})
    {
        SCOPED_TRACE(std::to_string(c.target) + " at " + std::to_string(c.elapsed));
        EXPECT_EQ(Rules::HostCountAt(c.target, c.elapsed), c.count);
    }
    // Frame by frame at 60 frames a second the count never falls and ends on the target.
    std::int32_t last = 0;
    // Summing 1/60 as a float need not give exactly 60. The rounding absorbs that, as 337 is
    // already shown from 336.5 / 337 * 60, about 59.91 s.
    float elapsed = 0.0f;
    for (int frame = 0; frame < 3600; ++frame)
    {
        elapsed += 1.0f / 60.0f;
        const std::int32_t now = Rules::HostCountAt(337, elapsed);
        EXPECT_GE(now, last);
        last = now;
    }
    EXPECT_EQ(last, 337);
}

TEST(KnoepfchenDrueckenRulesTest, SideTextsClockAndPressMarks)
{
    struct Count
    {
        std::int32_t count;
        const char* text;
        Rules::PressMark mark;
    };
    // Texts are padded with zeros to three digits and longer numbers stay whole. Multiples of 50
    // are also multiples of 10, so 50, 100 and 1000 pin down that Fifty takes precedence over Ten.
    for (const Count& c : {Count{1, "001", Rules::PressMark::None}, Count{7, "007", Rules::PressMark::None},
                           Count{10, "010", Rules::PressMark::Ten}, Count{40, "040", Rules::PressMark::Ten},
                           Count{50, "050", Rules::PressMark::Fifty}, Count{100, "100", Rules::PressMark::Fifty},
                           Count{123, "123", Rules::PressMark::None}, Count{1000, "1000", Rules::PressMark::Fifty}})
    {
        SCOPED_TRACE(c.count);
        EXPECT_STREQ(Rules::CountText(c.count).GetCString(), c.text);
        EXPECT_EQ(Rules::MarkOf(c.count), c.mark);
    }
    struct ClockCase
    {
        float elapsed;
        const char* text;
    };
    // The clock shows the remaining seconds rounded up: at 50.5 s there are 9.5 left, shown as
    // 0:10, and 0:00 appears only when the minute is over. Later times stay at 0:00 instead of
    // going negative.
    for (const ClockCase& c : {ClockCase{0.0f, "1:00"}, ClockCase{0.01f, "1:00"}, ClockCase{1.0f, "0:59"},
                               ClockCase{50.5f, "0:10"}, ClockCase{51.0f, "0:09"}, ClockCase{59.99f, "0:01"},
                               ClockCase{60.0f, "0:00"}, ClockCase{61.0f, "0:00"}})
    {
        SCOPED_TRACE(c.elapsed);
        EXPECT_STREQ(Rules::ClockText(c.elapsed).GetCString(), c.text);
    }
}

TEST(KnoepfchenDrueckenRulesTest, ProgressMarksDriveTheMovement)
{
    Rules::ProgressMarks marks;
    EXPECT_EQ(marks.Movement(10.0f), 0.0f);
    // A third of 300 is passed above 93.335 presses.
    marks.Update(93, 300.0f, 10.0f);
    EXPECT_EQ(marks.first, Rules::UNSET_MARK);
    marks.Update(94, 300.0f, 11.0f);
    EXPECT_EQ(marks.first, 11.0f);
    marks.Update(95, 300.0f, 12.0f);
    EXPECT_EQ(marks.first, 11.0f) << "a mark is set once";
    // Each mark adds half the sine of the seconds since it was set, limited to one second. Half a
    // second after the first mark that is 0.5 * sin(0.5); nine seconds after it, the value holds
    // at 0.5 * sin(1), about 0.42.
    EXPECT_FLOAT_EQ(marks.Movement(11.5f), 0.5f * std::sin(0.5f));
    EXPECT_FLOAT_EQ(marks.Movement(20.0f), 0.5f * std::sin(1.0f));
    marks.Update(192, 300.0f, 30.0f);
    EXPECT_EQ(marks.second, 30.0f);
    // Ten seconds after the second mark both halves have reached their limit and add up to sin(1),
    // about 0.84.
    EXPECT_FLOAT_EQ(marks.Movement(40.0f), std::sin(1.0f));
    // Both marks can fall in one update.
    Rules::ProgressMarks fast;
    fast.Update(200, 300.0f, 5.0f);
    EXPECT_EQ(fast.first, 5.0f);
    EXPECT_EQ(fast.second, 5.0f);
    // A mean of 0 or less from a settings file sets no mark (no division by zero).
    for (const float mean : {0.0f, -10.0f})
    {
        Rules::ProgressMarks none;
        none.Update(500, mean, 5.0f);
        EXPECT_EQ(none.first, Rules::UNSET_MARK);
        EXPECT_EQ(none.second, Rules::UNSET_MARK);
    }
}

TEST(KnoepfchenDrueckenMiniGameInfoTest, DeclaresMeanAndDeviationPerDifficultyWithRangeAndTips)
{
    // The factory is given the game's name, not that of the settings class. A null result fails
    // the check too, since dynamic_cast of null is null.
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("KnoepfchenDrueckenMiniGame"));
    ASSERT_NE(dynamic_cast<KnoepfchenDrueckenMiniGameInfo*>(created.get()), nullptr);
    KnoepfchenDrueckenMiniGameInfo info;
    const std::vector<std::string> declared = OwnDeclarations(info);
    ASSERT_FALSE(declared.empty());
    std::vector<std::string> fields;
    std::int32_t ranges = 0;
    for (auto line = declared.begin(); line != declared.end(); ++line)
    {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line->rfind("F32 ", 0) == 0)
            fields.push_back(*line);
        ranges += line->find("340282346") != std::string::npos ? 1 : 0;
    }
    // Comparing whole lines fixes the names, their order and the default values together.
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "F32 Easy Tamo Count - Mean=250.000000",
                          "F32 Easy Tamo Count - Maximimum Deviation=75.000000",
                          "F32 Medium Tamo Count - Mean=300.000000",
                          "F32 Medium Tamo Count - Maximimum Deviation=75.000000",
                          "F32 Hard Tamo Count - Mean=350.000000",
                          "F32 Hard Tamo Count - Maximimum Deviation=37.500000",
                      }));
    EXPECT_EQ(ranges, 6);
    // Searched in the full list, because the filter above has dropped the hint lines.
    EXPECT_NE(std::find(declared.begin(), declared.end(), "hint Tooltip=In statistics, mean is the expected value."),
              declared.end());
}
