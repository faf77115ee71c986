#pragma once

#include "stategraph/nodes/Tokenized.h"

// The base of the transitions that lead from one state of a state machine to another. A transition is
// made by its start node (from the node part's Transitions) and shares the first operations of every
// object's table; once the start node's container is built it resolves the nodes and conditionals its
// token names (CaptureLinks), and a transition that cannot is dropped by its start node.
//
//   if (!transition->CaptureLinks()) ...remove it

namespace stategraph
{
class transition : public tokenized
{
public:
    using tokenized::tokenized;

    transition* AsTransition() override { return this; }

    // Resolves what the token names into live objects; false when that is not possible.
    virtual bool CaptureLinks() = 0;
};
} // namespace stategraph
