/*
 * Finds nodes by path below a state machine and reports its current state or transition. Each
 * result is built from the object the graph returns and this handle's file, so it is a separate
 * handle with its own reference.
 */
#include "models/stategraphhandles/StateGraphMachine.h"

#include "models/stategraphhandles/StateGraphTransition.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/nodes/Transition.h"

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
    // A null result needs no test here: the StateGraphNode constructor drops the file along with
    // the null object, which gives an empty handle.
    return {machine->FindChildRecursively(path), GetFile()};
}

StateGraphNode StateGraphMachine::GetCurrentState() const
{
    stategraph::state_machine* machine = GetMachine();
    return machine != nullptr ? StateGraphNode(machine->CurrentState(), GetFile()) : StateGraphNode();
}

StateGraphTransition StateGraphMachine::GetCurrentTransition() const
{
    stategraph::state_machine* machine = GetMachine();
    // A machine with no running transition passes null on, and the transition handle's constructor
    // turns that into an empty handle.
    return machine != nullptr ? StateGraphTransition(machine->CurrentTransition(), GetFile()) : StateGraphTransition();
}
