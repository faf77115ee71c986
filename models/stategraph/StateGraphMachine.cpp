/*
 * Wraps a graph object as a state machine handle, which stays empty when AsStateMachine gives
 * null, and finds nodes by path below it.
 */
#include "models/stategraph/StateGraphMachine.h"

#include "stategraph/nodes/Container.h"

StateGraphMachine::StateGraphMachine(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphContainer(object, file, object != nullptr ? object->AsStateMachine() : nullptr)
{
}

stategraph::state_machine* StateGraphMachine::GetMachine() const
{
    return IsValid() ? Get()->AsStateMachine() : nullptr;
}

StateGraphNode StateGraphMachine::FindNode(const char* path) const
{
    stategraph::container* machine = GetContainer();
    if (machine == nullptr || path == nullptr)
        return {};
    // The found node is paired with this handle's file, so it holds its own reference.
    return {machine->FindChildRecursively(path), GetFile()};
}
