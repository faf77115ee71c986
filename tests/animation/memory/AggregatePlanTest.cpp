/*
 * Checks a planner that lays parts of one memory block end to end, where Add returns the offset of
 * each part and the plan gathers total size and alignment. A bad part makes the plan fail, and the
 * failure stays.
 */
#include "animation/memory/AggregatePlan.h"

#include <gtest/gtest.h>

using namespace anim;

TEST(AggregatePlan, PartsFollowEachOtherAlignedToTheirAlignment)
{
    AggregatePlan plan;
    EXPECT_EQ(plan.Add(1, 6, 2), 0u);
    // The first part ends at 6, so 4-byte alignment moves this one to 8; it ends at 20.
    EXPECT_EQ(plan.Add(3, 4, 4), 8u);
    EXPECT_EQ(plan.Add(5, 1, 1), 20u);
    // An empty part still aligns: the end at 25 moves up to 32, and the plan's alignment rises to
    // 8.
    EXPECT_EQ(plan.Add(0, 8, 8), 32u);
    EXPECT_EQ(plan.Size(), 32u);
    EXPECT_EQ(plan.Alignment(), 8u);
    EXPECT_FALSE(plan.Failed());
}

TEST(AggregatePlan, BadPartsFailThePlanForGood)
{
    const struct
    {
        const char* what;
        std::int64_t count;
        std::size_t elementSize;
        std::size_t alignment;
    } cases[] = {
        {"a negative count", -1, 4, 4},
        {"an alignment that is no power of two", 1, 4, 3},
        {"a part beyond the largest block", 0x20000000, 4, 4},
        {"a count beyond the largest block", std::int64_t{1} << 40, 1, 1},
    };
    for (const auto& row : cases)
    {
        AggregatePlan plan;
        plan.Add(1, 16, 16);
        plan.Add(row.count, row.elementSize, row.alignment);
        EXPECT_TRUE(plan.Failed()) << row.what;
        // A working plan would answer 16 here, after the first part. Since 0 is also a valid first
        // offset, Failed is what tells the two apart.
        EXPECT_EQ(plan.Add(1, 4, 4), 0u) << row.what;
        EXPECT_TRUE(plan.Failed()) << row.what;
    }
}
