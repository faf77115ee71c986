/*
 * Works out how strongly a control counts at its current control clock: nothing unless it is
 * playing, otherwise its blend weight times a fade factor. The factor comes from up to two ease
 * curves, each stored as four bytes in one integer and unpacked when evaluated. FadeControlIn and
 * FadeControlOut start a fade at the present clock by writing a curve and switching the fade
 * flags. Fades run on ControlClock, so neither the local clock nor pending time affects them.
 */
#include "animation/control/ControlWeight.h"

#include "animation/control/Control.h"

#include <algorithm>
#include <cmath>

namespace anim
{
namespace
{
constexpr int EaseValueCount = 4;
constexpr int EaseValueBits = 8;
constexpr float EaseValueScale = 255.0f;
constexpr std::uint32_t EaseValueMask = 0xFF;

struct EaseCurve
{
    float values[EaseValueCount];
    float start;
    float end;
};

EaseCurve FadeInOf(const gr2_control& control)
{
    EaseCurve curve{{}, control.FadeInStart, control.FadeInEnd};
    UnpackEaseCurve(control.FadeInCurve, curve.values);
    return curve;
}

EaseCurve FadeOutOf(const gr2_control& control)
{
    EaseCurve curve{{}, control.FadeOutStart, control.FadeOutEnd};
    UnpackEaseCurve(control.FadeOutCurve, curve.values);
    return curve;
}

float Evaluate(const EaseCurve& curve, float t)
{
    return EvaluateEaseCurve(curve.values, curve.start, curve.end, t);
}

// Faded out, then fading in again: the ease-out, a straight line from its last value to the ease-in's
// first, then the ease-in.
float FadeOutThenIn(const gr2_control& control, float t)
{
    const EaseCurve out = FadeOutOf(control);
    const EaseCurve in = FadeInOf(control);
    if (t <= out.end)
        return Evaluate(out, t);
    if (t <= in.start)
    {
        // The two tests above leave in.start greater than out.end, so the divisor is positive.
        // With the fade-out ending at 2 on 0.2 and the fade-in starting at 4 on 0.6, t = 3 gives u
        // = 0.5 and a factor of 0.4.
        const float u = (t - out.end) / (in.start - out.end);
        return (1.0f - u) * out.values[3] + u * in.values[0];
    }
    if (t <= in.end)
        return Evaluate(in, t);
    return 1.0f;
}
} // namespace

std::uint32_t PackEaseCurve(const float values[4])
{
    std::uint32_t packed = 0;
    for (int index = 0; index < EaseValueCount; ++index)
    {
        // Values are meant to lie in 0..1; clamping keeps one that does not out of its neighbours' bytes.
        const float scaled = std::clamp(std::nearbyint(values[index] * EaseValueScale), 0.0f, EaseValueScale);
        // Value 0 goes to the lowest byte and value 3 to the highest, so 0, 0, 1, 1 packs to
        // 0xFFFF0000. Each value is rounded to a step of 1/255.
        packed |= static_cast<std::uint32_t>(scaled) << (EaseValueBits * index);
    }
    return packed;
}

void UnpackEaseCurve(std::uint32_t packed, float values[4])
{
    for (int index = 0; index < EaseValueCount; ++index)
        values[index] = static_cast<float>((packed >> (EaseValueBits * index)) & EaseValueMask) / EaseValueScale;
}

float EvaluateEaseCurve(const float values[4], float start, float end, float t)
{
    float e;
    // A fade of no length is a step at its start clock, which also avoids dividing by zero.
    if (end - start == 0.0f)
        e = t < start ? 0.0f : 1.0f;
    else
        e = std::clamp((t - start) / (end - start), 0.0f, 1.0f);
    const float f = 1.0f - e;
    // A cubic Bezier curve over the four values. For 0, 0, 1, 1 it gives 0.15625 at e = 0.25 and
    // 0.5 at e = 0.5; the equal pairs at the ends make it start and stop smoothly.
    return values[0] * f * f * f + 3.0f * values[1] * e * f * f + 3.0f * values[2] * e * e * f + values[3] * e * e * e;
}

bool ControlEnabled(const gr2_control& control)
{
    return ControlHasFlag(control, ControlFlag::Playing);
}

bool ControlContributes(const gr2_control& control)
{
    // The fade factor is left out on purpose of this test: a control faded to 0 still contributes
    // here, and only Playing and the blend weight decide.
    return ControlEnabled(control) && control.BlendWeight != 0.0f;
}

float ControlFadeFactor(const gr2_control& control)
{
    const float t = control.ControlClock;
    const bool fadingIn = ControlHasFlag(control, ControlFlag::FadingIn);
    const bool fadingOut = ControlHasFlag(control, ControlFlag::FadingOut);
    // Only a fade-out that starts no later than the fade-in is treated as out and then in; the
    // other order is handled below.
    if (fadingIn && fadingOut && control.FadeOutStart <= control.FadeInStart)
        return FadeOutThenIn(control, t);
    float factor = 1.0f;
    if (fadingOut && control.FadeOutStart <= t)
        factor = Evaluate(FadeOutOf(control), t);
    // Tested last, so the fade-in wins where both apply. With a fade-in over 0..1 and a fade-out
    // over 3..4, t = 0.5 uses the first, t = 2 gives 1 and t = 3.5 uses the second. Past its end a
    // fade-out holds its last value.
    if (fadingIn && t <= control.FadeInEnd)
        factor = Evaluate(FadeInOf(control), t);
    return factor;
}

float ControlContribution(const gr2_control& control)
{
    if (!ControlEnabled(control))
        return 0.0f;
    return ControlFadeFactor(control) * control.BlendWeight;
}

void SetControlFadingIn(gr2_control& control, bool on)
{
    SetControlFlag(control, ControlFlag::FadingIn, on);
}

void SetControlFadingOut(gr2_control& control, bool on)
{
    SetControlFlag(control, ControlFlag::FadingOut, on);
}

void SetControlFadeInCurve(gr2_control& control, float startClock, float endClock, const float values[4])
{
    control.FadeInStart = startClock;
    control.FadeInEnd = endClock;
    control.FadeInCurve = PackEaseCurve(values);
}

void SetControlFadeOutCurve(gr2_control& control, float startClock, float endClock, const float values[4])
{
    control.FadeOutStart = startClock;
    control.FadeOutEnd = endClock;
    control.FadeOutCurve = PackEaseCurve(values);
}

float FadeControlIn(gr2_control& control, float duration, bool fromCurrent)
{
    // Read before the curve and flags are overwritten, since it depends on both. A control faded
    // down to 0.4 then rises from 0.4 instead of jumping to 0.
    const float from = fromCurrent ? ControlFadeFactor(control) : 0.0f;
    const float values[EaseValueCount] = {from, from, 1.0f, 1.0f};
    const float end = control.ControlClock + duration;
    SetControlFadeInCurve(control, control.ControlClock, end, values);
    SetControlFlag(control, ControlFlag::FadingIn, true);
    // The other fade is switched off, or its old curve would still shape the factor.
    SetControlFlag(control, ControlFlag::FadingOut, false);
    return end;
}

float FadeControlOut(gr2_control& control, float duration)
{
    // Starting from the present factor lets a fade-out interrupt a fade-in without a jump.
    const float from = ControlFadeFactor(control);
    const float values[EaseValueCount] = {from, from, 0.0f, 0.0f};
    const float end = control.ControlClock + duration;
    SetControlFadeOutCurve(control, control.ControlClock, end, values);
    SetControlFlag(control, ControlFlag::FadingOut, true);
    SetControlFlag(control, ControlFlag::FadingIn, false);
    return end;
}
} // namespace anim
