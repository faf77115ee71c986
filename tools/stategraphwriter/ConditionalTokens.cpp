#include "tools/stategraphwriter/ConditionalTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

namespace
{
// The conditional part of a fresh conditional token owned by the state machine.
unsigned char* AddConditional(StateGraphTokenBuilder& graph, const char* kind, unsigned char* owner,
                              const std::string& name, bool initialState)
{
    unsigned char* token = graph.AddToken(kind);
    unsigned char* part = graph.Part(token, "conditionalToken");
    TreeBuilder& tree = graph.Tree();
    tree.SetString(part, stategraph::ConditionalTokenType, "Name", name);
    tree.SetInt32(part, stategraph::ConditionalTokenType, "InitialState", initialState ? 1 : 0);
    if (owner != nullptr)
    {
        tree.SetVariant(part, stategraph::ConditionalTokenType, "Owner", graph.TokenTypeOf(owner), owner);
        graph.AppendTokenToList(owner, "state_machineToken", "Conditionals", token);
    }
    return token;
}

void SetNodeReference(StateGraphTokenBuilder& graph, unsigned char* record, const DataTypeMember* type,
                      const unsigned char* node)
{
    if (node != nullptr)
        graph.Tree().SetVariant(record, type, "OutputNodeToken", graph.TokenTypeOf(node), node);
}
} // namespace

unsigned char* AddScalarCompareToken(StateGraphTokenBuilder& graph, unsigned char* owner, const std::string& name,
                                     const std::vector<ScalarCompareSpec>& compares, bool andConditional,
                                     bool initialState)
{
    unsigned char* token = AddConditional(graph, "scalar_compare", owner, name, initialState);
    TreeBuilder& tree = graph.Tree();
    unsigned char* part = graph.KindPart(token);
    const DataTypeMember* partType = graph.KindPartType(token);
    tree.SetInt32(part, partType, "AndConditional", andConditional ? 1 : 0);
    const auto count = static_cast<std::int32_t>(compares.size());
    if (count == 0)
        return token;
    using stategraph::ScalarCompareEntryType;
    unsigned char* entries = tree.AddArray(ScalarCompareEntryType, count);
    const std::int32_t stride = GetTotalObjectSize(ScalarCompareEntryType);
    for (std::int32_t i = 0; i < count; ++i)
    {
        const ScalarCompareSpec& compare = compares[static_cast<std::size_t>(i)];
        unsigned char* entry = entries + i * stride;
        SetNodeReference(graph, entry, ScalarCompareEntryType, compare.node);
        tree.SetInt32(entry, ScalarCompareEntryType, "OutputIdx", compare.output);
        tree.SetInt32(entry, ScalarCompareEntryType, "Operation", compare.operation);
        tree.SetReal32(entry, ScalarCompareEntryType, "ReferenceValue", {compare.referenceValue});
    }
    tree.SetArray(part, partType, "Compares", entries, count);
    return token;
}

unsigned char* AddEventTriggeredToken(StateGraphTokenBuilder& graph, unsigned char* owner, const std::string& name,
                                      const unsigned char* node, std::int32_t output, const std::string& eventName,
                                      bool initialState)
{
    unsigned char* token = AddConditional(graph, "event_triggered", owner, name, initialState);
    unsigned char* part = graph.KindPart(token);
    const DataTypeMember* partType = graph.KindPartType(token);
    SetNodeReference(graph, part, partType, node);
    graph.Tree().SetInt32(part, partType, "OutputIndex", output);
    if (!eventName.empty())
        graph.Tree().SetString(part, partType, "EventName", eventName);
    return token;
}
