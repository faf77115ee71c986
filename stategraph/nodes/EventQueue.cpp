#include "stategraph/nodes/EventQueue.h"

#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include <algorithm>
#include <utility>

namespace stategraph
{
namespace
{
// A zeroed list of count names; null without memory.
const char** AllocateNames(std::int32_t count)
{
    const std::size_t size = static_cast<std::size_t>(count) * sizeof(const char*);
    auto* names = static_cast<const char**>(Allocate(__FILE__, __LINE__, size));
    if (names != nullptr)
        std::fill(names, names + count, nullptr);
    return names;
}
} // namespace

EventQueue::EventQueue(std::int32_t declaredEvents)
    : m_pending(AllocateNames(std::max(declaredEvents, MinimumCapacity))),
      m_capacity(std::max(declaredEvents, MinimumCapacity)), m_delivered(AllocateNames(m_capacity))
{
    // Our allocation answers null on an exhausted heap instead of throwing: a queue without its lists
    // takes no events (each post is refused with the queue's message) rather than write through null.
    if (m_pending == nullptr || m_delivered == nullptr)
        m_capacity = 0;
}

EventQueue::~EventQueue()
{
    Free(__FILE__, __LINE__, m_pending);
    Free(__FILE__, __LINE__, m_delivered);
}

bool EventQueue::Post(const char* name)
{
    if (m_pendingCount >= Capacity())
        return false;
    m_pending[m_pendingCount++] = name;
    return true;
}

bool EventQueue::Sample(float t, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    if (t != m_lastSampleTime)
    {
        m_lastSampleTime = t;
        std::swap(m_pending, m_delivered);
        m_deliveredCount = m_pendingCount;
        m_pendingCount = 0;
    }
    if (capacity < m_deliveredCount)
        return false;
    for (std::int32_t i = 0; i < m_deliveredCount; ++i)
        buffer[i] = event{t, m_delivered[i]};
    *count = m_deliveredCount;
    return true;
}

void EventQueue::Reset()
{
    m_lastSampleTime = NeverSampled;
    m_pendingCount = 0;
    m_deliveredCount = 0;
}
} // namespace stategraph
