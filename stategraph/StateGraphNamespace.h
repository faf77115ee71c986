#pragma once

#include "animation/AnimNamespace.h"

// The state-graph runtime's names live in namespace stategraph. It animates with the animation runtime
// and reads the model-file records (namespaces anim and modelfile) and names both as its own.
//
//   stategraph::node* idle = object->AsNode();
namespace stategraph
{
using namespace anim;
} // namespace stategraph
