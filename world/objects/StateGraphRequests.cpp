/*
 * Turns requests made by name into calls on a running StateGraphSampler. Each function resolves
 * its path to a handle, starting from the root machine, and a request that changes something goes
 * ahead only once that handle, or the parameter's index, proves usable. Nothing is kept between
 * calls, so every request searches its path again.
 */
#include "world/objects/StateGraphRequests.h"

#include "models/sampling/StateGraphSampler.h"
#include "models/stategraphhandles/StateGraphEventSource.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"

namespace
{
// The machine the path names (the root for an empty path); false when it names none.
bool FindRequestedMachine(const StateGraphSampler& sampler, const String& machinePath, StateGraphMachine& machine)
{
    // The root serves an empty path without a search; for other paths the node found replaces it.
    machine = sampler.GetStateMachine();
    if (!machinePath.IsEmpty())
        machine = machine.FindNode(machinePath.GetCString()).AsMachine();
    // The machine is overwritten even when the answer is false, so a caller may use it only after
    // true.
    return machine.IsValid();
}

// Does not check the node: callers rely on FindIndex giving a negative index when there is nothing
// to find.
StateGraphParameters RequestedParameters(const StateGraphSampler& sampler, const String& nodePath)
{
    return sampler.GetStateMachine().FindNode(nodePath.GetCString()).AsParameters();
}
} // namespace

bool StateGraphRequests::ChangeState(StateGraphSampler& sampler, const String& state, const String& machinePath)
{
    StateGraphMachine machine;
    // The sampler is asked only when the machine was found, so false can mean a wrong path or a
    // refused change.
    return FindRequestedMachine(sampler, machinePath, machine) && sampler.ChangeState(state.GetCString(), &machine);
}

bool StateGraphRequests::ForceState(StateGraphSampler& sampler, const String& state, const String& machinePath)
{
    StateGraphMachine machine;
    return FindRequestedMachine(sampler, machinePath, machine) && sampler.ForceState(state.GetCString(), &machine);
}

bool StateGraphRequests::SetCurrentState(StateGraphSampler& sampler, const String& state, const String& machinePath)
{
    StateGraphMachine machine;
    return FindRequestedMachine(sampler, machinePath, machine) && sampler.SetStateImmediately(state.GetCString(), &machine);
}

bool StateGraphRequests::StartTransition(StateGraphSampler& sampler, const String& transition,
                                         const String& machinePath)
{
    StateGraphMachine machine;
    return FindRequestedMachine(sampler, machinePath, machine) && sampler.StartTransition(transition.GetCString(), &machine);
}

bool StateGraphRequests::PlayTransition(StateGraphSampler& sampler, const String& transition, const String& nodePath,
                                        const String& machinePath)
{
    StateGraphMachine machine;
    if (!FindRequestedMachine(sampler, machinePath, machine))
        return false;
    // Searched from the root, not from the machine found above, so the node path must be complete
    // even when a machine path is given.
    const StateGraphNode node = sampler.GetStateMachine().FindNode(nodePath.GetCString());
    return node.IsValid() && sampler.PlayTransition(transition.GetCString(), node, &machine);
}

bool StateGraphRequests::HasParameter(const StateGraphSampler& sampler, const String& nodePath, const String& parameter)
{
    return RequestedParameters(sampler, nodePath).FindIndex(parameter.GetCString()) >= 0;
}

bool StateGraphRequests::SetParameterFloat(StateGraphSampler& sampler, const String& nodePath,
                                           const String& parameter, float value)
{
    StateGraphParameters parameters = RequestedParameters(sampler, nodePath);
    const std::int32_t index = parameters.FindIndex(parameter.GetCString());
    // Index 0 is a real parameter; only a negative one means absent.
    return index >= 0 && parameters.SetValue(index, value);
}

bool StateGraphRequests::TriggerEvent(StateGraphSampler& sampler, const String& nodePath, const String& event)
{
    StateGraphEventSource source = sampler.GetStateMachine().FindNode(nodePath.GetCString()).AsEventSource();
    return source.IsValid() && source.QueueEvent(event.GetCString());
}
