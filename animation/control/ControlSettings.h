#pragma once

#include "animation/AnimNamespace.h"

// A control's completion clock, its behaviour flags read and set one by one, and the four pointer-sized
// slots the application keeps with it.
//
//   SetControlCompletion(control, FadeControlOut(control, 0.25f));
//   ControlApplicationSlots(control)[0] = owner;

namespace anim
{
struct gr2_control;

// The control counts as complete once the control clock reaches the clock. Sets HasCompletionClock and
// clears CompletionScalesWithRate.
void SetControlCompletion(gr2_control& control, float clock);

bool ControlHasCompletionClock(const gr2_control& control);
void SetControlHasCompletionClock(gr2_control& control, bool on);
bool ControlCompletionScalesWithRate(const gr2_control& control);
void SetControlCompletionScalesWithRate(gr2_control& control, bool on);
bool ControlFadeScalesWithRate(const gr2_control& control);
void SetControlFadeScalesWithRate(gr2_control& control, bool on);
bool ControlNoLoopWrap(const gr2_control& control);
void SetControlNoLoopWrap(gr2_control& control, bool on);

// The address of the control's four application slots.
void** ControlApplicationSlots(gr2_control& control);
} // namespace anim
