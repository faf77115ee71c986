#pragma once

#include "stategraph/StateGraphNamespace.h"

// An event as the state graphs deliver it: when it happens (graph seconds) and its text. Texts compare
// case-sensitively; a delivered text points at the graph's own copy.
//
//   stategraph::event events[8];
//   node->SampleEventOutput(0, t, dt, events, 8, &count);

namespace stategraph
{
struct event
{
    float Time;
    const char* Text;
};
} // namespace stategraph
