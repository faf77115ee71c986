/*
 * Checks the process-wide random generator: its fixed opening values, their scaling to floats, its
 * replacement by a user callback and its sharing between threads. Generator and callback are
 * global, so the fixture restarts the first from KissStart before a test and clears the second
 * afterwards, which keeps the literal values independent of test order.
 */
#include "stategraph/runtime/StateGraphRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace stategraph;

namespace
{
// Puts the process-wide generator back to its start for a test, and back to where it was afterwards.
class StateGraphRandomTest : public ::testing::Test
{
protected:
    void SetUp() override { stategraph::SetRandomState(stategraph::KissStart); }
    void TearDown() override
    {
        stategraph::SetUserRandom(nullptr, nullptr);
        stategraph::SetRandomState(m_saved);
    }

private:
    // Initialised when gtest constructs the fixture, thus before SetUp overwrites the state.
    stategraph::kiss_state m_saved = stategraph::GetRandomState();
};

TEST_F(StateGraphRandomTest, EveryRunStartsWithTheSameSequence)
{
    EXPECT_EQ(stategraph::NextKiss(), 2079675107u);
    EXPECT_EQ(stategraph::NextKiss(), 4185567647u);
    EXPECT_EQ(stategraph::NextKiss(), 2837635843u);
}

TEST_F(StateGraphRandomTest, RandomScalesTheValuesToUnitFloats)
{
    // The opening values divided by 2^32: 2079675107 / 4294967296 is about 0.484212.
    const float expected[] = {0.484212f, 0.974528f, 0.660689f};
    for (const float value : expected)
        EXPECT_NEAR(stategraph::Random(), value, 1e-6f);
}

TEST_F(StateGraphRandomTest, AUserCallbackReplacesTheGeneratorWithoutAdvancingIt)
{
    float answer = 0.25f;
    stategraph::SetUserRandom([](void* userData) { return *static_cast<float*>(userData); }, &answer);
    EXPECT_EQ(stategraph::Random(), 0.25f);
    stategraph::SetUserRandom(nullptr, nullptr);
    // Still the first value of the sequence; had the callback's draw advanced the generator, this
    // would be 0.974528.
    EXPECT_NEAR(stategraph::Random(), 0.484212f, 1e-6f);
}

TEST_F(StateGraphRandomTest, ThreadsShareOneSequenceWithoutLosingValues)
{
    constexpr int PerThread = 1000;
    std::vector<std::uint32_t> drawn[2];
    std::thread first([&] { for (int i = 0; i < PerThread; ++i) drawn[0].push_back(stategraph::NextKiss()); });
    std::thread second([&] { for (int i = 0; i < PerThread; ++i) drawn[1].push_back(stategraph::NextKiss()); });
    first.join();
    second.join();
    std::vector<std::uint32_t> all = drawn[0];
    all.insert(all.end(), drawn[1].begin(), drawn[1].end());
    std::vector<std::uint32_t> expected;
    stategraph::kiss_state state = stategraph::KissStart;
    for (int i = 0; i < 2 * PerThread; ++i)
        expected.push_back(stategraph::KissNext(state));
    // Which thread draws which value varies between runs, so both lists are sorted; a lost or
    // repeated value still shows.
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}
} // namespace
