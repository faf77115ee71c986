/*
 * Makes tokens whose edges must agree with the arrays in their kind part, and the paired edges of
 * containers. Edges go to the builder, which holds them until layout, while the Parameters and
 * PossibleEvents arrays are put into the tree at once.
 */
#include "tools/stategraphwriter/NodeKindTokens.h"

#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;

unsigned char* AddParametersToken(StateGraphTokenBuilder& graph, const std::vector<ParameterSpec>& parameters)
{
    unsigned char* token = graph.AddToken("parameters");
    const auto count = static_cast<std::int32_t>(parameters.size());
    std::vector<stategraph::parameter_record> entries;
    for (const ParameterSpec& parameter : parameters)
    {
        // Output and record are added in the same pass, so output i belongs to entry i of
        // Parameters.
        graph.AddOutput(token, stategraph::ScalarEdge, parameter.name);
        entries.push_back({parameter.minimum, parameter.maximum, parameter.defaultValue});
    }
    unsigned char* array = count > 0 ? graph.Tree().AddBytes(entries.data(), entries.size() * sizeof(entries[0])) : nullptr;
    graph.Tree().SetArray(graph.KindPart(token), graph.KindPartType(token), "Parameters", array, count);
    return token;
}

unsigned char* AddEventSourceToken(StateGraphTokenBuilder& graph, const std::string& name,
                                   const std::vector<std::string>& possibleEvents)
{
    unsigned char* token = graph.AddToken("event_source");
    graph.SetName(token, name);
    graph.AddOutput(token, stategraph::EventEdge, name);
    TreeBuilder& tree = graph.Tree();
    std::vector<const char*> texts;
    for (const std::string& event : possibleEvents)
        texts.push_back(tree.AddText(event));
    const auto count = static_cast<std::int32_t>(texts.size());
    // The array holds the pointers that AddText returned; with no events it is null with count 0.
    unsigned char* array = count > 0 ? tree.AddBytes(texts.data(), texts.size() * sizeof(texts[0])) : nullptr;
    tree.SetArray(graph.KindPart(token), graph.KindPartType(token), "PossibleEvents", array, count);
    return token;
}

std::int32_t AddContainerInput(StateGraphTokenBuilder& graph, unsigned char* container, std::int32_t edgeType,
                               const std::string& name)
{
    // The input comes first because the pairing needs its index. On a container with one output
    // and no inputs, the input gets 0 and its twin output 1, and each forwards to the other.
    const std::int32_t input = graph.AddInput(container, edgeType, name);
    graph.PairInternalOutput(container, graph.AddOutput(container, edgeType, name), input);
    return input;
}

std::int32_t AddContainerOutput(StateGraphTokenBuilder& graph, unsigned char* container, std::int32_t edgeType,
                                const std::string& name)
{
    // The inside twin takes a place among the inputs: after this call on a container without
    // edges, the next AddContainerInput returns 1, not 0.
    const std::int32_t output = graph.AddOutput(container, edgeType, name);
    graph.PairInternalInput(container, graph.AddInput(container, edgeType, name), output);
    return output;
}
