#pragma once

#include "animation/AnimNamespace.h"

// The rotation one link of a look-at chain needs, worked out in that link's frame (the joint at the
// origin): the turn that makes the aim axis, starting at the origin point fixed to the head, point at the
// target (a triangle of joint, origin point and target), followed by a roll that lays the ear axis against
// the ground normal. The look-at solver (LookAt.h) takes a share of it per link.
//
//   float axis[3], angle;
//   if (!LookAtLinkRotation(frame, axis, angle)) return false;

namespace anim
{
// Every vector in the link's frame: origin and target are points, the others directions.
struct LookAtFrame
{
    const float* origin;
    const float* aim;
    const float* ear;
    const float* target;
    const float* ground;
};

// The rotation as a unit axis (0, 0, 1 for no turn) and an angle in [0, 2 pi]. False when the target
// gives no plane to turn in (it lies on the joint, or on the aim's line through the joint with the ear
// along the aim).
bool LookAtLinkRotation(const LookAtFrame& frame, float* axis, float& angle);
} // namespace anim
