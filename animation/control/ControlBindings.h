#pragma once

#include "animation/AnimNamespace.h"

// What a control does through the model control bindings that use it: every change of its blend weight
// or of its Playing flag moves each of its bindings to the front (contributing) or the back of its model
// instance's ring, so that sampling meets contributing bindings first; questions to its only binding; and clock shifts for all controls that drive one instance.
//
//   SetControlBlendWeight(*control, 0.0f);   // its bindings go to the back of their instances' rings

namespace anim
{
struct gr2_control;
struct gr2_model_instance;

void SetControlBlendWeight(gr2_control& control, float weight);
// Sets or clears Playing.
void EnableControl(gr2_control& control, bool on);

// With exactly one binding: that binding's controlled animation (callback slot 0), or whether it mirrors
// (slot 9). Otherwise null / false.
void* OnlyBindingAnimation(const gr2_control& control);
bool OnlyBindingMirrored(const gr2_control& control);

// ShiftControlClocks for every control bound to the instance.
void ShiftInstanceControlClocks(const gr2_model_instance& instance, float difference);
} // namespace anim
