#pragma once

#include "animation/AnimNamespace.h"
#include "animation/binding/AnimationBinding.h"

#include <cstdint>

namespace anim
{
struct animation;
struct animation_binding;
struct gr2_control;
struct gr2_mirror_specification;
struct model;
struct gr2_model_instance;
struct track_mask;

// The builder of controlled animations: one entry per track group of an animation, each naming the model
// instance it plays on (entries without one are not played) and how. Closing the plan makes the control
// (or takes the one given), binds every targeted entry to it as a controlled animation and frees the plan.
// The setters check the entry index against the animation's track groups (a parameter-check failure
// otherwise).
//
//   animation_plan* plan = OpenAnimationPlan(now, clip);
//   PlanTargetInstance(plan, group, character);
//   PlanLODErrorScale(plan, group, true, 1.0f);
//   gr2_control* control = ClosePlanToControl(plan);

struct animation_plan_entry
{
    // When set, the binding to play (one more use is taken); else one is found or made from the key.
    animation_binding* ExplicitBinding;
    animation_binding_key Key;
    gr2_model_instance* TargetInstance;
    std::int32_t AccumulationMode;
    // Scales the track group's level-of-detail errors into the binding; negative leaves them.
    float LODErrorScale;
    track_mask* TrackMask;
    track_mask* BoneMask;
    const gr2_mirror_specification* Mirror;
};

struct animation_plan
{
    // Null: closing makes one.
    gr2_control* Control;
    float StartClock;
    const animation* Animation;
    std::int32_t EntryCount;
    animation_plan_entry* Entries;
};

// One entry per track group: default key, no target, the group's root-motion mode, error scale -1. Null,
// after a parameter-check failure, without an animation, or when memory runs out.
animation_plan* OpenAnimationPlan(float startClock, const animation* clip);

void PlanUseControl(animation_plan* plan, gr2_control* control);
// Also makes the instance's model the key's model.
void PlanTargetInstance(animation_plan* plan, std::int32_t index, gr2_model_instance* instance);
void PlanExplicitBinding(animation_plan* plan, std::int32_t index, animation_binding* binding);
void PlanNamePatterns(animation_plan* plan, std::int32_t index, const char* trackPattern, const char* bonePattern);
// The map (one bone index or -1 per transform track of the group) is kept, not copied. It needs the target
// instance first; a count other than the group's track count or a value outside the target skeleton is a
// parameter-check failure.
void PlanTrackToBoneMap(animation_plan* plan, std::int32_t index, const std::int32_t* map, std::int32_t count);
void PlanRetargetModels(animation_plan* plan, std::int32_t index, const model* source, const model* target);
void PlanRootMotionMode(animation_plan* plan, std::int32_t index, std::int32_t mode);
void PlanTrackMask(animation_plan* plan, std::int32_t index, track_mask* mask);
void PlanBoneMask(animation_plan* plan, std::int32_t index, track_mask* mask);
// Needs the target instance first, and gives it its mirror scratch buffer.
void PlanMirror(animation_plan* plan, std::int32_t index, const gr2_mirror_specification* mirror);
// The scale when enabled, else -1.
void PlanLODErrorScale(animation_plan* plan, std::int32_t index, bool enabled, float scale);

// The control with the plan's controlled animations, or null (the error "Unable to create control", or a
// parameter-check failure for a negative default loop count or a clip length outside 0..the animation's
// duration; the control, given or made, is then freed). An entry that cannot be bound logs "Unable to bind
// track group" and is skipped. The plan is freed in every case.
gr2_control* ClosePlanToControl(animation_plan* plan);

// Plays the first track group named like the instance's model (ASCII letters folded) on a new control with
// level-of-detail error scale 1. None: the warning "Unable to find matching track_group for Model: "<model>"
// in Animation: "<animation>"" and null.
gr2_control* PlayAnimationOnInstance(float startClock, const animation* clip, gr2_model_instance* instance);
// The same with the given binding for that group; without one the group is bound as above.
gr2_control* PlayBindingOnInstance(float startClock, const animation* clip, animation_binding* binding,
                                   gr2_model_instance* instance);
} // namespace anim
