/*
 * Takes controls from a pool and keeps them on a circular, doubly linked list around a static
 * sentinel. Making and destroying a control run under the animation-runtime lock, so the pool and
 * the list change together. The conditional destroy functions test their condition and then go
 * through DestroyControl. After one of them answers true, the pointer must not be used again.
 */
#include "animation/control/ControlLifetime.h"

#include "animation/control/Control.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/memory/FixedAllocator.h"
#include "animation/runtime/AnimationRuntimeLock.h"

#include <mutex>

namespace anim
{
namespace
{
constexpr const char* ControlLifetimeSourceFile = "gr2_control";
constexpr std::int32_t ControlsPerBlock = 32;
// The first curve value sits in the lowest byte, the order in which UnpackEaseCurve reads them.
constexpr std::uint32_t FadeInCurveAtCreation = 0xFFFF0000u;  // 0, 0, 1, 1
constexpr std::uint32_t FadeOutCurveAtCreation = 0x0000FFFFu; // 1, 1, 0, 0
// DestroyControl clears Playing, HasCompletionClock and AutoDestroyWhenUnbound first, so that the
// bindings it frees cannot free the control a second time.
constexpr std::uint32_t FlagsClearedOnDestroy =
    ControlFlag::Playing | ControlFlag::HasCompletionClock | ControlFlag::AutoDestroyWhenUnbound;

FixedAllocator& ControlPool()
{
    static FixedAllocator pool(sizeof(gr2_control), ControlsPerBlock, ControlLifetimeSourceFile);
    return pool;
}

// The list's sentinel links to itself from its first use on (always under the lock).
gr2_control& Sentinel()
{
    static gr2_control sentinel{};
    if (sentinel.Next == nullptr)
    {
        sentinel.Next = &sentinel;
        sentinel.Prev = &sentinel;
    }
    return sentinel;
}

void InitializeControl(gr2_control& control, float startClock, float clipLength)
{
    control.BindingRing = {};
    ControlBindingLinks& head = GetControlBindingListHead(control);
    // A head linked to itself is what ControlIsUnbound takes for an empty list, so this must be
    // done before any binding is linked or counted.
    head = {&control, &head, &head};
    // Assigned rather than added, so every other flag starts cleared: no completion clock, no
    // fades, no automatic destruction.
    control.Flags = ControlFlag::Playing;
    control.ControlClock = startClock;
    control.PendingClockDelta = 0.0f;
    control.ClipClock = 0.0f;
    control.PlaybackRate = 1.0f;
    control.ClipLength = clipLength;
    control.CurrentLoop = 0;
    control.LoopTotal = 1;
    control.CompletionClock = 0.0f;
    control.BlendWeight = 1.0f;
    control.FadeInStart = 0.0f;
    control.FadeInEnd = 0.0f;
    control.FadeInCurve = FadeInCurveAtCreation;
    control.FadeOutStart = 0.0f;
    control.FadeOutEnd = 0.0f;
    control.FadeOutCurve = FadeOutCurveAtCreation;
}

void LinkAtHead(gr2_control& control)
{
    gr2_control& sentinel = Sentinel();
    control.Prev = &sentinel;
    control.Next = sentinel.Next;
    // The old first control is reached through sentinel.Next, so that pointer is overwritten last.
    // In an empty list the sentinel is its own neighbour, and both of its links end up on the new
    // control.
    sentinel.Next->Prev = &control;
    sentinel.Next = &control;
}

// The sentinel guarantees a neighbour on both sides, so the first and last controls need no
// special case. The control must be linked: the cleared pointers make a second call dereference
// null.
void Unlink(gr2_control& control)
{
    control.Prev->Next = control.Next;
    control.Next->Prev = control.Prev;
    control.Next = nullptr;
    control.Prev = nullptr;
}
} // namespace

gr2_control* MakeControl(float startClock, float clipLength)
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    auto* control = static_cast<gr2_control*>(FixedAllocate(ControlPool()));
    if (control == nullptr)
        return nullptr;
    // The fields are set before linking, so the list holds only initialized controls.
    InitializeControl(*control, startClock, clipLength);
    LinkAtHead(*control);
    return control;
}

void DestroyControl(gr2_control* control)
{
    if (control == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    control->Flags &= ~FlagsClearedOnDestroy;
    Unlink(*control);
    FreeControlBindings(control);
    // The memory goes back last, because unlinking and freeing the bindings still work on the
    // control.
    FixedFree(ControlPool(), control);
}

// The control must not be null. It may already be freed on return, and nothing is answered to tell
// the caller so.
void DestroyControlWhenUnbound(gr2_control* control)
{
    SetControlFlag(*control, ControlFlag::AutoDestroyWhenUnbound, true);
    DestroyControlIfUnbound(control);
}

bool DestroyControlIfUnbound(gr2_control* control)
{
    if (!ControlHasFlag(*control, ControlFlag::AutoDestroyWhenUnbound) || !ControlIsUnbound(*control))
        return false;
    DestroyControl(control);
    return true;
}

bool ControlReachedCompletion(const gr2_control& control)
{
    // Reaching the clock is enough: completion at 5.0 is met by a control clock of exactly 5.0.
    // The local clock plays no part, so nothing has to be folded in first.
    return ControlHasFlag(control, ControlFlag::HasCompletionClock) && control.CompletionClock <= control.ControlClock;
}

bool DestroyControlIfCompleted(gr2_control* control)
{
    if (control == nullptr || !ControlReachedCompletion(*control))
        return false;
    DestroyControl(control);
    return true;
}

bool ControlIsUnbound(const gr2_control& control)
{
    const ControlBindingLinks& head = GetControlBindingListHead(control);
    return head.Next == &head;
}

gr2_control* ControlListFirst()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    // With no controls this is the sentinel, not null, so a walk must compare with
    // ControlListSentinel.
    return Sentinel().Next;
}

gr2_control* ControlListNext(gr2_control* control)
{
    // DestroyControl clears Next, so a walk that frees controls must fetch the next one
    // beforehand.
    return control != nullptr ? control->Next : nullptr;
}

gr2_control* ControlListSentinel()
{
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    return &Sentinel();
}
} // namespace anim
