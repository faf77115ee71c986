/*
 * Gives the engine access to a control's clock, weight, loops, speed and durations through a
 * pointer that may be null. Apart from FreeControl, each entry first asks Missing, which logs a
 * null control; a getter then answers 0 or null and a setter does nothing. With a control present,
 * the entry reads a field directly or dereferences the pointer for the matching control operation.
 * The state lives in the control itself, so a value set through one entry can change what the
 * others answer.
 */
#include "animation/api/Gr2ControlApi.h"

#include "animation/control/Control.h"
#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/control/ControlSettings.h"
#include "animation/control/ControlWeight.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* SourceFile = "gr2_control";

// Reports a missing control; the entry then answers its empty value.
bool Missing(const gr2_control* control, std::int32_t line)
{
    if (control != nullptr)
        return false;
    // line is the __LINE__ of the calling entry, passed in because the macro used here would give
    // this same line for every caller. The log thus shows which entry received the null.
    LogParameterCheckFailed(LogOrigin::Control, SourceFile, line);
    return true;
}
} // namespace

} // namespace anim

namespace Gr2Api
{
using namespace anim;

void FreeControl(gr2_control* control)
{
    DestroyControl(control);
}

float GetControlClock(const gr2_control* control)
{
    // The conditional evaluates Missing first, so the field is read only from a real control. The
    // 0 for null looks like a clock standing at 0; only the log tells them apart.
    return Missing(control, __LINE__) ? 0.0f : control->ControlClock;
}

void SetControlClock(gr2_control* control, float clock)
{
    if (!Missing(control, __LINE__))
        AdvanceControlTo(*control, clock);
}

float GetControlWeight(const gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : control->BlendWeight;
}

void SetControlWeight(gr2_control* control, float weight)
{
    if (!Missing(control, __LINE__))
        SetControlBlendWeight(*control, weight);
}

std::int32_t GetControlLoopCount(const gr2_control* control)
{
    // A null control answers 0, the same number that means looping for ever, so test the pointer
    // before reading 0 as endless.
    return Missing(control, __LINE__) ? 0 : control->LoopTotal;
}

void SetControlLoopCount(gr2_control* control, std::int32_t loopCount)
{
    if (!Missing(control, __LINE__))
        SetControlLoopTotal(*control, loopCount);
}

std::int32_t GetControlLoopIndex(gr2_control* control)
{
    return Missing(control, __LINE__) ? 0 : ReadControlCurrentLoop(*control);
}

void SetControlLoopIndex(gr2_control* control, std::int32_t loopIndex)
{
    if (!Missing(control, __LINE__))
        SetControlCurrentLoop(*control, loopIndex);
}

void NormalizeControlLoop(gr2_control* control)
{
    // The anim:: prefix on the call below names the operation that takes a reference, not this
    // entry of the same name.
    if (!Missing(control, __LINE__))
        anim::NormalizeControlLoop(*control);
}

float GetControlSpeed(const gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ControlPlaybackRate(*control);
}

void SetControlSpeed(gr2_control* control, float speed)
{
    if (!Missing(control, __LINE__))
        ChangeControlPlaybackRate(*control, speed);
}

float GetControlTotalDuration(const gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ControlTotalSpan(*control);
}

float GetControlRemainingDuration(gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ControlRemainingSpan(*control);
}

float GetControlClampedLocalClock(gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ReadControlClipClockClamped(*control);
}

float GetControlDuration(const gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ControlClipLength(*control);
}

float GetControlEffectiveWeight(const gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ControlContribution(*control);
}

float GetControlRawLocalClock(gr2_control* control)
{
    return Missing(control, __LINE__) ? 0.0f : ReadControlClipClock(*control);
}

void SetControlRawLocalClock(gr2_control* control, float local)
{
    if (!Missing(control, __LINE__))
        PlaceControlClipClock(*control, local);
}

void** GetControlUserData(gr2_control* control)
{
    // The result points at the slots themselves, so a write through it changes what the control
    // holds. Test it for null before indexing.
    return Missing(control, __LINE__) ? nullptr : ControlApplicationSlots(*control);
}
} // namespace Gr2Api
