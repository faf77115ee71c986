#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct gr2_local_pose;
struct skeleton;

// The accumulation pass of a local pose: animations add weighted contributions to the bones between
// Begin and End, and End fills bones that gathered too little weight from the rest pose, fades bones out by
// level of detail and normalises the sums. Entries are matched to skeleton bones through an optional sparse
// bone array (entry i stands for bone sparse[i], or bone i without one). Allocation-free.
//
//   BeginLocalPoseAccumulation(*pose, 0, count, nullptr);
//   AccumulateLocalTransform(*pose, i, i, weight, *rig, QuaternionModeDirect, sampled);
//   EndLocalPoseAccumulationLOD(*pose, 0, count, 0, count, *rig, allowedError, nullptr);

// The sign given to a contribution's orientation.
enum QuaternionMode : std::int32_t
{
    // As it comes.
    QuaternionModeDirect = 0,
    // Always negated.
    QuaternionModeInverted = 1,
    // Negated when it lies in the other hemisphere from the bone's rest orientation.
    QuaternionModeRestNeighbourhood = 2,
    // Negated when it lies in the other hemisphere from the entry's running sum (the rest orientation for
    // an entry not yet touched in the pass).
    QuaternionModeAccumulatedNeighbourhood = 3,
};

// Opens a pass (the range and the sparse array are not used).
void BeginLocalPoseAccumulation(gr2_local_pose& pose, std::int32_t first, std::int32_t count, const std::int32_t* sparse);

// Adds weight * transform to entry i, which stands for skeleton bone b. The first contribution of a pass
// replaces what the entry held. An unknown mode counts as direct.
void AccumulateLocalTransform(gr2_local_pose& pose, std::int32_t entryIndex, std::int32_t boneIndex, float weight,
                              const skeleton& rig, std::int32_t mode, const gr2_transform& transform);

// Closes the pass over entries [first, first + count): untouched entries and those at or beyond
// firstValid + validCount take the rest transform; others are topped up to the fill threshold, faded
// towards the rest transform when the bone's LODError lies within the fade band of the allowed error (a
// skeleton with LODType 0 never fades) or replaced by it when fully faded, and divided by their weight. A
// range outside the pose is a parameter-check failure and nothing changes.
void EndLocalPoseAccumulationLOD(gr2_local_pose& pose, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                                 std::int32_t validCount, const skeleton& rig, float allowedError,
                                 const std::int32_t* sparse);
} // namespace anim
