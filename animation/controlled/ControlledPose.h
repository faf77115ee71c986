#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct gr2_control;
struct gr2_local_pose;
struct gr2_model_control_binding;
struct model_control_binding_callbacks;
struct gr2_model_instance;
struct track_mask;

// A controlled pose plays a fixed local pose on a model instance under a control, so that a frozen pose
// is blended, eased and faded like an animation: while sampling, the pose's bones are added to the
// instance's pose with the control's effective weight (times the bone mask's weight when one is given).
// The pose and the mask stay the caller's and must live while the control plays; a controlled pose has no
// root motion.
//
//   gr2_control* control = PlayPoseOnInstance(now, 1.0f, frozen, instance, nullptr);
//   FadeControlOut(*control, 0.25f);

// The binding's part of a controlled pose.
struct controlled_pose
{
    const gr2_local_pose* Pose;
    // Null, or weights by skeleton bone.
    track_mask* BoneMask;
};

// A new control from the start clock over the duration, bound to the instance with the pose and the mask
// (null for every bone at full weight), active when the control is. Null when the control cannot be made ("Unable to create
// control") or bound ("Unable to bind track group"; the control is freed), as for a null pose.
gr2_control* PlayPoseOnInstance(float startClock, float duration, const gr2_local_pose* pose, gr2_model_instance* instance,
                                track_mask* boneMask);

// The callback table of controlled poses.
extern const model_control_binding_callbacks ControlledPoseCallbacks;

// The binding's controlled pose (through its callback slot 1), or null for other kinds.
controlled_pose* ControlledPoseOf(const gr2_model_control_binding& binding);
// The binding's part of the third kind (callback slot 2), which no binding provides: always null.
void* ThirdKindOf(const gr2_model_control_binding& binding);
} // namespace anim
