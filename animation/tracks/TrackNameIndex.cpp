#include "animation/tracks/TrackNameIndex.h"

#include "animation/records/AnimationRecords.h"
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackLookup.h"

#include <bit>

namespace anim
{
namespace
{
constexpr std::int32_t NoTrackInSlot = -1;
constexpr std::uint32_t FnvOffset = 2166136261u;
constexpr std::uint32_t FnvPrime = 16777619u;

std::uint32_t HashTrackName(const char* name)
{
    std::uint32_t hash = FnvOffset;
    for (const char* cursor = name; cursor != nullptr && *cursor != 0; ++cursor)
        hash = (hash ^ static_cast<unsigned char>(*cursor)) * FnvPrime;
    return hash;
}
} // namespace

TrackNameIndex::TrackNameIndex(const track_group& group) : m_group(group)
{
    if ((group.AccumulationFlags & TrackGroupTracksSorted) != 0 || GetNameCompareCallback() != nullptr ||
        group.TransformTrackCount <= 0)
        return;
    // At most half the slots in use keeps the probes short.
    m_slots.assign(std::bit_ceil(2 * static_cast<std::size_t>(group.TransformTrackCount)), NoTrackInSlot);
    const std::size_t mask = m_slots.size() - 1;
    for (std::int32_t track = 0; track < group.TransformTrackCount; ++track)
    {
        const char* name = group.TransformTracks[track].Name;
        std::size_t slot = HashTrackName(name) & mask;
        while (m_slots[slot] != NoTrackInSlot && !NamesEqualExactly(group.TransformTracks[m_slots[slot]].Name, name))
            slot = (slot + 1) & mask;
        if (m_slots[slot] == NoTrackInSlot)
            m_slots[slot] = track;
    }
}

bool TrackNameIndex::Find(const char* name, std::int32_t& index) const
{
    if (m_slots.empty())
        return FindTrackByName(&m_group, name, index);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HashTrackName(name) & mask; m_slots[slot] != NoTrackInSlot; slot = (slot + 1) & mask)
        if (NamesEqualExactly(m_group.TransformTracks[m_slots[slot]].Name, name))
        {
            index = m_slots[slot];
            return true;
        }
    index = NoTrackInSlot;
    return false;
}
} // namespace anim
