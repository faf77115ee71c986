/*
 * Hands out consecutive ids and keeps two tables in step, one for each direction of lookup; both
 * are filled and cleared together with the counter.
 */
#include "scene/queue/KeyPartIds.h"

KeyPartIds::KeyPartIds(unsigned short capacity, std::uint64_t lastIdAtStart)
    : m_ids(capacity), m_objects(capacity),
      m_lastIdAtStart(lastIdAtStart), m_lastId(lastIdAtStart), m_capacity(capacity)
{
    m_ids.InitEntries();
    m_objects.InitEntries();
}

std::uint64_t KeyPartIds::FindOrRegister(const void* object, std::uint64_t limit)
{
    // GetId looked at the home slot only, so an object stored elsewhere is found here.
    const auto found = m_ids.Find(object);
    if (found != m_ids.end())
        return found->value;
    const std::uint64_t id = m_lastId + 1;
    // With limit 3 and last id 3, the next id 4 is refused and the counter stays.
    if (id > limit || m_ids.GetCount() == m_capacity)
        return REFUSED;
    m_lastId = id;
    m_ids.Insert(object, id);
    m_objects.Insert(id, object);
    return id;
}

bool KeyPartIds::Find(std::uint64_t id, const void*& object) const
{
    const auto found = m_objects.Find(id);
    if (found == m_objects.end())
        return false;
    object = found->value;
    return true;
}

void KeyPartIds::Reset()
{
    m_ids.Clear();
    m_objects.Clear();
    m_lastId = m_lastIdAtStart;
}
