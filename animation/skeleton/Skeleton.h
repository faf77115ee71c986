#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct skeleton;

// The skeleton operations: composing a bone's rest transform with its ancestors', composing all bones at
// once, finding a bone by name and the level-of-detail bone count. The compositions run over any array of
// transforms with a parallel array of parent indices, given by their first elements and byte strides (for
// the bones themselves: stride sizeof(bone), the Transform and ParentIndex members); elements may lie at
// any address. They trust the parents: every parent index below its bone's own, every chain ending in -1
// (skeletons read from files pass ValidateSkeleton first).
//
//   gr2_transform world;
//   GetBoneWorldTransform(sizeof(bone), FirstBoneTransform(rig.Bones), sizeof(bone), FirstBoneParentIndex(rig.Bones),
//                         b, world);

// out = transform[root] o ... o transform[parent] o transform[bone].
void GetBoneWorldTransform(std::int32_t transformStride, const void* transforms, std::int32_t parentStride,
                           const void* parentIndices, std::int32_t boneIndex, gr2_transform& out);

// Every bone's composed transform into the destination, which may be the source array itself.
void BuildSkeletonWorldTransforms(std::int32_t sourceStride, const void* sourceTransforms, std::int32_t parentStride,
                                  const void* parentIndices, std::int32_t boneCount, std::int32_t destinationStride,
                                  void* destinationTransforms);

// The first bone whose name equals the name (exactly / with ASCII letters folded): true with its index.
// A miss answers false with the index at the bone count; a null skeleton answers false and leaves the
// index alone.
bool FindBoneByName(const skeleton* rig, const char* name, std::int32_t& index);
bool FindBoneByNameIgnoringCase(const skeleton* rig, const char* name, std::int32_t& index);

// The number of leading bones to animate for the allowed error: every bone for an error of 0 or a
// skeleton without level of detail, otherwise the index of the first bone whose LODError is below the
// fade start of the error. A null skeleton is a parameter-check failure and 0.
std::int32_t GetBoneCountForLOD(const skeleton* rig, float allowedError);
} // namespace anim
