/*
 * Makes the tokens of the blend kinds by naming a token and then adding its edges. Inputs are
 * linked by index, so the order of the AddInput calls is part of what callers rely on, and
 * reordering them would redirect existing links.
 */
#include "tools/stategraphwriter/BlendTokens.h"

#include "stategraph/tokens/TokenRecords.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/NamedTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;

// Parameter is input 0, From is 1 and To is 2. Both options are written as 0 or 1 even when false,
// so the token doesn't depend on defaults.
unsigned char* AddBlendToken(StateGraphTokenBuilder& graph, const std::string& name, BlendOptions options)
{
    unsigned char* token = AddNamedToken(graph, "blend", name);
    graph.Tree().SetInt32(graph.KindPart(token), graph.KindPartType(token), "PhaseLocked", options.phaseLocked ? 1 : 0);
    graph.Tree().SetInt32(graph.KindPart(token), graph.KindPartType(token), "UseNeighborhood",
                          options.useNeighborhood ? 1 : 0);
    graph.AddInput(token, stategraph::ScalarEdge, "Parameter");
    graph.AddInput(token, stategraph::PoseEdge, "From");
    graph.AddInput(token, stategraph::PoseEdge, "To");
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    return token;
}

// The pose inputs all share one name, so only their index tells them apart: a poseCount of 3 gives
// Parameter at 0 and poses at 1 to 3. A count of zero or less leaves just Parameter.
unsigned char* AddNWayBlendToken(StateGraphTokenBuilder& graph, const std::string& name, std::int32_t poseCount)
{
    unsigned char* token = AddNamedToken(graph, "nway_blend", name);
    graph.AddInput(token, stategraph::ScalarEdge, "Parameter");
    for (std::int32_t i = 0; i < poseCount; ++i)
        graph.AddInput(token, stategraph::PoseEdge, "Pose");
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    return token;
}

unsigned char* AddAdditiveBlendToken(StateGraphTokenBuilder& graph, const std::string& name)
{
    unsigned char* token = AddNamedToken(graph, "additive_blend", name);
    graph.AddInput(token, stategraph::ScalarEdge, "Amount");
    // Adds the poses after Amount, which puts Into at index 1, Base at 2 and Delta at 3.
    for (const char* input : {"Into", "Base", "Delta"})
        graph.AddInput(token, stategraph::PoseEdge, input);
    graph.AddOutput(token, stategraph::PoseEdge, "Pose");
    return token;
}

unsigned char* AddBlendGraphToken(StateGraphTokenBuilder& graph, const std::string& name)
{
    unsigned char* token = AddNamedToken(graph, "blend_graph", name);
    AddContainerOutput(graph, token, stategraph::PoseEdge, "Pose");
    return token;
}
