#pragma once

#include "animation/AnimNamespace.h"

// The links of a control's ring of model control bindings. A control begins with one (the ring's head,
// whose Control is the control itself), and every binding begins with one (its place in its control's
// ring). The ring is circular and doubly linked; an empty ring is a head whose Next is the head.
//
//   for (ControlBindingLinks* at = control.BindingRing.Next; at != &control.BindingRing; at = at->Next) ...

namespace anim
{
struct gr2_control;

struct ControlBindingLinks
{
    gr2_control* Control;
    ControlBindingLinks* Prev;
    ControlBindingLinks* Next;
};
} // namespace anim
