#pragma once

#include <string>
#include <vector>

class StateGraphTokenBuilder;

// Tokens of the mask kinds for StateGraphTokenBuilder graphs, named and with the edges their nodes are
// made with: mask_source (a default weight and named bone weights -> Mask), mask_invert (Mask -> Mask),
// mask_union (Mask One, Mask Two -> Union) and masked_combine (From Pose, To Pose, Mask -> Output).
//
//   unsigned char* upper = AddMaskSourceToken(graph, "Upper Body", 0.0f, {{"Spine", 1.0f}, {"Head", 1.0f}});

struct NamedBoneWeight
{
    std::string bone;
    float weight = 0.0f;
};

unsigned char* AddMaskSourceToken(StateGraphTokenBuilder& graph, const std::string& name, float defaultWeight,
                                  const std::vector<NamedBoneWeight>& weights);
unsigned char* AddMaskInvertToken(StateGraphTokenBuilder& graph, const std::string& name);
unsigned char* AddMaskUnionToken(StateGraphTokenBuilder& graph, const std::string& name);
unsigned char* AddMaskedCombineToken(StateGraphTokenBuilder& graph, const std::string& name);
