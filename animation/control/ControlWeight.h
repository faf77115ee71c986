#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// A control's weight: its Playing flag, its blend weight and the ease multiplier of its two ease curves.
// An ease curve is a cubic in Bernstein form over four values packed one byte each, running from its
// start to its end control clock. A control contributes when it plays with a non-zero blend weight;
// bindings of contributing controls stand first in their model instances' lists.
//
//   const float end = FadeControlOut(control, 0.25f);
//   SetControlCompletion(control, end);   // fades the clip out and ends it

namespace anim
{
struct gr2_control;

// Four ease values in 0..1, packed as bytes (value * 255, rounded) and unpacked as byte / 255.
std::uint32_t PackEaseCurve(const float values[4]);
void UnpackEaseCurve(std::uint32_t packed, float values[4]);
// The cubic of the four values at clock t of an ease running from start to end: 0 before the start
// and 1 after it when the ease has no length.
float EvaluateEaseCurve(const float values[4], float start, float end, float t);

bool ControlEnabled(const gr2_control& control);
// Playing with a blend weight other than 0.
bool ControlContributes(const gr2_control& control);
// The ease multiplier at the control clock (1 when no ease curve is in force).
float ControlFadeFactor(const gr2_control& control);
// 0 when not playing, else the ease multiplier times the blend weight.
float ControlContribution(const gr2_control& control);

void SetControlFadingIn(gr2_control& control, bool on);
void SetControlFadingOut(gr2_control& control, bool on);
// Store the two clocks and the four values; the fading flags are not touched.
void SetControlFadeInCurve(gr2_control& control, float startClock, float endClock, const float values[4]);
void SetControlFadeOutCurve(gr2_control& control, float startClock, float endClock, const float values[4]);
// Ease in over the duration from the control clock, from 0 or from the current multiplier; the fade-out
// stops. Answers the end clock.
float FadeControlIn(gr2_control& control, float duration, bool fromCurrent);
// Ease out over the duration from the current multiplier; the fade-in stops. Answers the end clock.
float FadeControlOut(gr2_control& control, float duration);
} // namespace anim
