#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct animation;
struct track_group;

// Checks the arrays of animations and track groups where file data reaches binding, since the lookups and
// binding index them by their counts: an array is sound when its count is not negative and its elements
// are present whenever the count is not 0.
//
//   const track_group* group = TrackGroupAt(clip, index);
//   if (group != nullptr && ValidateTrackGroup(*group)) ...bind it

// True when the group's vector, transform, level-of-detail error and text track arrays are sound;
// otherwise logs why (error, track group origin) and answers false.
bool ValidateTrackGroup(const track_group& group);

// The animation's track group at the index; null outside the groups, for a null animation or group and
// for an animation whose group array is not sound.
const track_group* TrackGroupAt(const animation* clip, std::int32_t index);
} // namespace anim
