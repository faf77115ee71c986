#pragma once

#include "tools/stategraphwriter/NodeKindTokens.h"

#include <cstdint>
#include <string>
#include <vector>

// The state graph of a prop or a character that a game steers by name (the button-mashing device, the
// tire, the players' game graphs), in the layout the shipped data uses: a root machine holding the node
// "Parameters" with the float parameters, an optional event source, and the states, each playing the first
// clip of the animation set "Base"; the first state is entered first. Requested transitions fade over 0.1 s;
// event steps move at once from one state to another when the event source reports the event.
//
//   RequestGraphLayout tire{"Tire", "Tire", {{"tireSpeed", 0.0f, 4.0f, 0.0f}}, "", {}, {"Stand", "Roll"},
//                           {{"stand_to_roll", "Stand", "Roll"}}, {}, "Tire.gr2", 0, 0, {"roll"}};
//   const std::vector<std::uint8_t> bytes = WriteRequestGraph(tire);
struct RequestGraphStep
{
    // The transition's name, or for an event step the event.
    std::string name;
    std::string from;
    std::string to;
};

struct RequestGraphLayout
{
    std::string machine;
    // The model the graph animates.
    std::string model;
    std::vector<ParameterSpec> parameters;
    // Empty: no event source.
    std::string eventSource;
    std::vector<std::string> events;
    std::vector<std::string> states;
    std::vector<RequestGraphStep> transitions;
    std::vector<RequestGraphStep> eventSteps;
    // The clip file beside the graph, its clip count and name CRC (0 and 0: unchecked), and its clips.
    std::string clipFile;
    std::int32_t clipCount = 0;
    std::uint32_t clipCrc = 0;
    std::vector<std::string> clips;
    // Each state plays the clip of its name (every state's name is among the clips), not the first one.
    bool statesPlayOwnClips = false;
};

std::vector<std::uint8_t> WriteRequestGraph(const RequestGraphLayout& layout);
// A clip file for such a graph: one-second clips of the names, each holding the model's bone at rest.
std::vector<std::uint8_t> WriteRestClips(const std::string& model, const std::string& bone,
                                         const std::vector<std::string>& clips);
