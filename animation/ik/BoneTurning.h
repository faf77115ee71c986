#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct gr2_world_pose;

// What the inverse-kinematics and look-at solvers share: reading a bone's place out of a world pose,
// taking world directions into a bone's frame, and turning a bone's local orientation. A turn is written
// only when the turned orientation is finite, so that no degenerate target ever leaves a NaN in a pose.
//
//   float toTarget[3];
//   DirectionFromBone(toTarget, world, bone, target);
//   if (!TurnBoneOrientation(*GetLocalPoseTransform(&pose, bone), turn)) solved = false;

// The bone's world translation (row 3 of its world matrix) into out.
void BoneWorldPosition(float* out, const gr2_world_pose& world, std::int32_t boneIndex);

// out = v times the transpose of the world matrix's 3x3 part: the world direction v in the bone's frame.
// out must not be v.
void DirectionIntoBoneFrame(float* out, const float* v, const float* worldMatrix);
// The offset from the bone's place to the world point, in the bone's frame.
void DirectionFromBone(float* out, const gr2_world_pose& world, std::int32_t boneIndex, const float* point);

bool IsFiniteQuaternion(const float* q);

// The turn that brings the unit (or zero) direction `from` onto `to`, as a unit axis into axis and the
// angle atan2(|from x to|, from . to) as the answer. Aligned or zero directions give a zero axis and the
// angle 0; opposite ones the half turn about an axis across `from`.
float TurnBetweenDirections(float* axis, const float* from, const float* to);

// orientation <- orientation * turn (the turn in the bone's own frame) with the orientation flag set, when
// every component of the product is finite; otherwise the transform stays as it was and the answer is
// false.
bool TurnBoneOrientation(gr2_transform& transform, const float* turn);
} // namespace anim
