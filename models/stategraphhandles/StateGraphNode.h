#pragma once

#include "models/stategraphhandles/StateGraphBase.h"

#include <cstdint>

namespace stategraph
{
class node;
}
class StateGraphAnimation;
class StateGraphBlendGraph;
class StateGraphContainer;
class StateGraphEventSource;
class StateGraphMachine;
class StateGraphParameters;
class StateGraphTransition;

// A handle to any node of a running state graph, with the typed handles of the same object (empty where
// the node is no such kind), its parent and the transitions that start at it. Transition names compare
// byte for byte here, unlike the graph's own lookups, which ignore letter case.
//
//   StateGraphNode idle = sampler.GetStateMachine().FindNode("Idle");
//   StateGraphTransition toWalk = idle.FindTransition("IdleToWalk");
//   const float seconds = idle.OutputDuration(0);
class StateGraphNode : public StateGraphBase
{
public:
    StateGraphNode() = default;
    // Empty (no file held) when the object is no node.
    StateGraphNode(stategraph::tokenized* object, StateGraphFile* file);

    // Seconds of the output's cycle; -1 when it has none or the handle is empty.
    virtual float OutputDuration(std::int32_t output) const;

    stategraph::node* GetNode() const;
    // Null for an empty handle.
    const char* GetName() const;

    StateGraphMachine AsMachine() const;
    StateGraphParameters AsParameters() const;
    StateGraphBlendGraph AsBlendGraph() const;
    StateGraphEventSource AsEventSource() const;
    StateGraphAnimation AsAnimation() const;
    StateGraphTransition AsTransition() const;
    StateGraphNode AsNode() const;

    // Empty for the root.
    StateGraphContainer GetParent() const;
    std::int32_t GetTransitionCount() const;
    // Empty for an index outside the transitions.
    StateGraphTransition GetTransition(std::int32_t index) const;
    // The first transition whose name equals the name byte for byte; -1 or empty for none.
    std::int32_t FindTransitionIndex(const char* name) const;
    bool HasTransition(const char* name) const { return FindTransitionIndex(name) >= 0; }
    StateGraphTransition FindTransition(const char* name) const;

protected:
    // For the typed handles: the object when its view applies (viewed is not null), else empty.
    StateGraphNode(stategraph::tokenized* object, StateGraphFile* file, const void* viewed);
};
