/*
 * Makes conditional tokens in two layers. AddConditionalToken writes the members common to the
 * kinds (name, initial state, owner) into the token's "conditionalToken" part, and the public
 * functions then fill the part specific to the kind. References to other tokens are stored as
 * variants, a type together with a pointer, because the token referred to may be of differing
 * types.
 */
#include "tools/stategraphwriter/ConditionalTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;
using namespace modelfile;

namespace
{
// Only a non-null owner is written; with null, the Owner member stays as AddToken left it. The
// kind part is left for the caller to fill.
unsigned char* AddConditionalToken(StateGraphTokenBuilder& graph, const char* kind, const unsigned char* owner,
                                   const std::string& name, std::int32_t initialState)
{
    unsigned char* token = graph.AddToken(kind);
    unsigned char* part = graph.Part(token, "conditionalToken");
    TreeBuilder& tree = graph.Tree();
    tree.SetString(part, stategraph::ConditionalTokenType, "Name", name);
    tree.SetInt32(part, stategraph::ConditionalTokenType, "InitialState", initialState);
    if (owner != nullptr)
        tree.SetVariant(part, stategraph::ConditionalTokenType, "Owner", graph.TokenTypeOf(owner), owner);
    return token;
}
} // namespace

// Stores the comparisons in the order given, one record for each. The header's example {inputs, 0,
// 1, 2.0f} becomes a record with OutputIdx 0, Operation 1 and ReferenceValue 2.0. Neither the
// output index nor the operation is checked against the node.
unsigned char* AddScalarCompareToken(StateGraphTokenBuilder& graph, const unsigned char* owner, const std::string& name,
                                     const std::vector<CompareSpec>& compares, bool all, std::int32_t initialState)
{
    unsigned char* token = AddConditionalToken(graph, "scalar_compare", owner, name, initialState);
    TreeBuilder& tree = graph.Tree();
    const auto count = static_cast<std::int32_t>(compares.size());
    const DataTypeMember* type = stategraph::ScalarCompareEntryType;
    // An empty list is stored as a null array with count 0, and the loop below then never touches
    // the pointer.
    unsigned char* array = count > 0 ? tree.AddArray(type, count) : nullptr;
    const auto size = static_cast<std::size_t>(GetTotalObjectSize(type));
    for (std::int32_t i = 0; i < count; ++i)
    {
        const CompareSpec& compare = compares[static_cast<std::size_t>(i)];
        unsigned char* record = array + size * static_cast<std::size_t>(i);
        if (compare.node != nullptr)
            tree.SetVariant(record, type, "OutputNodeToken", graph.TokenTypeOf(compare.node), compare.node);
        tree.SetInt32(record, type, "OutputIdx", compare.output);
        tree.SetInt32(record, type, "Operation", compare.operation);
        tree.SetReal32(record, type, "ReferenceValue", {compare.reference});
    }
    tree.SetArray(graph.KindPart(token), graph.KindPartType(token), "Compares", array, count);
    // One flag covers the whole list, so a mix of "and" and "or" can't be expressed in a single
    // token.
    tree.SetInt32(graph.KindPart(token), graph.KindPartType(token), "AndConditional", all ? 1 : 0);
    return token;
}

unsigned char* AddEventTriggeredToken(StateGraphTokenBuilder& graph, const unsigned char* owner,
                                      const std::string& name, const unsigned char* node, std::int32_t output,
                                      const std::string& eventName)
{
    // Unlike the scalar compare, this kind offers the caller no initial state and passes 0.
    unsigned char* token = AddConditionalToken(graph, "event_triggered", owner, name, 0);
    TreeBuilder& tree = graph.Tree();
    unsigned char* part = graph.KindPart(token);
    const DataTypeMember* type = graph.KindPartType(token);
    if (node != nullptr)
        tree.SetVariant(part, type, "OutputNodeToken", graph.TokenTypeOf(node), node);
    tree.SetInt32(part, type, "OutputIndex", output);
    tree.SetString(part, type, "EventName", eventName);
    return token;
}
