#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Tokens of conditionals for StateGraphTokenBuilder graphs, owned by a state machine (listed in its
// Conditionals and naming it as their Owner). A null node stands for the owner.
//
//   unsigned char* fast = AddScalarCompareToken(graph, machine, "Fast", {{inputs, 0, 1, 2.5f}});
//   unsigned char* jump = AddEventTriggeredToken(graph, machine, "Jumped", signals, 0, "Jump");

struct ScalarCompareSpec
{
    const unsigned char* node;
    std::int32_t output;
    std::int32_t operation;
    float referenceValue;
};

unsigned char* AddScalarCompareToken(StateGraphTokenBuilder& graph, unsigned char* owner, const std::string& name,
                                     const std::vector<ScalarCompareSpec>& compares, bool andConditional = false,
                                     bool initialState = false);
unsigned char* AddEventTriggeredToken(StateGraphTokenBuilder& graph, unsigned char* owner, const std::string& name,
                                      const unsigned char* node, std::int32_t output, const std::string& eventName,
                                      bool initialState = false);
