#pragma once

#include "models/gr2/Gr2Resource.h"
#include "models/gr2/StateGraphFile.h"

namespace stategraph
{
class tokenized;
}

// The base of the engine's handles to the live objects of a character's state graph (nodes and
// transitions): the object and a counted reference on the state-graph file that holds the graph's tokens,
// so that the tokens outlive the handle. The handles are found by name or path from a sampler's root
// state machine; one that found nothing is empty (IsValid false) and answers every question neutrally.
// The objects themselves belong to their character's instance: a handle is used while its sampler lives.
using StateGraphBase = Gr2Resource<StateGraphFile, stategraph::tokenized>;
