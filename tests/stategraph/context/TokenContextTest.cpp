#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Tokenized.h"

#include "tests/stategraph/SampleGraphs.h"
#include "tests/stategraph/StateGraphLoading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

using namespace stategraph;

namespace
{
TEST(TokenContextTest, MapsTokensAndTheirUIDsToObjectsUntilUnregistered)
{
    stategraph::token_context context(4);
    std::uint32_t first[3] = {12, 0, 0};
    std::uint32_t second[3] = {13, 0, 0};
    auto* a = reinterpret_cast<stategraph::tokenized*>(0x100);
    auto* b = reinterpret_cast<stategraph::tokenized*>(0x200);
    context.Register(first, a);
    context.Register(second, b);
    EXPECT_EQ(context.FindByToken(first), a);
    EXPECT_EQ(context.FindByUID(13), b);
    context.Unregister(first);
    EXPECT_EQ(context.FindByToken(first), nullptr);
    EXPECT_EQ(context.FindByUID(12), nullptr);
    EXPECT_EQ(context.FindByUID(13), b);
    EXPECT_EQ(context.FindByToken(nullptr), nullptr);
}

TEST(TokenContextTest, UnregisteringATokenKeepsAnotherObjectOfTheSameUID)
{
    // Damaged files can give two tokens one UID; the later registration holds it.
    stategraph::token_context context(0);
    std::uint32_t first = 9;
    std::uint32_t second = 9;
    auto* a = reinterpret_cast<stategraph::tokenized*>(0x100);
    auto* b = reinterpret_cast<stategraph::tokenized*>(0x200);
    context.Register(&first, a);
    context.Register(&second, b);
    context.Unregister(&first);
    EXPECT_EQ(context.FindByUID(9), b);
}

TEST(TokenContextTest, NextUIDStartsAtOneAndFollowsTheLargestUIDLoaded)
{
    stategraph::token_context fresh(0);
    EXPECT_EQ(fresh.PeekNextUID(), 1u);
    EXPECT_EQ(fresh.NextUID(), 1u);
    EXPECT_EQ(fresh.NextUID(), 2u);

    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    LoadedGraph loaded(builder.Write(PointerWidth64));
    EXPECT_EQ(loaded.Context().PeekNextUID(), LocomotionGraph::LargestUID + 1);
}

TEST(TokenContextTest, TheDefaultContextCanBeUsedFromSeveralThreads)
{
    constexpr int PerThread = 500;
    stategraph::token_context& defaults = stategraph::token_context::Default();
    std::vector<std::uint32_t> uids[2];
    const auto draw = [&](std::vector<std::uint32_t>& into) {
        for (int i = 0; i < PerThread; ++i)
            into.push_back(defaults.NextUID());
    };
    std::thread first(draw, std::ref(uids[0]));
    std::thread second(draw, std::ref(uids[1]));
    first.join();
    second.join();
    std::vector<std::uint32_t> all = uids[0];
    all.insert(all.end(), uids[1].begin(), uids[1].end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}
} // namespace
