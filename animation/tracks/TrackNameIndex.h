#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>
#include <vector>

namespace anim
{
struct track_group;

// A group's transform tracks hashed by name, for finding the tracks of many names (every bone of a
// skeleton) without a search through the group for each, with FindTrackByName's answers: the first track
// of the name for an unsorted group. A group with the sorted flag, or names compared by the installed callback, are
// left to FindTrackByName itself. The group must outlive the index and keep its tracks.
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
    const track_group& m_group;
    // Open addressing over a power of two of slots, each a track index or -1; a name's slot is the first
    // track of that name. Empty when FindTrackByName answers.
    std::vector<std::int32_t> m_slots;
};
} // namespace anim
