#include "stategraph/nodes/EventQueue.h"

#include "modelfile/runtime/RuntimeAllocation.h"
#include "stategraph/nodes/NodeEvent.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace stategraph;

using stategraph::EventQueue;

namespace
{
constexpr std::int32_t QueueSampleRoom = 8;

// What a sample at t answers: the event names in order, each checked to carry t; empty when it fails.
std::vector<std::string> SampleNames(EventQueue& queue, float t, std::int32_t room = QueueSampleRoom)
{
    std::array<stategraph::event, QueueSampleRoom> buffer{};
    std::int32_t count = -1;
    if (!queue.Sample(t, buffer.data(), room, &count))
        return {"(failed)"};
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(buffer[static_cast<std::size_t>(i)].Time, t);
        names.emplace_back(buffer[static_cast<std::size_t>(i)].Text);
    }
    return names;
}
} // namespace

TEST(EventQueue, HoldsAtLeastFourEventsAndOtherwiseOnePerDeclaredEvent)
{
    EXPECT_EQ(EventQueue(0).Capacity(), 4);
    EXPECT_EQ(EventQueue(2).Capacity(), 4);
    EXPECT_EQ(EventQueue(6).Capacity(), 6);

    EventQueue queue(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(queue.Post("Jump"));
    EXPECT_FALSE(queue.Post("Land"));
    EXPECT_EQ(SampleNames(queue, 0.5f), (std::vector<std::string>{"Jump", "Jump", "Jump", "Jump"}));
}

// Both lists are state-graph memory, one name slot per event of room; a queue that gets none has no room.
TEST(EventQueue, KeepsItsListsInStateGraphMemory)
{
    RecordingAllocationHooks allocations;
    {
        EventQueue queue(6);
        const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
        ASSERT_EQ(requests.size(), 2u);
        for (const RecordingAllocationHooks::Request& request : requests)
        {
            EXPECT_EQ(request.size, 6 * sizeof(const char*));
            EXPECT_EQ(request.purpose, modelfile::Gr2AllocationInstance);
        }
    }
    EXPECT_EQ(allocations.LiveBlocks(), 0);

    allocations.RefuseFrom(0);
    EventQueue starved(2);
    EXPECT_EQ(starved.Capacity(), 0);
    EXPECT_FALSE(starved.Post("Jump"));
    EXPECT_EQ(SampleNames(starved, 1.0f), std::vector<std::string>{});
}

// Posts between samples come out once, at the first new time; the same time answers the same events
// again (posts made meanwhile wait for the next new time), and a new time without posts answers none.
TEST(EventQueue, DeliversPostsAtTheNextNewTimeOnly)
{
    EventQueue queue(2);
    queue.Post("Jump");
    queue.Post("Jump");
    EXPECT_EQ(SampleNames(queue, 1.0f), (std::vector<std::string>{"Jump", "Jump"}));
    queue.Post("Land");
    EXPECT_EQ(SampleNames(queue, 1.0f), (std::vector<std::string>{"Jump", "Jump"}));
    EXPECT_EQ(SampleNames(queue, 2.0f), (std::vector<std::string>{"Land"}));
    EXPECT_EQ(SampleNames(queue, 3.0f), std::vector<std::string>{});
}

TEST(EventQueue, AnUndersizedBufferFailsWithoutLosingTheEvents)
{
    EventQueue queue(2);
    queue.Post("Jump");
    queue.Post("Land");
    EXPECT_EQ(SampleNames(queue, 1.0f, 1), std::vector<std::string>{"(failed)"});
    EXPECT_EQ(SampleNames(queue, 1.0f), (std::vector<std::string>{"Jump", "Land"}));
}

TEST(EventQueue, ResetForgetsPostsAndTheLastSampleTime)
{
    EventQueue queue(2);
    queue.Post("Jump");
    EXPECT_EQ(SampleNames(queue, 1.0f), std::vector<std::string>{"Jump"});
    queue.Post("Land");
    queue.Reset();
    EXPECT_EQ(queue.PendingCount(), 0);
    EXPECT_EQ(SampleNames(queue, 1.0f), std::vector<std::string>{});
}
