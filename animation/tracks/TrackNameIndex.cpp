/*
 * Answers repeated name lookups from a hash table filled once in the constructor, or hands each
 * query to FindTrackByName. The choice is made at construction and kept in m_indexed, so a later
 * change of the sorted flag or the comparison callback does not switch it.
 */
#include "animation/tracks/TrackNameIndex.h"

#include "animation/records/AnimationRecords.h"
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackLookup.h"

#include <bit>

namespace anim
{
namespace
{
constexpr std::int32_t NoIndexedTrack = -1;

bool IndexesNames(const track_group& group)
{
    return (group.AccumulationFlags & TrackGroupTracksSorted) == 0 && GetNameCompareCallback() == nullptr &&
           group.TransformTrackCount > 0;
}
} // namespace

std::uint32_t TrackNameIndex::TrackNameHash::CalcHash(const char* name)
{
    return StringCalcHash::CalcHash(name);
}

bool TrackNameIndex::TrackNameHash::Equals(const char* left, const char* right)
{
    return NamesEqualExactly(left, right);
}

std::uint32_t TrackNameIndex::CapacityFor(const track_group& group)
{
    if (!IndexesNames(group) || static_cast<std::size_t>(group.TransformTrackCount) > Table::MaxCapacity / 2)
        return 1;
    // Five tracks ask for 10 slots and get 16. A single track gets 2, so an indexed group never
    // has the capacity of 1 that stands for no index.
    return std::bit_ceil(2 * static_cast<std::uint32_t>(group.TransformTrackCount));
}

TrackNameIndex::TrackNameIndex(const track_group& group) : m_group(group), m_tracks(CapacityFor(group))
{
    // When InitEntries fails, m_indexed stays false and lookups still work through
    // FindTrackByName.
    m_indexed = m_tracks.GetCapacity() > 1 && m_tracks.InitEntries();
    if (!m_indexed)
        return;
    for (std::int32_t track = 0; track < group.TransformTrackCount; ++track)
    {
        // Read by value: a track of a file's packed layout may hold its name pointer unaligned.
        const char* name = group.TransformTracks[track].Name;
        m_tracks.Insert(name, track);
    }
}

bool TrackNameIndex::Find(const char* name, std::int32_t& index) const
{
    if (!m_indexed)
        return FindTrackByName(&m_group, name, index);
    const auto found = m_tracks.Find(name);
    index = found != m_tracks.end() ? found->value : NoIndexedTrack;
    return found != m_tracks.end();
}
} // namespace anim
