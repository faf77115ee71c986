#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;
struct gr2_world_pose;

// Inverse kinematics over a local pose and the world pose built from it: the solvers turn bones (they
// write only local orientations, and set the orientation flag of each bone they turn) so that an end bone
// reaches a target point given in model space, then bring the world pose up to date. The world pose must
// hold current matrices for the bones involved and their ancestors when a solver is called. The model
// offset stands in for the parent of root bones (null: the identity). A turn that would not be finite (a
// degenerate target) is not written.
//
//   IKSolveTwoBoneFromEnd(foot, target, sideways, *rig, nullptr, *pose, *world, 0.1f, 0.5f);
//   IKSolveChain(3, hand, target, 4, *rig, nullptr, *pose, *world);

// Turns hip and knee (treated as the direct parent chain hip -> knee -> foot) so that the foot reaches the
// target with the knee in the bend plane: the knee is placed along target x planeNormal from the line
// hip-target. When the knee would straighten beyond straightenLimit * |knee - hip|^2 (squared height of
// the knee over that line), the rest is damped by straightenDamping, so the leg keeps a bend. Bone
// indexes outside the skeleton or the poses, or not ordered hip < knee < foot, are a parameter-check
// failure and false with nothing changed. False also when the target lies on the hip, or when either turn
// could not be written (that bone keeps its orientation); the other turn is still made.
bool IKSolveTwoBone(std::int32_t foot, std::int32_t knee, std::int32_t hip, const float* target,
                    const float* planeNormal, const skeleton& rig, const float* modelOffset, gr2_local_pose& pose,
                    gr2_world_pose& world, float straightenLimit, float straightenDamping);

// IKSolveTwoBone with the foot's parent as knee and its grandparent as hip; a missing one is a
// parameter-check failure and false.
bool IKSolveTwoBoneFromEnd(std::int32_t foot, const float* target, const float* planeNormal, const skeleton& rig,
                           const float* modelOffset, gr2_local_pose& pose, gr2_world_pose& world, float straightenLimit,
                           float straightenDamping);

// Turns up to linkCount ancestors of the end bone, nearest first, each so that the end bone points at the
// target from it; the target approaches from the end bone's place in iterationCount even steps (none:
// nothing happens). Reports nothing: an end bone outside the skeleton or the poses does nothing.
void IKSolveChain(std::int32_t linkCount, std::int32_t endBone, const float* target, std::int32_t iterationCount,
                  const skeleton& rig, const float* modelOffset, gr2_local_pose& pose, gr2_world_pose& world);
} // namespace anim
