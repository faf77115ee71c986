#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct skeleton;
struct gr2_world_pose;

// Look-at over a local pose and its world pose (conventions of InverseKinematics.h): turns a head so that
// an aim axis fixed to it, starting at an origin point fixed to it, points at a target, with its ear axis
// rolled against a ground normal. The turn is spread over a chain of bones from the head upward, each
// active link taking a share in proportion to its length; the world pose is rebuilt below the chain's top.
//
//   IKLookAt(head, 3, 0, eyes, forward, sideways, up, target, *rig, *pose, nullptr, *world);
//   IKAimBone(spotlight, forward, target, *rig, *pose, nullptr, *world);

// The most links a look-at chain takes.
inline constexpr std::int32_t MaximumLookAtLinks = 32;

// The chain is endBone and its ancestors, linkCount bones in all; the first inactiveCount of them (from
// the head) are not turned. origin, aimAxis and earAxis are in the end bone's frame, groundNormal and
// target in model space. Argument violations (bones or counts out of range, linkCount not below endBone,
// a missing vector, poses of another bone count than the skeleton's) are a parameter-check failure and
// false; a chain that runs past a root is false without a message. A target within 1e-5 of the end bone is
// too close (logged, false); one nearer than three chain lengths is first pushed out to that distance
// along its line. A chain whose links all have length 0 counts a quarter of the target distance per link;
// once no chain length is left to share by, the remaining active links share the rest of the turn equally.
// A link that finds no rotation, or whose turned orientation would not be finite (a non-finite target,
// ground normal or pose), ends the call with false, keeping the turns already written and leaving the
// world pose as it was.
bool IKLookAt(std::int32_t endBone, std::int32_t linkCount, std::int32_t inactiveCount, const float* origin,
              const float* aimAxis, const float* earAxis, const float* groundNormal, const float* target,
              const skeleton& rig, gr2_local_pose& pose, const float* modelOffset, gr2_world_pose& world);

// Turns one bone so that its aim axis (in its own frame) points from it at the target (model space), and
// rebuilds the world pose below it. A bone out of range, a missing vector or poses of another bone count
// are a parameter-check failure and false. A target on the bone or a zero aim axis gives no direction to
// turn to: the bone keeps its orientation and the answer is true. A turn that would leave the bone's
// orientation not finite (a non-finite target or pose) is not written: false, poses unchanged.
bool IKAimBone(std::int32_t bone, const float* aimAxis, const float* target, const skeleton& rig, gr2_local_pose& pose,
               const float* modelOffset, gr2_world_pose& world);
} // namespace anim
