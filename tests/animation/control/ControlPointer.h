#pragma once

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"

#include <memory>

// A control that goes back to the pool when the test ends.
//
//   ControlPointer control(MakeControl(10.0f, 1.0f));
struct ControlDestroyer
{
    void operator()(anim::gr2_control* control) const { anim::DestroyControl(control); }
};
using ControlPointer = std::unique_ptr<anim::gr2_control, ControlDestroyer>;
