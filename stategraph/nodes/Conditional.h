#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Tokenized.h"

#include <cstdint>

// The base of the conditionals that a state machine owns and its transitions test: named booleans over
// the outputs of nodes. A conditional shares the first operations of every object's table and adds its
// own, with harmless defaults (a conditional that never holds); the kinds (LinkedConditional.h and the
// kinds over it) override them.
//
//   if (stategraph::conditional* test = object->AsConditional())
//       if (test->GetValue(t)) ...

namespace stategraph
{
class node;

class conditional : public tokenized
{
public:
    using tokenized::tokenized;

    conditional* AsConditional() override { return this; }

    // 0 for scalar_compare, 1 for event_triggered; -1 for a conditional without a kind.
    virtual std::int32_t GetConditionalKind() const { return -1; }
    // Starts a new span at t with the token's initial state as the value.
    virtual void Reset(float) {}
    // The value at t, evaluated once per distinct t.
    virtual bool GetValue(float) { return false; }
    // Resolves the nodes the token names; false when that is not possible.
    virtual bool CaptureLinks() { return true; }
    // A node is going away: references to it are cleared.
    virtual void ForgetNode(node*) {}
    // Output index of the node was removed: references to it are cleared, later ones renumbered.
    virtual void NodeOutputRemoved(node*, std::int32_t) {}
};
} // namespace stategraph
