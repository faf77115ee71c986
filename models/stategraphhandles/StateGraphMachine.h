#pragma once

#include "models/stategraphhandles/StateGraphContainer.h"

namespace stategraph
{
class state_machine;
}
class StateGraphTransition;

// A handle to a state machine of a running state graph: its nodes found by path below it (child names
// separated by '|', "*" for any child, letter case ignored) and, as a container, its states by name. State
// changes go through the sampler that runs the graph (StateGraphSampler::ChangeState and the others),
// which take a machine handle to address a nested machine.
//
//   StateGraphMachine root = sampler.GetStateMachine();
//   StateGraphParameters inputs = root.FindNode("Parameters").AsParameters();
//   StateGraphMachine face = root.FindNode("Face").AsMachine();
class StateGraphMachine : public StateGraphContainer
{
public:
    StateGraphMachine() = default;
    // Empty (no file held) when the object is no state machine.
    StateGraphMachine(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::state_machine* GetMachine() const;

    // The node the path names below this machine; empty (the graph logs the path) when none.
    StateGraphNode FindNode(const char* path) const;
    bool HasNode(const char* path) const { return FindNode(path).IsValid(); }

    // What is current: a state, or a transition while one runs (the other is empty then; both are
    // before the machine first entered a state).
    StateGraphNode GetCurrentState() const;
    StateGraphTransition GetCurrentTransition() const;
};
