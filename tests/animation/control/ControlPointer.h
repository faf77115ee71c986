#pragma once

#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"

#include <memory>

// A control that goes back to the pool when the test ends.
//
//   ControlPointer control(MakeControl(10.0f, 1.0f));
struct ControlDestroyer
{
    void operator()(gr2_control* control) const { DestroyControl(control); }
};
using ControlPointer = std::unique_ptr<gr2_control, ControlDestroyer>;
