#pragma once

#include "stategraph/nodes/Tokenized.h"

// The base of the conditionals that a state machine owns and its transitions test. A conditional shares
// the first operations of every object's table.
//
//   if (stategraph::conditional* test = object->AsConditional()) ...

namespace stategraph
{
class conditional : public tokenized
{
public:
    using tokenized::tokenized;

    conditional* AsConditional() override { return this; }
};
} // namespace stategraph
