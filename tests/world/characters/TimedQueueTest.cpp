/*
 * Tests a timed queue through a probe that is both its handler and its record. Update moves the
 * clock on and hands each due payload to Fire, which may add to the queue while that update is
 * still running. The arguments of Add are the payload, its length and its start, and an item ends
 * at start plus length.
 */
#include "world/characters/TimedQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records what fires; a payload below 0 queues -payload at the queue's clock from inside the handler.
class QueueProbe
{
public:
    QueueProbe() : queue(TimedQueue<int>::Handler(this, &QueueProbe::Fire)) {}

    void Fire(const int& payload)
    {
        // Recorded before the Add, so a negative payload stands ahead of the item it queues.
        fired.push_back(payload);
        if (payload < 0)
            queue.Add(-payload, 0.0f, queue.GetClock());
    }

    TimedQueue<int> queue;
    std::vector<int> fired;
};
} // namespace

TEST(TimedQueueTest, EqualStartsFireInTheOrderAddedAtAnyLength)
{
    QueueProbe probe;
    std::vector<int> expected;
    probe.queue.Add(1000, 0.0f, 2.0f);
    for (int item = 0; item < 40; ++item)
    {
        probe.queue.Add(item, 0.5f, 1.0f);
        expected.push_back(item);
    }
    // Fires first and queues 100 at the clock, behind the items of that start.
    probe.queue.Add(-100, 0.0f, 0.5f);
    // The clock already reads 1.0 while -100 fires, so 100 gets start 1.0 and lands behind the
    // forty items.
    expected.insert(expected.begin(), -100);
    expected.push_back(100);
    probe.queue.Update(1.0f);
    EXPECT_EQ(probe.fired, expected) << "the handler's item fires in the same update";
    EXPECT_FLOAT_EQ(probe.queue.GetEnd(), 2.0f);
    EXPECT_EQ(probe.queue.GetItems().size(), 1u);
}

TEST(TimedQueueTest, PastItemsFireInTheNextUpdateEvenWithoutTime)
{
    QueueProbe probe;
    probe.queue.Update(3.0f);
    probe.queue.Add(2, 0.0f, 2.5f);
    // Added after 2 but starting earlier, so it fires first; 4 starts at 3.5 and stays queued.
    probe.queue.Add(1, 0.0f, 1.0f);
    probe.queue.Add(3, 0.0f, 3.0f);
    probe.queue.Add(4, 0.0f, 3.5f);
    probe.queue.Update(0.0f);
    EXPECT_EQ(probe.fired, (std::vector<int>{1, 2, 3}));
}

TEST(TimedQueueTest, TheEndCoversWhatIsQueuedAndNeverFallsBehindTheClock)
{
    QueueProbe probe;
    probe.queue.Add(1, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(probe.queue.GetEnd(), 3.0f);
    probe.queue.Update(5.0f);
    EXPECT_FLOAT_EQ(probe.queue.GetEnd(), 5.0f);
    probe.queue.Add(2, 1.0f, 6.0f);
    probe.queue.Clear();
    EXPECT_TRUE(probe.queue.GetItems().empty());
    EXPECT_FLOAT_EQ(probe.queue.GetEnd(), 5.0f) << "cleared back to the clock";
    probe.queue.Reset();
    EXPECT_FLOAT_EQ(probe.queue.GetClock(), 0.0f);
    EXPECT_FLOAT_EQ(probe.queue.GetEnd(), 0.0f);
}
