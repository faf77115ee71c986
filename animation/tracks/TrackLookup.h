#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct animation;
struct skeleton;
struct track_group;

// Lookups by name in an animation's track groups, as binding, the state-graph animation sources and the
// controlled animations use them, and the track group's accumulation flags. Names compare as
// NameComparison.h says. Lookups never log: a miss answers false, and the index is left at the group
// count (track groups) or set to -1 (tracks).
//
//   std::int32_t group;
//   if (FindTrackGroupByName(clip, modelName, group)) ...

// The first track group whose name equals the name ignoring case.
bool FindTrackGroupByName(const animation* clip, const char* name, std::int32_t& index);

// The transform track with exactly the name. With the group's sorted flag the tracks are bisected (the flag
// is a promise by the file: tracks out of order are found only where bisection reaches them).
bool FindTrackByName(const track_group* group, const char* name, std::int32_t& index);
// The first transform track whose name's capture under the track pattern equals the name.
bool FindTrackByRule(const track_group* group, const char* name, const char* trackPattern, std::int32_t& index);
// The first vector track with the key and exactly the name.
bool FindVectorTrackByName(const track_group* group, const char* name, std::uint32_t trackKey, std::int32_t& index);
// The first text track whose name equals the name ignoring case.
bool FindTextTrackByName(const track_group* group, const char* name, std::int32_t& index);

// AccumulationFlags: the low 16 bits as flags, the high 16 bits as a signed value.
void GetTrackGroupFlags(const track_group& group, std::uint32_t& flags, std::int32_t& value);
void SetTrackGroupFlags(track_group& group, std::uint32_t flags, std::int32_t value);

// The key of a bone's vector track: the CRC-32 of the bone's name, its parent's and so on up to the root,
// then the name (no terminators). A bone index outside the skeleton or a null name is a parameter-check
// failure and 0.
std::uint32_t VectorTrackKeyForBone(const skeleton* rig, std::int32_t boneIndex, const char* name);
} // namespace anim
