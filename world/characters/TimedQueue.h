#pragma once

#include "foundation/core/Delegate.h"

#include <algorithm>
#include <utility>
#include <vector>

// Payloads due at chosen moments of a clock that the owner advances: each item has a start and an end in
// the queue's seconds, and Update hands every item whose start the clock has reached to the handler, in
// start order (items of one start in the order they were added), removing it first. Items the handler
// adds take part in the same Update, so a handler can chain work at the current time. The end is the
// latest end of anything queued (owners raise it for what they play besides), never behind the clock.
//
//   TimedQueue<String> clips(Delegate<void, const String&>(this, &Hero::StartClip));
//   clips.Add("wave", 1.5f, clips.GetEnd());   // back to back with what is queued
//   clips.Update(frameSeconds);
template <typename Payload>
class TimedQueue
{
public:
    using Handler = Delegate<void, const Payload&>;

    struct Item
    {
        float start;
        float end;
        Payload payload;
    };

    // Every due item goes to the handler, which must therefore be bound.
    explicit TimedQueue(const Handler& handler) : m_handler(handler) {}

    // Queues the payload from start for length seconds and raises the end to cover it.
    void Add(const Payload& payload, float length, float start)
    {
        const float end = start + length;
        // Behind every item of a start not later than this one: a stable insertion keeps the order of adding.
        const auto place = std::upper_bound(m_items.begin(), m_items.end(), start,
                                            [](float value, const Item& item) { return value < item.start; });
        m_items.insert(place, Item{start, end, payload});
        m_end = std::max(m_end, end);
    }

    // Advances the clock and fires what is due.
    void Update(float dt)
    {
        m_clock += dt;
        m_end = std::max(m_end, m_clock);
        while (!m_items.empty() && m_items.front().start <= m_clock)
        {
            const Payload payload = std::move(m_items.front().payload);
            m_items.erase(m_items.begin());
            m_handler(payload);
        }
    }

    // Drops every item; the end comes back to the clock.
    void Clear()
    {
        m_items.clear();
        m_end = m_clock;
    }

    // Empty, at clock 0 and end 0.
    void Reset()
    {
        m_items.clear();
        m_clock = 0.0f;
        m_end = 0.0f;
    }

    void RaiseEnd(float end) { m_end = std::max(m_end, end); }
    float GetEnd() const { return m_end; }
    float GetClock() const { return m_clock; }
    const std::vector<Item>& GetItems() const { return m_items; }

private:
    Handler m_handler;
    std::vector<Item> m_items;
    float m_end = 0.0f;
    float m_clock = 0.0f;
};
