/*
 * Checks how DateTime compares, how its constructors fill it and how it reads the clock.
 * Comparison goes from the year down to the millisecond and stops at the first difference; the
 * packed 64-bit form holds the fields in the same order, year highest.
 */
#include "foundation/core/DateTime.h"

#include "platform/windows/ManualClock.h"

#include <gtest/gtest.h>

namespace
{
struct Ordering
{
    DateTime earlier;
    DateTime later;
};
} // namespace

TEST(DateTime, FirstDifferingFieldDecidesTheOrder)
{
    // In the second pair every field after the year is larger in the earlier value, so an order
    // decided by any of them would come out reversed.
    const Ordering cases[] = {
        {DateTime(2026, 12, 13, 9, 5, 7, 249), DateTime(2026, 12, 13, 9, 5, 7, 250)},
        {DateTime(2025, 12, 31, 23, 59, 59, 999), DateTime(2026, 1, 1, 0, 0, 0, 0)},
        {DateTime(2026, 1, 31, 23, 59, 59, 999), DateTime(2026, 2, 1, 0, 0, 0, 0)},
        {DateTime(), DateTime(1, 1, 1, 0, 0, 0, 0)},
        {DateTime(2026, 5, 5, -1, 0, 0, 0), DateTime(2026, 5, 5, 0, 0, 0, 0)}, // fields compare signed
    };
    for (const Ordering& c : cases)
    {
        EXPECT_EQ(c.earlier.Compare(c.later), -1);
        EXPECT_EQ(c.later.Compare(c.earlier), 1);
        EXPECT_TRUE(c.earlier < c.later);
        EXPECT_TRUE(c.earlier <= c.later);
        EXPECT_TRUE(c.later > c.earlier);
        EXPECT_TRUE(c.later >= c.earlier);
        EXPECT_TRUE(c.earlier != c.later);
        EXPECT_FALSE(c.earlier == c.later);
    }

    const DateTime same(2026, 12, 13, 9, 5, 7, 250);
    EXPECT_EQ(same.Compare(DateTime(2026, 12, 13, 9, 5, 7, 250)), 0);
    EXPECT_TRUE(same == DateTime(2026, 12, 13, 9, 5, 7, 250));
    EXPECT_TRUE(same <= same);
    EXPECT_TRUE(same >= same);
    EXPECT_FALSE(same < same);
}

TEST(DateTime, ConstructorsFillTheFields)
{
    // The four-argument form takes a time only and leaves year, month and day at 0.
    const DateTime timeOfDay(9, 5, 7, 250);
    EXPECT_EQ(timeOfDay, DateTime(0, 0, 0, 9, 5, 7, 250));
    EXPECT_EQ(DateTime(), DateTime(0, 0, 0, 0, 0, 0, 0));
}

TEST(DateTime, PackedValueSplitsIntoTheFields)
{
    EXPECT_EQ(DateTime(std::uint64_t{1} << 40), DateTime(1, 0, 0, 0, 0, 0, 0));

    // From the top: year from bit 40, month 36, day 27, hour 22, minute 16, second 10, and
    // milliseconds in the lowest ten bits.
    const std::uint64_t packed = (std::uint64_t{2026} << 40) | (std::uint64_t{12} << 36) |
                                 (std::uint64_t{13} << 27) | (std::uint64_t{9} << 22) | (std::uint64_t{5} << 16) |
                                 (std::uint64_t{7} << 10) | 250;
    EXPECT_EQ(DateTime(packed), DateTime(2026, 12, 13, 9, 5, 7, 250));

    const DateTime allOnes(~std::uint64_t{0});
    // With all bits set, each field shows its width: 24, 4, 9, 5, 6, 6 and 10 bits, 64 in all.
    // Values such as month 15 are kept as they are, without a range check.
    EXPECT_EQ(allOnes, DateTime(0xFFFFFF, 15, 511, 31, 63, 63, 1023));
}

TEST(DateTime, NowReadsTheLocalTimeOfTheClock)
{
    ManualClock clock;
    // The 0 between month and day reaches none of the fields read below: the day is the 13 after
    // it.
    clock.SetLocalTime({2026, 12, 0, 13, 9, 5, 7, 250});
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 12);
    EXPECT_EQ(now.day, 13);
    EXPECT_EQ(now.hour, 9);
    EXPECT_EQ(now.minute, 5);
    EXPECT_EQ(now.second, 7);
    EXPECT_EQ(now.millisecond, 250);
}
