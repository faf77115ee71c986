#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstdint>

namespace anim
{
struct track_group;
struct transform_track;

// Preparing a stored track group for fast binding: sorting its transform tracks by their remapped name
// keys, and managing its per-track level-of-detail errors. The resort takes its scratch memory from the
// allocator its caller gives and gives it back before it returns. The level-of-detail errors come from the
// runtime's installed allocation pair (RuntimeAllocation.h), so EnsureTrackLODErrors takes no allocator:
// FreeTrackLODErrors, which is given none, gives them back to that pair and could not free errors made by
// another. A group is prepared by one thread before anything binds it.
//
//   ResortTrackGroup(allocator, *group);      // tracks in ascending key order, sorted flag set
//   EnsureTrackLODErrors(*group);
//   ClearTrackLODErrors(*group);              // no track is ever replaced by its constant transform

// The error that marks a track as never replaceable by its constant transform (bit pattern 0x7F0FFFFF).
inline constexpr float InfiniteTrackLODError = 1.9140881e38f;

// The 32-bit key a track's name slot holds once string remapping has replaced the names by keys.
std::uint32_t RemappedTrackKey(const transform_track& track);

// Whether resorting reports duplicate keys (a process-wide debugging switch; off until switched on).
void SetTrackDuplicateCheck(bool enabled);
bool TrackDuplicateCheckEnabled();

// Puts the transform tracks in ascending key order (unsigned), each level-of-detail error moving with its
// track (a place whose track has no stored error gets InfiniteTrackLODError) and tracks of equal keys
// keeping their order, then sets the sorted bit of AccumulationFlags. With the duplicate check on, each
// pair of equal neighbouring keys is reported as the warning "ResortTrackGroup: found duplicate remapped
// track value - 0x%08x". False (logged, nothing changed) when the allocator has no memory for the sort.
bool ResortTrackGroup(const modelfile::RuntimeAllocator& allocator, track_group& group);

// Gives a group without level-of-detail errors one error per transform track (each 0); false (logged)
// when memory runs out. A group that has errors keeps them.
bool EnsureTrackLODErrors(track_group& group);
// Frees errors that EnsureTrackLODErrors gave the group and leaves it without any.
void FreeTrackLODErrors(track_group& group);

// Every error becomes the value, or InfiniteTrackLODError.
void SetAllTrackLODErrors(track_group& group, float value);
void ClearTrackLODErrors(track_group& group);

// No FinishTrackGroupBuild here: finishing a build would size the group through a track-group builder,
// and no such builder is defined (how it is begun, what it gathers, how it sizes a group), so the step
// would have no input to work on. Every group comes finished from a model file instead.
} // namespace anim
