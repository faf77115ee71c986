#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct animation_binding;
struct gr2_mirror_specification;
struct gr2_model_control_binding;
struct model_control_binding_callbacks;
struct track_group;
struct track_mask;

// A controlled animation plays one track group of an animation on one model instance, timed by a control:
// a model control binding of the kind below, made by the animation plan (AnimationPlan.h). Each frame it
// adds its sampled bone transforms to an open local-pose pass, or writes a world pose directly when it is
// the only animation, and reports the root motion of a time step; level of detail, a track mask, a bone
// mask, mirroring and retargeting are applied on the way. Its part lives in the binding's kind data.
//
//   const gr2_model_control_binding* binding = FirstModelBinding(*instance);
//   if (controlled_animation* played = ControlledAnimationOf(*binding)) played->BoneMask = upperBody;

// How a controlled animation reports root motion.
namespace RootMotionMode
{
constexpr std::int32_t None = 0;
// The track group's loop motion (PeriodicLoop, else LoopTranslation) spread over the loop.
constexpr std::int32_t FixedLoopMotion = 1;
// The root track's change over the step; the root bone itself stays in place.
constexpr std::int32_t SampledRootDelta = 2;
} // namespace RootMotionMode

// The kind marker (KindData[KindMarkerWord]) of controlled animations; controlled poses keep 0.
inline constexpr std::uintptr_t ControlledAnimationKindMarker = 1;

struct controlled_animation
{
    // The shared binding of the track group to the instance's model (one counted use).
    animation_binding* Binding;
    std::int32_t AccumulationMode;
    // Null, or weights by the track's index in its track group.
    track_mask* TrackMask;
    // Null, or weights by skeleton bone.
    track_mask* BoneMask;
    // Null, or how the instance's skeleton mirrors.
    const gr2_mirror_specification* Mirror;
};

// The callback table of controlled animations.
extern const model_control_binding_callbacks ControlledAnimationCallbacks;

// The binding's controlled animation (through its callback slot 0), or null for other kinds.
controlled_animation* ControlledAnimationOf(const gr2_model_control_binding& binding);
// The controlled animation's animation binding, or null.
animation_binding* AnimationBindingOfControlBinding(const gr2_model_control_binding* binding);

// The track group's root-motion mode from its AccumulationFlags: bit 0 fixed loop motion, else bit 2
// sampled root delta, else none.
std::int32_t RootMotionModeOfTrackGroup(const track_group& group);
} // namespace anim
