#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Tokens of the container, parameters and event source kinds for StateGraphTokenBuilder graphs, with the
// edges their nodes expect: a container's inputs and outputs with their inside twins, one scalar output
// per parameter, and the one event output of an event source (named like the node).
//
//   unsigned char* inputs = AddParametersToken(graph, {{"Speed", 0.0f, 10.0f, 1.0f}});
//   unsigned char* events = AddEventSourceToken(graph, "Signals", {"Jump", "Land"});
//   const std::int32_t pose = AddContainerOutput(graph, machine, stategraph::PoseEdge, "Pose Output");

struct ParameterSpec
{
    std::string name;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f;
};

unsigned char* AddParametersToken(StateGraphTokenBuilder& graph, const std::vector<ParameterSpec>& parameters);
unsigned char* AddEventSourceToken(StateGraphTokenBuilder& graph, const std::string& name,
                                   const std::vector<std::string>& possibleEvents);

// An external input or output of a container token paired with its inside twin; the external edge's
// index.
std::int32_t AddContainerInput(StateGraphTokenBuilder& graph, unsigned char* container, std::int32_t edgeType,
                               const std::string& name);
std::int32_t AddContainerOutput(StateGraphTokenBuilder& graph, unsigned char* container, std::int32_t edgeType,
                                const std::string& name);
