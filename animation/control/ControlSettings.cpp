/*
 * Gives plain access to a control's completion clock, flags and application slots. Apart from
 * SetControlCompletion, each setter changes one flag and leaves the related clocks alone.
 */
#include "animation/control/ControlSettings.h"

#include "animation/control/Control.h"

namespace anim
{
void SetControlCompletion(gr2_control& control, float clock)
{
    control.CompletionClock = clock;
    SetControlFlag(control, ControlFlag::HasCompletionClock, true);
    // The clock is now a fixed control time that ChangeControlPlaybackRate leaves in place. A
    // caller who wants it to scale must set the flag after this call, since this call clears it.
    SetControlFlag(control, ControlFlag::CompletionScalesWithRate, false);
}

bool ControlHasCompletionClock(const gr2_control& control)
{
    return ControlHasFlag(control, ControlFlag::HasCompletionClock);
}

void SetControlHasCompletionClock(gr2_control& control, bool on)
{
    // CompletionClock itself is kept, so switching the flag back on revives the old value; if that
    // has already passed, the control counts as complete at once.
    SetControlFlag(control, ControlFlag::HasCompletionClock, on);
}

bool ControlCompletionScalesWithRate(const gr2_control& control)
{
    return ControlHasFlag(control, ControlFlag::CompletionScalesWithRate);
}

void SetControlCompletionScalesWithRate(gr2_control& control, bool on)
{
    SetControlFlag(control, ControlFlag::CompletionScalesWithRate, on);
}

bool ControlFadeScalesWithRate(const gr2_control& control)
{
    return ControlHasFlag(control, ControlFlag::FadeScalesWithRate);
}

void SetControlFadeScalesWithRate(gr2_control& control, bool on)
{
    SetControlFlag(control, ControlFlag::FadeScalesWithRate, on);
}

bool ControlNoLoopWrap(const gr2_control& control)
{
    return ControlHasFlag(control, ControlFlag::NoLoopWrap);
}

void SetControlNoLoopWrap(gr2_control& control, bool on)
{
    SetControlFlag(control, ControlFlag::NoLoopWrap, on);
}

void** ControlApplicationSlots(gr2_control& control)
{
    return control.ApplicationSlots;
}
} // namespace anim
