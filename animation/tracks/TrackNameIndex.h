#pragma once

#include "animation/AnimNamespace.h"
#include "foundation/core/HashTable.h"

#include <cstdint>

namespace anim
{
struct track_group;

// A group's transform tracks hashed by name, for finding the tracks of many names (every bone of a
// skeleton) without a search through the group for each, with FindTrackByName's answers: the first track
// of the name for an unsorted group. A group with the sorted flag, or names compared by the installed
// callback, are left to FindTrackByName itself. The group must outlive the index and keep its tracks.
//
//   const TrackNameIndex tracks(group);
//   for (each bone) tracks.Find(boneName, track);
class TrackNameIndex
{
public:
    explicit TrackNameIndex(const track_group& group);

    // As FindTrackByName (group, name, index).
    bool Find(const char* name, std::int32_t& index) const;

private:
    // Names hashed as text keys are, compared byte by byte as track names are.
    struct TrackNameHash
    {
        static std::uint32_t CalcHash(const char* name);
        static bool Equals(const char* left, const char* right);
    };
    // A group with more tracks than a table of the largest capacity holds half full is not indexed:
    // FindTrackByName answers for it.
    using Table = HashTable<const char*, std::int32_t, TrackNameHash>;

    // Room for the group's tracks at most half full, which keeps the probes short; one slot when the
    // group is not indexed.
    static std::uint32_t CapacityFor(const track_group& group);

    const track_group& m_group;
    // Each track under its name, in track order, so that a name finds its first track.
    Table m_tracks;
    // False when FindTrackByName answers: a sorted group, an installed comparison, no tracks, or a
    // group too large for the table.
    bool m_indexed = false;
};
} // namespace anim
