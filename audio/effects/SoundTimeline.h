#pragma once

#include "foundation/core/Delegate.h"

#include <algorithm>
#include <vector>

// Items that become due at a start time on a clock of its own. Each update moves the clock on and
// hands every item whose start time has come to the dispatch delegate, earliest first; items of equal
// start time go in the order they were added. The queue end is the latest end time added and never
// lies before the clock, so "after everything queued" is a start time too.
//
//   SoundTimeline<Item> timeline(SoundTimeline<Item>::Dispatch(this, &Owner::Start));
//   timeline.Add(item, 2.0f, timeline.GetQueueEnd());
//   timeline.Update(dt);
template <typename Item>
class SoundTimeline
{
public:
    using Dispatch = Delegate<void, const Item&>;

    struct Entry
    {
        float start;
        float end;
        Item item;
    };

    // The dispatch must be bound: every due item is handed to it.
    explicit SoundTimeline(const Dispatch& dispatch) : m_dispatch(dispatch) {}

    // The entries stay sorted by start time: the new one goes behind those that start no later.
    void Add(const Item& item, float duration, float start)
    {
        const float end = start + duration;
        m_queueEnd = std::max(m_queueEnd, end);
        const auto later = std::upper_bound(m_entries.begin(), m_entries.end(), start,
                                            [](float time, const Entry& entry) { return time < entry.start; });
        m_entries.insert(later, Entry{start, end, item});
    }

    // The dispatch may add items; one that is already due goes in the same update.
    void Update(float dt)
    {
        m_clock += dt;
        m_queueEnd = std::max(m_queueEnd, m_clock);
        while (!m_entries.empty() && m_entries.front().start <= m_clock)
        {
            const Item item = m_entries.front().item;
            m_entries.erase(m_entries.begin());
            m_dispatch(item);
        }
    }

    // Forgets every entry; the queue end falls back to the clock.
    void Clear()
    {
        m_entries.clear();
        m_queueEnd = m_clock;
    }

    const std::vector<Entry>& GetEntries() const { return m_entries; }
    float GetQueueEnd() const { return m_queueEnd; }
    // Seconds since the timeline was made.
    float GetClock() const { return m_clock; }

private:
    Dispatch m_dispatch;
    std::vector<Entry> m_entries;
    float m_queueEnd = 0.0f;
    float m_clock = 0.0f;
};
