/*
 * Makes the tokens that produce, change and use bone masks. A mask source carries its weights in
 * the token itself; the other kinds have only a name and edges and get their masks through inputs,
 * which callers link by index in the order they are added here.
 */
#include "tools/stategraphwriter/MaskTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/NamedTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;
using namespace modelfile;

unsigned char* AddMaskSourceToken(StateGraphTokenBuilder& graph, const std::string& name, float defaultWeight,
                                  const std::vector<NamedBoneWeight>& weights)
{
    unsigned char* token = AddNamedToken(graph, "mask_source", name);
    graph.AddOutput(token, stategraph::MaskEdge, "Mask");
    TreeBuilder& tree = graph.Tree();
    // The mask is embedded in the kind part, not referenced from it, so its members are written in
    // place at this address and no reference has to be set.
    unsigned char* mask = tree.MemberAddress(graph.KindPart(token), graph.KindPartType(token), "Mask");
    tree.SetReal32(mask, stategraph::UnboundTrackMaskType, "DefaultWeight", {defaultWeight});
    const auto count = static_cast<std::int32_t>(weights.size());
    unsigned char* entries = count > 0 ? tree.AddArray(stategraph::NamedWeightType, count) : nullptr;
    // Each entry holds a string pointer, so its size depends on the tree's pointer width. A stride
    // for another width would put every entry after the first at the wrong address.
    const auto stride = static_cast<std::size_t>(GetTotalObjectSize(stategraph::NamedWeightType, tree.PointerWidth()));
    for (std::size_t i = 0; i < weights.size(); ++i)
    {
        unsigned char* entry = entries + i * stride;
        tree.SetString(entry, stategraph::NamedWeightType, "Name", weights[i].bone);
        tree.SetReal32(entry, stategraph::NamedWeightType, "Weight", {weights[i].weight});
    }
    // Without weights this stores a null array with count 0, and only the default weight remains.
    tree.SetArray(mask, stategraph::UnboundTrackMaskType, "Weights", entries, count);
    return token;
}

unsigned char* AddMaskInvertToken(StateGraphTokenBuilder& graph, const std::string& name)
{
    unsigned char* token = AddNamedToken(graph, "mask_invert", name);
    graph.AddInput(token, stategraph::MaskEdge, "Mask");
    graph.AddOutput(token, stategraph::MaskEdge, "Mask");
    return token;
}

unsigned char* AddMaskUnionToken(StateGraphTokenBuilder& graph, const std::string& name)
{
    unsigned char* token = AddNamedToken(graph, "mask_union", name);
    graph.AddInput(token, stategraph::MaskEdge, "Mask One");
    graph.AddInput(token, stategraph::MaskEdge, "Mask Two");
    graph.AddOutput(token, stategraph::MaskEdge, "Union");
    return token;
}

// The mask is input 2, after the two poses, whereas the blend kinds take their controlling scalar
// as input 0.
unsigned char* AddMaskedCombineToken(StateGraphTokenBuilder& graph, const std::string& name)
{
    unsigned char* token = AddNamedToken(graph, "masked_combine", name);
    graph.AddInput(token, stategraph::PoseEdge, "From Pose");
    graph.AddInput(token, stategraph::PoseEdge, "To Pose");
    graph.AddInput(token, stategraph::MaskEdge, "Mask");
    graph.AddOutput(token, stategraph::PoseEdge, "Output");
    return token;
}
