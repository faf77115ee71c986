#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;
struct track_mask;

// How to mirror the poses of one skeleton across a world axis: which bone takes the place of which (left
// and right partners, paired by name) and, per bone, which local axis flips once the bone is mirrored.
// Made once per skeleton and applied to local transforms (a whole local pose, or a strided set such as a
// model instance's mirror scratch buffer). One block; its maker frees it with DestroyMirrorSetup.
//
//   gr2_mirror_specification* mirror = MakeMirrorSetup(rig->BoneCount, MirrorAxisX);
//   if (PairMirrorBones(mirror, rig, &SwapLeftAndRight, nullptr)) ReflectLocalPose(mirror, rig, pose);
//   DestroyMirrorSetup(mirror);

inline constexpr std::int32_t MirrorAxisX = 0;
inline constexpr std::int32_t MirrorAxisY = 1;
inline constexpr std::int32_t MirrorAxisZ = 2;
// Flip case of a bone whose three local axes all flip.
inline constexpr std::uint8_t MirrorFlipAll = 3;

// Partner indices are 16-bit, so a mirror set-up covers at most this many bones.
inline constexpr std::int32_t MaximumMirrorBones = 65536;
// The size of the buffer a name mapper writes the partner's name into.
inline constexpr std::int32_t MirrorNameBufferSize = 256;

struct gr2_mirror_specification
{
    // The world axis across which poses are mirrored: MirrorAxisX, Y or Z.
    std::int32_t MirrorAxis;
    std::int32_t BoneCount;
    // The partner of each bone (itself for a centre bone).
    std::uint16_t* Remap;
    // The local flip case of each bone: 0 X, 1 Y, 2 Z, MirrorFlipAll.
    std::uint8_t* Flip;
};

// Writes the partner of the bone's name into the buffer (size bytes, cleared to "" before the call);
// false when it has none.
using MirrorNameMapper = bool (*)(const char* boneName, char* buffer, std::int32_t size, void* userData);

// Every bone its own partner, flipping across the axis. A bone count outside 1..MaximumMirrorBones or an
// axis outside 0..2 is a parameter-check failure and null, as is running out of memory.
gr2_mirror_specification* MakeMirrorSetup(std::int32_t boneCount, std::int32_t mirrorAxis);
// Null is ignored.
void DestroyMirrorSetup(gr2_mirror_specification* mirror);

// Pairs every bone with the bone the mapper names (found with ASCII letters folded) and derives each
// bone's flip case from the rest pose. A missing argument or a bone count that differs from the
// skeleton's is a parameter-check failure; a bone whose partner cannot be named or found fails the build
// with "Failed to construct mirroring remap buffer for Skeleton: '<name>'" after every bone was tried.
// Running out of memory for the rest pose is a parameter-check failure too. A failed build leaves the
// pairs partly made.
bool PairMirrorBones(gr2_mirror_specification* mirror, const skeleton* rig, MirrorNameMapper mapper, void* userData);

// Mirrors count local transforms (first at firstTransform, one every transformStride bytes; parent indices
// likewise, -1 for a root). With a bone mask only the bones of non-zero weight and their ancestors are
// mirrored and come back local; the others are left in model space, where callers do not read them.
// Missing arrays or a count outside 0..the mirror set-up's bone count are parameter-check failures and
// change nothing.
void ReflectTransformSet(const gr2_mirror_specification* mirror, std::int32_t transformStride, void* firstTransform,
                         std::int32_t parentStride, const void* firstParentIndex, std::int32_t count,
                         const track_mask* boneMask = nullptr);

// Mirrors every bone of the pose. False, after a parameter-check failure, when an argument is missing or
// the bone counts of mirror set-up, skeleton and pose differ.
bool ReflectLocalPose(const gr2_mirror_specification* mirror, const skeleton* rig, gr2_local_pose* pose);
} // namespace anim
