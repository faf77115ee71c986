#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct animation;
struct gr2_control;
struct gr2_model_instance;
struct track_mask;

// The masks a control's bindings apply, set and read through the control: the bone mask (weights by
// skeleton bone) of the binding that drives a given model instance, and the track mask (weights by track
// of the track group) of the controlled animation that plays a given track group. The masks are not
// owned; they must outlive their use.
//
//   SetControlBindingBoneMask(control, character, upperBody);

// The first binding of the control on the instance: false / null when there is none or it has no bone
// mask of its own. A null instance is a parameter-check failure.
bool SetControlBindingBoneMask(gr2_control* control, const gr2_model_instance* instance, track_mask* mask);
track_mask* ControlBindingBoneMask(gr2_control* control, const gr2_model_instance* instance);

// The first controlled animation of the control bound for the animation's track group: false / null when
// there is none. A null animation or a group index outside its track groups is a parameter-check failure.
bool SetControlBindingTrackMask(gr2_control* control, const animation* clip, std::int32_t trackGroupIndex,
                                track_mask* mask);
track_mask* ControlBindingTrackMask(gr2_control* control, const animation* clip, std::int32_t trackGroupIndex);

// The same pair for the third kind of bound object (binding callback slot 2) of the binding on the instance:
// no binding kind provides that part, so they always answer false / null. A null instance is a
// parameter-check failure.
bool SetControlBindingThirdKindMask(gr2_control* control, const gr2_model_instance* instance, track_mask* mask);
track_mask* ControlBindingThirdKindMask(gr2_control* control, const gr2_model_instance* instance);
} // namespace anim
