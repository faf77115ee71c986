#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

class RenderQueue;
class RenderStatesGroup;

// How one render queue orders its items, as the "Rendering" data set stores it: a priority per key part
// (the highest priority takes the highest bits of the sort key, 8 bits each) and a priority per
// render-states group (the lowest priority takes the lowest id). Reading it re-applies the layout and
// the group order only when a value changed; Apply (at the start of each minigame) always does.
//
//   RenderQueueParameters parameters(&queue);
//   // ... loaded as the member "Render Queue Parameters" of the "Rendering" data set
//   parameters.Apply();
class RenderQueueParameters : public Object, public NonCopyable
{
public:
    OBJECT_CLASS_NAME(RenderQueueParameters)

    static constexpr std::uint64_t PART_WIDTH = 8;

    struct KeyPriority
    {
        String label;
        std::uint32_t kind;
        std::uint32_t priority;
    };

    struct GroupPriority
    {
        String name;
        RenderStatesGroup* group;
        std::uint32_t priority;
    };

    // Named "Render Queue Parameters"; both lists empty until the first Serialize. The queue is required
    // and not owned.
    explicit RenderQueueParameters(RenderQueue* queue);

    // Fills empty lists with the defaults first (the five key parts; the registered groups in name
    // order, priorities 0, 1, 2, ...). A value the data does not name keeps its value.
    void Serialize(Serializer& serializer) override;

    // Under the queue's lock: the queue forgets its ids and its key cache and releases its items; the
    // layout stays. For when the objects behind the ids may have changed.
    void Reset();
    // Under the queue's lock: Reset and ClearKeys, then the layout and the group order from the sorted
    // priorities (the defaults when nothing was read).
    void Apply();
    // SetKeyLayout (kind, 8 bits, position) for the key entries in list order.
    void ApplyKeyLayout();
    // Opens and closes a states-group scope per group entry in list order, so that the groups take the
    // ids 1, 2, 3, ... when they had none.
    void ApplyGroupOrder();

    const std::vector<KeyPriority>& GetKeyPriorities() const { return m_keyPriorities; }
    const std::vector<GroupPriority>& GetGroupPriorities() const { return m_groupPriorities; }

private:
    void FillDefaults();
    // Sorts both lists by priority (equal priorities in no fixed order).
    void SortKeyPriorities();
    void SortGroupPriorities();

    RenderQueue* m_queue;
    std::vector<KeyPriority> m_keyPriorities;
    std::vector<GroupPriority> m_groupPriorities;
};
