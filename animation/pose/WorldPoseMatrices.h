#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>
#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;

// A world pose: for every bone of a skeleton its world matrix (the bone's local matrix times its parent's
// world matrix, 4x4 for row vectors, see Matrix4Math.h) and, unless the pose was made without them, its
// composite matrix (the bone's InverseWorldTransform times its world matrix: what skinning multiplies
// vertices by). One block holds the record and both arrays, each array 16-byte aligned so that the SSE
// builders and products can run on it. Poses are built parent before child from a local pose, a sparse
// local pose or the rest pose, over any bone range; range and pointer violations are parameter-check
// failures (logged, nothing built). A pose belongs to the thread that builds it.
//
//   gr2_world_pose* world = MakeWorldPose(rig->BoneCount);
//   ComputeWorldPose(*rig, 0, rig->BoneCount, *pose, nullptr, *world);
//   const float* skin = CompositeMatrixOfBone(world, b);
//   DestroyWorldPose(world);

inline constexpr std::size_t WorldPoseAlignment = 16;
inline constexpr std::int32_t WorldMatrixFloats = 16;
// The transposed composite form: three rows of four floats.
inline constexpr std::int32_t CompositeMatrix3x4Floats = 12;

struct gr2_world_pose
{
    std::int32_t BoneCount;
    // BoneCount matrices of WorldMatrixFloats floats, 16-byte aligned.
    float* WorldTransforms;
    // The same for the composite matrices, or null for a pose made without them.
    float* CompositeTransforms;
};

// Bytes of a pose of that many bones (without the composite array when asked); 0 for a negative count.
std::int32_t WorldPoseByteSize(std::int32_t boneCount, bool withoutComposites = false);
// Lays a pose out in memory of WorldPoseByteSize bytes (16-byte aligned to keep the arrays aligned; arrays
// that end up unaligned are reported as warnings and the pose is answered all the same). Null memory or a
// negative count is a parameter-check failure and null.
gr2_world_pose* LayOutWorldPose(std::int32_t boneCount, bool withoutComposites, void* memory);
// One allocation; null on failure. DestroyWorldPose frees it (null is ignored).
gr2_world_pose* MakeWorldPose(std::int32_t boneCount);
gr2_world_pose* MakeWorldPoseWorldOnly(std::int32_t boneCount);
void DestroyWorldPose(gr2_world_pose* pose);

// A 16-byte aligned array of count 4x4 matrices; a count of 0 or less is a parameter-check failure and
// null. DestroyMatrixArray frees it (null is ignored). The composite pair is the same, for composite buffers.
float* MakeMatrixArray(std::int32_t matrixCount);
void DestroyMatrixArray(float* matrices);
float* MakeCompositeMatrixArray(std::int32_t matrixCount);
void DestroyCompositeMatrixArray(float* matrices);

std::int32_t WorldPoseBoneTotal(const gr2_world_pose* pose);
// Null for a bone outside the pose (and for composites of a pose without them).
float* WorldMatrixOfBone(const gr2_world_pose* pose, std::int32_t boneIndex);
float* CompositeMatrixOfBone(const gr2_world_pose* pose, std::int32_t boneIndex);
float* WorldMatrixArray(const gr2_world_pose* pose);
float* CompositeMatrixArray(const gr2_world_pose* pose);

// The offset stands in for the parent of root bones (a 4x4 matrix; null is the identity; any address).

// ComputeWorldPosePartial with the whole range valid.
void ComputeWorldPose(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, const gr2_local_pose& pose,
                      const float* offset, gr2_world_pose& world);
// The world matrices of bones [firstBone, firstBone + boneCount): bone b from the local pose when b lies
// below firstValid + validCount, from its rest transform otherwise; then their composites when the pose
// has them. The range must start at a bone of the skeleton (an empty one too; a negative count builds
// nothing) and end within the skeleton and the world pose, the valid range end within the local pose.
void ComputeWorldPosePartial(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                             std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose& pose,
                             const float* offset, gr2_world_pose& world);
// The same without the composites.
void ComputeWorldMatricesOnly(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                              std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose& pose,
                              const float* offset, gr2_world_pose& world);
// Bone b from local-pose entry sparseBones[b] when that is not -1, from its rest transform otherwise
// (sparseBones has an element per skeleton bone); then composites.
void ComputeWorldPoseFromSparse(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                                const std::int32_t* sparseBones, const gr2_local_pose& pose, const float* offset,
                                gr2_world_pose& world);
// Every bone of the range from its rest transform; then composites.
void ComputeRestWorldPose(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, const float* offset,
                          gr2_world_pose& world);
// Rebuilds the bone and its descendants (and nothing else) from the local pose, marking them with a new
// pass of the pose's traversal stamps; then the composites from the bone to the end of the pose.
void RecomputeBoneSubtree(const skeleton& rig, std::int32_t boneIndex, gr2_local_pose& pose, const float* offset,
                          gr2_world_pose& world);

// The composites of the range into the pose's composite array (which it must have).
void ComputeCompositeMatrices(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, gr2_world_pose& world);
// The composites of the range into a caller buffer, packed from its start: 4x4, or 3x4 (12 floats per bone).
// The pose's world array and the buffer must be 16-byte aligned.
void WriteCompositeMatrices(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                            const gr2_world_pose& world, float* buffer);
void WriteCompositeMatrices3x4(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                               const gr2_world_pose& world, float* buffer);
// The composites of the listed bones, packed in list order (4x4 and 3x4). The buffer must be 16-byte
// aligned; every listed bone must lie within the skeleton and the pose.
void WriteListedCompositeMatrices(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones,
                                  std::int32_t count, float* buffer);
void WriteListedCompositeMatrices3x4(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones,
                                     std::int32_t count, float* buffer);
} // namespace anim
