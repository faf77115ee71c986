#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

// The run-time side of an event source: events posted by the game wait in a pending queue until the graph
// samples events at a new time, which moves them to the delivered list; every sample at that same time
// answers the same delivered events, each stamped with the sample's time. Both lists hold at most the
// capacity (the number of events the source declares, but at least MinimumCapacity), in state-graph memory
// (a queue that gets none has no room). Names are stored as the pointers the caller posts (the source
// passes its own declared names), never copied.
//
//   EventQueue queue(2);
//   queue.Post(declared[0]);
//   queue.Sample(1.0f, events, 8, &count);      // count 1, events[0] = {1.0, declared[0]}

namespace stategraph
{
struct event;

class EventQueue
{
public:
    static constexpr std::int32_t MinimumCapacity = 4;
    static constexpr float NeverSampled = -1.0f;

    explicit EventQueue(std::int32_t declaredEvents);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    std::int32_t Capacity() const { return m_capacity; }
    std::int32_t PendingCount() const { return m_pendingCount; }

    // Appends the name to the pending queue; false when the queue is full.
    bool Post(const char* name);

    // At a time other than the last sample's, the pending events become the delivered ones (and the
    // pending queue empties). Then the delivered events are written as {t, name} when they fit the
    // buffer (true, with their count), else false: they stay and are offered again at the same time.
    bool Sample(float t, event* buffer, std::int32_t capacity, std::int32_t* count);

    // Forgets everything posted and delivered, and the last sample's time.
    void Reset();

private:
    const char** m_pending;
    std::int32_t m_capacity;
    std::int32_t m_pendingCount = 0;
    float m_lastSampleTime = NeverSampled;
    const char** m_delivered;
    std::int32_t m_deliveredCount = 0;
};
} // namespace stategraph
