#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct gr2_model_instance;
struct gr2_world_pose;

// What an instance's animations do each frame: the clock moves every bound control, sampling runs the
// accumulation of every contributing binding into a local pose (or lets one binding that covers the model
// write the world pose directly), and the root motion of the contributing bindings moves the instance's
// placement. Walks over the bindings stop at the first whose control does not contribute.
//
//   SetModelClock(instance, now);
//   SampleModelAnimationsLODSparse(instance, 0, bones, pose, 0, nullptr);
//   UpdateModelMatrix(instance, elapsed, placement, placement, false);

// Every bound control's pending time grows by t minus its clock, and its clock becomes t.
void SetModelClock(gr2_model_instance* instance, float time);

// Slot 4 of every contributing binding in ring order. A bone range outside the skeleton is a
// parameter-check failure.
void AccumulateModelAnimationsLODSparse(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount,
                                        gr2_local_pose* pose, float allowedError, const std::int32_t* sparseBones);
// One complete accumulation pass of the range into the pose.
void SampleModelAnimationsLODSparse(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount,
                                    gr2_local_pose* pose, float allowedError, const std::int32_t* sparseBones);

// The world pose of the first boneCount bones (clamped to the skeleton) under the offset (a 4x4 matrix for
// row vectors; null is the identity). Without contributing bindings it is the rest pose; one contributing
// binding at full weight that can build directly writes it alone; otherwise the local pose (scratch) is
// sampled for the bones the allowed error keeps and the world pose built from it. A null local pose is a
// parameter-check failure.
void SampleModelAnimationsAccelerated(gr2_model_instance* instance, std::int32_t boneCount, const float* offset,
                                      gr2_local_pose* pose, gr2_world_pose* world, float allowedError);

// The contributing bindings' root motion over the seconds, divided by their total weight when that
// exceeds 0.001 (translation and rotation vector, 3 floats each).
void GetModelRootMotionVectors(gr2_model_instance* instance, float seconds, float* translation, float* rotation,
                               bool inverse);
// out = (the root motion over the seconds as a 4x4 matrix) * in; in and out may be the same matrix.
void UpdateModelMatrix(gr2_model_instance* instance, float seconds, const float* in, float* out, bool inverse);
} // namespace anim
