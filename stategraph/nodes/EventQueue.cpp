#include "stategraph/nodes/EventQueue.h"

#include "stategraph/nodes/NodeEvent.h"

#include <algorithm>

namespace stategraph
{
EventQueue::EventQueue(std::int32_t declaredEvents)
    : m_pending(static_cast<std::size_t>(std::max(declaredEvents, MinimumCapacity)), nullptr),
      m_delivered(m_pending.size(), nullptr)
{
}

bool EventQueue::Post(const char* name)
{
    if (m_pendingCount >= Capacity())
        return false;
    m_pending[static_cast<std::size_t>(m_pendingCount++)] = name;
    return true;
}

bool EventQueue::Sample(float t, event* buffer, std::int32_t capacity, std::int32_t* count)
{
    if (t != m_lastSampleTime)
    {
        m_lastSampleTime = t;
        m_pending.swap(m_delivered);
        m_deliveredCount = m_pendingCount;
        m_pendingCount = 0;
    }
    if (capacity < m_deliveredCount)
        return false;
    for (std::int32_t i = 0; i < m_deliveredCount; ++i)
        buffer[i] = event{t, m_delivered[static_cast<std::size_t>(i)]};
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
