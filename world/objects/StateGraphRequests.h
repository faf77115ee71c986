#pragma once

#include "foundation/text/String.h"

class StateGraphSampler;

// The game's state-graph requests by name on one running graph, shared by the props' animation component
// and the characters. A machine path names a state machine found anywhere below the root (empty: the root
// machine), a node path any node below the root. Each request answers false when the path names nothing
// of the needed kind or the graph refuses it; events match in any letter case, parameters exactly.
//
//   StateGraphRequests::ChangeState(sampler, "Flip", "");
//   StateGraphRequests::SetParameterFloat(sampler, "Parameters", "Speed", 0.5f);
namespace StateGraphRequests
{
// Through the current state's transitions.
bool ChangeState(StateGraphSampler& sampler, const String& state, const String& machinePath);
// At once (through a direct transition when there is one).
bool ForceState(StateGraphSampler& sampler, const String& state, const String& machinePath);
// The machine's current child switched, no blend.
bool SetCurrentState(StateGraphSampler& sampler, const String& state, const String& machinePath);
bool StartTransition(StateGraphSampler& sampler, const String& transition, const String& machinePath);
// The node's transition made current unless it already is.
bool PlayTransition(StateGraphSampler& sampler, const String& transition, const String& nodePath,
                    const String& machinePath);
// Whether the node exists and its parameters hold the name.
bool HasParameter(const StateGraphSampler& sampler, const String& nodePath, const String& parameter);
// A parameter the node does not have changes nothing (false).
bool SetParameterFloat(StateGraphSampler& sampler, const String& nodePath, const String& parameter, float value);
// An event the node does not have is ignored (false).
bool TriggerEvent(StateGraphSampler& sampler, const String& nodePath, const String& event);
} // namespace StateGraphRequests
