#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Tokens of animation sources for StateGraphTokenBuilder graphs: the pose output "Animation", then one
// output per extra edge with its entries in the token's event and scalar edge lists (an event output
// reads a text track or, with useAnimEvents, reports "Looped"; a scalar output reads a vector track).
//
//   unsigned char* slot = graph.AddAnimationSlot("Walk");
//   unsigned char* walk = AddAnimSourceToken(graph, {"Walk", slot, false, 1.0f, {{stategraph::EventEdge, "Steps", 0, "Footsteps", 0}}});

struct AnimSourceOutputSpec
{
    std::int32_t edgeType;
    std::string name;
    std::int32_t useAnimEvents = 0;
    // Empty: none.
    std::string trackName;
    std::uint32_t trackKey = 0;
};

struct AnimSourceSpec
{
    std::string name;
    // An animation slot of the builder's character info, or null.
    const unsigned char* slot = nullptr;
    bool clampedLooping = false;
    float speed = 1.0f;
    std::vector<AnimSourceOutputSpec> outputs;
};

unsigned char* AddAnimSourceToken(StateGraphTokenBuilder& graph, const AnimSourceSpec& description);
