#include "scene/queue/RenderQueueParameters.h"

#include "data/serialization/Serializer.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"

#include <algorithm>

namespace
{
constexpr const char* kName = "Render Queue Parameters";
constexpr const char* kKeySection = "RenderQueue Priorities";
constexpr const char* kGroupSection = "RenderStates Priorities";

// The default key entries: render target in the highest bits, material in the lowest.
const RenderQueueParameters::KeyPriority kDefaultKeyPriorities[] = {
    {"Render Buffers", KeyPart::RenderTarget, 4}, {"Viewport", KeyPart::ViewPort, 3},
    {"Renderstates Groups", KeyPart::StatesGroup, 2}, {"Shader", KeyPart::Shader, 1},
    {"Material", KeyPart::ShaderMaterial, 0},
};

// Holds the queue's lock for the scope.
class QueueLock
{
public:
    explicit QueueLock(RenderQueue& queue) : m_queue(queue) { m_queue.GetLock().Lock(); }
    ~QueueLock() { m_queue.GetLock().Unlock(); }
    QueueLock(const QueueLock&) = delete;
    QueueLock& operator=(const QueueLock&) = delete;

private:
    RenderQueue& m_queue;
};

template <typename Entry>
bool SerializePriorities(Serializer& serializer, const char* section, std::vector<Entry>& entries,
                         const String Entry::*name)
{
    bool changed = false;
    serializer.BeginSection(section);
    for (Entry& entry : entries)
        changed |= serializer.Serialize((entry.*name).GetCString(), entry.priority);
    serializer.EndSection();
    return changed;
}
} // namespace

RenderQueueParameters::RenderQueueParameters(RenderQueue* queue) : Object(String(kName)), m_queue(queue)
{
}

void RenderQueueParameters::FillDefaults()
{
    if (m_keyPriorities.empty())
        m_keyPriorities.assign(std::begin(kDefaultKeyPriorities), std::end(kDefaultKeyPriorities));
    if (!m_groupPriorities.empty())
        return;
    std::uint32_t priority = 0;
    for (const auto& [name, group] : RenderStatesGroups::GetMap())
        m_groupPriorities.push_back(GroupPriority{name, group, priority++});
}

void RenderQueueParameters::Serialize(Serializer& serializer)
{
    FillDefaults();
    const bool keysChanged = SerializePriorities(serializer, kKeySection, m_keyPriorities, &KeyPriority::label);
    const bool groupsChanged = SerializePriorities(serializer, kGroupSection, m_groupPriorities, &GroupPriority::name);
    if (!keysChanged && !groupsChanged)
        return;
    const QueueLock lock(*m_queue);
    // Released once, with the queue's Reset, before ClearKeys: a release after ClearKeys would only cache
    // the current parts as key 0, composed with no layout (as at Apply).
    Reset();
    if (keysChanged)
    {
        m_queue->ClearKeys();
        SortKeyPriorities();
        ApplyKeyLayout();
    }
    SortGroupPriorities();
    ApplyGroupOrder();
}

void RenderQueueParameters::Apply()
{
    // Without a file the defaults stand. The lock: a stage switched to asynchronously may still be
    // loading on its own loader thread when the minigame starts (the minigame's Init waits for it only so
    // long), and its audience's load resets every queue (RenderQueue::ResetAll) there; unlocked, that
    // reset could land in the middle of this layout. The lock is taken here, not by the caller: the
    // minigame start holds the queue's lock for its resets only, as the device and Flash locks come
    // before it.
    FillDefaults();
    const QueueLock lock(*m_queue);
    // The items go once, with the queue's Reset, before ClearKeys: a release after ClearKeys would find
    // nothing left to release and would only flush a key composed with no layout, caching the current
    // parts as key 0, a stale entry that lives until a SetKeyLayout empties the cache again.
    Reset();
    m_queue->ClearKeys();
    SortKeyPriorities();
    ApplyKeyLayout();
    SortGroupPriorities();
    ApplyGroupOrder();
}

void RenderQueueParameters::Reset()
{
    // The queue's lock is re-entrant: Apply and a changed file reset inside the lock they hold.
    const QueueLock lock(*m_queue);
    // The queue's own Reset ends in ReleaseItems: no release of its own follows.
    m_queue->Reset();
}

void RenderQueueParameters::ApplyKeyLayout()
{
    const RenderQueue::CurrentScope current(m_queue);
    std::uint64_t order = 0;
    for (const KeyPriority& entry : m_keyPriorities)
        m_queue->SetKeyLayout(entry.kind, PART_WIDTH, order++);
}

void RenderQueueParameters::ApplyGroupOrder()
{
    const RenderQueue::CurrentScope current(m_queue);
    for (const GroupPriority& entry : m_groupPriorities)
        const RenderQueue::StatesGroupScope group(entry.group);
}

void RenderQueueParameters::SortKeyPriorities()
{
    std::sort(m_keyPriorities.begin(), m_keyPriorities.end(),
              [](const KeyPriority& left, const KeyPriority& right) { return left.priority < right.priority; });
}

void RenderQueueParameters::SortGroupPriorities()
{
    std::sort(m_groupPriorities.begin(), m_groupPriorities.end(),
              [](const GroupPriority& left, const GroupPriority& right) { return left.priority < right.priority; });
}
