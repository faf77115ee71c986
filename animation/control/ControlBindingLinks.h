#pragma once

#include "animation/AnimNamespace.h"

// The links of a control's ring of model control bindings. Every binding begins with one (its place in its
// control's ring), the ring's head too: the binding record at the front of the control, whose Control is
// the control itself. The ring is circular and doubly linked; an empty ring is a head whose Next is the
// head.
//
//   ControlBindingLinks* head = &GetControlBindingListHead(control);
//   for (ControlBindingLinks* at = head->Next; at != head; at = at->Next) ...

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
