#include "animation/retarget/Retargeter.h"
#include "animation/retarget/RetargeterSet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace anim;

namespace
{
// Stands for a model at the address; the set compares addresses only and never reads a model.
const model* At(std::uintptr_t address)
{
    return reinterpret_cast<const model*>(address);
}

constexpr std::uintptr_t High = UINTPTR_MAX - 1; // negative when read as a signed number

// Five retargeters inserted out of order; in the set's order they are the pairs
// (1,2) (1,High) (3,1) (High,0) (High,5).
class RetargeterSetTest : public ::testing::Test
{
protected:
    RetargeterSetTest()
    {
        const std::uintptr_t pairs[][2] = {{High, 5}, {3, 1}, {1, High}, {High, 0}, {1, 2}};
        for (int i = 0; i < 5; ++i)
        {
            records[i].SourceModel = At(pairs[i][0]);
            records[i].TargetModel = At(pairs[i][1]);
            set.Insert(&records[i]);
        }
    }

    // The records in the set's order, walked forward by successor and checked backward by predecessor.
    std::vector<const gr2_retargeter*> Walk() const
    {
        std::vector<const gr2_retargeter*> order;
        for (const gr2_retargeter* r = set.First(); r != nullptr; r = RetargeterSet::Successor(r))
            order.push_back(r);
        std::vector<const gr2_retargeter*> backward;
        for (const gr2_retargeter* r = set.Last(); r != nullptr; r = RetargeterSet::Predecessor(r))
            backward.insert(backward.begin(), r);
        EXPECT_EQ(backward, order);
        return order;
    }

    gr2_retargeter records[5] = {};
    RetargeterSet set;
    // Named by their place in the order.
    const gr2_retargeter* const first = &records[4];
    const gr2_retargeter* const second = &records[2];
    const gr2_retargeter* const third = &records[1];
    const gr2_retargeter* const fourth = &records[3];
    const gr2_retargeter* const fifth = &records[0];
};
} // namespace

TEST_F(RetargeterSetTest, KeepsPairsInUnsignedAddressOrder)
{
    EXPECT_EQ(Walk(), (std::vector<const gr2_retargeter*>{first, second, third, fourth, fifth}));
}

TEST_F(RetargeterSetTest, FindsAndBoundsPairs)
{
    const struct
    {
        std::uintptr_t source, target;
        const gr2_retargeter* found;
        const gr2_retargeter* lower;
        const gr2_retargeter* upper;
    } cases[] = {
        {0, 0, nullptr, first, first},           // before all
        {1, 2, first, first, second},            // the first
        {1, 3, nullptr, second, second},         // between two of one source
        {1, High, second, second, third},        // a high target
        {2, 0, nullptr, third, third},           // between sources
        {3, 1, third, third, fourth},            // a middle entry
        {High, 0, fourth, fourth, fifth},        // a high source
        {High, 5, fifth, fifth, nullptr},        // the last
        {High, High, nullptr, nullptr, nullptr}, // after all
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(::testing::Message() << row.source << ", " << row.target);
        EXPECT_EQ(set.Find(At(row.source), At(row.target)), row.found);
        EXPECT_EQ(set.LowerBound(At(row.source), At(row.target)), row.lower);
        EXPECT_EQ(set.UpperBound(At(row.source), At(row.target)), row.upper);
    }
}

TEST_F(RetargeterSetTest, RemovesFirstLastAndMiddleEntries)
{
    set.Remove(&records[4]);
    EXPECT_EQ(Walk(), (std::vector<const gr2_retargeter*>{second, third, fourth, fifth}));
    set.Remove(&records[0]);
    EXPECT_EQ(Walk(), (std::vector<const gr2_retargeter*>{second, third, fourth}));
    set.Remove(&records[1]);
    EXPECT_EQ(Walk(), (std::vector<const gr2_retargeter*>{second, fourth}));
    EXPECT_EQ(set.Find(At(3), At(1)), nullptr);
    set.Remove(&records[2]);
    set.Remove(&records[3]);
    EXPECT_TRUE(Walk().empty());
    // An emptied set takes entries again.
    set.Insert(&records[1]);
    EXPECT_EQ(Walk(), (std::vector<const gr2_retargeter*>{third}));
}
