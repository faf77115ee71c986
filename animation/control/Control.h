#pragma once

#include "animation/AnimNamespace.h"
#include "animation/instance/ModelControlBinding.h"

#include <cstdint>

// A gr2_control is the clock of one playing animation or pose: it turns the application's clock into a
// local clock inside a clip, counts loops, carries a blend weight and two ease curves, and says when it is
// complete. Model control bindings tie it to model instances; they sit in its binding ring. Time is lazy:
// setting the control clock only records a pending difference, which reading the local clock folds in.
// Controls come from a pooled allocator and sit in one process-wide list (ControlLifetime.h).
//
//   gr2_control* control = MakeControl(now, clipLength);
//   AdvanceControlTo(*control, now + dt);
//   const float local = ReadControlClipClockClamped(*control);

namespace anim
{
namespace ControlFlag
{
constexpr std::uint32_t Playing = 0x01;                  // contributes; cleared means effective weight 0
constexpr std::uint32_t HasCompletionClock = 0x02;       // CompletionClock is in force
constexpr std::uint32_t AutoDestroyWhenUnbound = 0x04;   // freed as soon as its last binding goes
constexpr std::uint32_t FadingIn = 0x08;                 // the ease-in curve is in force
constexpr std::uint32_t FadingOut = 0x10;                // the ease-out curve is in force
constexpr std::uint32_t NoLoopWrap = 0x20;               // reports no possible loop in either direction
constexpr std::uint32_t CompletionScalesWithRate = 0x40; // a rate change rescales CompletionClock
constexpr std::uint32_t FadeScalesWithRate = 0x80;       // a rate change rescales the ease clocks
} // namespace ControlFlag

// Durations that never end are answered as this value (bit pattern 0x7F0FFFFF), not the largest float.
inline constexpr float InfiniteControlDuration = 1.9140881e38f;

inline constexpr int ControlApplicationSlotCount = 4;

struct gr2_control
{
    // Head of the ring of bindings that use this control: a binding record of its own, never sampled or
    // called back; a walk over the ring stops at its links by their address.
    gr2_model_control_binding BindingRing;
    std::uint32_t Flags;
    float ControlClock;      // the last clock the application set (seconds)
    float PendingClockDelta; // control-clock change not yet folded into ClipClock
    float ClipClock;         // local time inside the current loop; may leave 0..ClipLength when looping ends
    float PlaybackRate;      // local seconds per control second; negative plays backwards
    float ClipLength;        // length of one loop in local time
    std::int32_t CurrentLoop;
    std::int32_t LoopTotal;  // 0 loops for ever
    float CompletionClock;
    float BlendWeight;
    float FadeInStart;
    float FadeInEnd;
    std::uint32_t FadeInCurve; // four ease values, value k in bits 8k..8k+7 (byte / 255)
    float FadeOutStart;
    float FadeOutEnd;
    std::uint32_t FadeOutCurve;
    void* ApplicationSlots[ControlApplicationSlotCount];
    gr2_control* Next; // the process-wide list of controls
    gr2_control* Prev;
};

// The head of the control's binding ring: the links of the binding record at the control's front, laid out
// as every binding's control links, so a walk over the ring stops when it comes back to this address.
inline ControlBindingLinks& GetControlBindingListHead(gr2_control& control)
{
    return control.BindingRing.ControlLinks;
}

inline const ControlBindingLinks& GetControlBindingListHead(const gr2_control& control)
{
    return control.BindingRing.ControlLinks;
}

inline bool ControlHasFlag(const gr2_control& control, std::uint32_t flag)
{
    return (control.Flags & flag) != 0;
}

inline void SetControlFlag(gr2_control& control, std::uint32_t flag, bool on)
{
    control.Flags = on ? (control.Flags | flag) : (control.Flags & ~flag);
}
} // namespace anim
