#pragma once

#include "models/stategraphhandles/StateGraphBase.h"

namespace stategraph
{
class transition;
}

// A handle to a transition of a running state graph (one that starts at a node; StateGraphNode finds
// them by name). The state changes that use it are the sampler's (StateGraphSampler::PlayTransition,
// ForceTransition).
//
//   StateGraphTransition toWalk = idle.FindTransition("IdleToWalk");
//   if (toWalk.IsValid()) ...
class StateGraphTransition : public StateGraphBase
{
public:
    StateGraphTransition() = default;
    // Empty (no file held) when the object is no transition.
    StateGraphTransition(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::transition* GetTransition() const;
    // Null for an empty handle or a transition without a name.
    const char* GetName() const;
};
