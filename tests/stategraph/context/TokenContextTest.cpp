/*
 * Checks how a token_context finds objects by token address and by UID, how it hands out new UIDs,
 * and how the default context is made and shared. Tests with hand-made tokens build a local
 * context and use plain integers as tokens, the first 32-bit word being the UID. Default() is one
 * object for the whole process, so its counter carries on from earlier use and the thread test
 * compares drawn UIDs with one another, not with fixed numbers.
 */
#include "stategraph/context/TokenContext.h"
#include "stategraph/nodes/Tokenized.h"

#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/SampleGraphs.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
    // Made-up addresses serve as objects. They are compared but never read through, so Register
    // and Unregister must not touch the object itself.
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

// The default context is memory of the state-graph allocator, as every other context and its maps are. It
// is made once per process, so the check runs in a process of its own that has not made it yet.
TEST(TokenContextTest, TheDefaultContextIsMadeInTheStateGraphAllocatorsMemory)
{
    // The death test's child must start as a new process: a plain fork would inherit a default
    // context that an earlier test had already made, and no request for it would be recorded.
    const ScopedThreadsafeDeathTests freshProcess;
    EXPECT_EXIT(
        {
            const RecordingAllocationHooks allocations;
            const void* made = &token_context::Default();
            const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
            const bool fromAllocator = std::any_of(requests.begin(), requests.end(),
                                                   [made](const auto& request) { return request.memory == made; });
            std::exit(fromAllocator ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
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
    // The context must check who holds UID 9 before dropping it: b took it over from a, so
    // removing the first token may not remove b's entry.
    context.Unregister(&first);
    EXPECT_EQ(context.FindByUID(9), b);
}

TEST(TokenContextTest, NextUIDStartsAtOneAndFollowsTheLargestUIDLoaded)
{
    stategraph::token_context fresh(0);
    // Peeking uses nothing up, so the next draw still returns 1.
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
    // Each thread fills its own vector, which leaves the context as the only thing they share.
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
    // After sorting, a UID drawn twice among the 1000 would sit next to its copy.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}
} // namespace
