#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Tokens of the conditional kinds for StateGraphTokenBuilder graphs: a scalar compare over outputs of
// nodes and an event trigger on a node's event output, each owned by a state machine token (and listed
// nowhere: the caller appends it to the state machine's or a transition's Conditionals). A null node
// token leaves the reference empty, which names the owner.
//
//   unsigned char* fast = AddScalarCompareToken(graph, machine, "Fast", {{inputs, 0, 1, 2.0f}});
//   unsigned char* jumped = AddEventTriggeredToken(graph, machine, "Jumped", signals, 0, "Jump");
//   graph.AppendTokenToList(toRun, "transitionToken", "Conditionals", fast);

struct CompareSpec
{
    const unsigned char* node = nullptr;
    std::int32_t output = 0;
    std::int32_t operation = 0;
    float reference = 0.0f;
};

unsigned char* AddScalarCompareToken(StateGraphTokenBuilder& graph, const unsigned char* owner, const std::string& name,
                                     const std::vector<CompareSpec>& compares, bool all = false,
                                     std::int32_t initialState = 0);
unsigned char* AddEventTriggeredToken(StateGraphTokenBuilder& graph, const unsigned char* owner,
                                      const std::string& name, const unsigned char* node, std::int32_t output,
                                      const std::string& eventName);
