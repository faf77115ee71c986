#pragma once

#include <cstdint>
#include <string>

class StateGraphTokenBuilder;

// Tokens of the blend kinds for StateGraphTokenBuilder graphs, named and with the edges their nodes are
// made with: blend (Parameter, From, To -> Pose), nway_blend (Parameter and the poses -> Pose),
// additive_blend (Amount, Into, Base, Delta -> Pose) and blend_graph (a container with the output "Pose"
// paired with its inside input).
//
//   unsigned char* walkRun = AddBlendToken(graph, "Walk/Run", BlendOptions{true, false});
//   graph.LinkInput(walkRun, 0, inputs, speed);

struct BlendOptions
{
    bool phaseLocked = false;
    bool useNeighborhood = false;
};

unsigned char* AddBlendToken(StateGraphTokenBuilder& graph, const std::string& name, BlendOptions options = {});
unsigned char* AddNWayBlendToken(StateGraphTokenBuilder& graph, const std::string& name, std::int32_t poseCount);
unsigned char* AddAdditiveBlendToken(StateGraphTokenBuilder& graph, const std::string& name);
unsigned char* AddBlendGraphToken(StateGraphTokenBuilder& graph, const std::string& name);
