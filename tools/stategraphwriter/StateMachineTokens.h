#pragma once

#include <cstdint>
#include <vector>

class StateGraphTokenBuilder;

// The state machine's own part for StateGraphTokenBuilder graphs: the child entered first and the output
// maps, which say for each output of the machine (in the order of its outside outputs) which output of
// each child carries it (-1: none; always -1 for parameters and event sources). The machine's outputs
// themselves are container outputs (AddContainerOutput); its conditionals are appended to its
// "Conditionals" list (StateGraphTokenBuilder::AppendTokenToList).
//
//   const std::int32_t pose = AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose Output");
//   SetStateMachineStart(graph, machine, 1);
//   SetStateMachineOutputMaps(graph, machine, {{-1, 0, 0}});

// StartState: a child index, or -1 for none.
void SetStateMachineStart(StateGraphTokenBuilder& graph, unsigned char* machine, std::int32_t childIndex);
// One map per machine output, each with one entry per child in child order.
void SetStateMachineOutputMaps(StateGraphTokenBuilder& graph, unsigned char* machine,
                               const std::vector<std::vector<std::int32_t>>& maps);
