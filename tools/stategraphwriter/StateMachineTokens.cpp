/*
 * Fills the kind part of a state machine, writing straight into the tree and not through the
 * builder's gathered lists. Indices and map lengths are stored as given, so the caller must match
 * them to the machine's children and outputs.
 */
#include "tools/stategraphwriter/StateMachineTokens.h"

#include "modelfile/types/MemberSizes.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

using namespace stategraph;
using namespace modelfile;

void SetStateMachineStart(StateGraphTokenBuilder& graph, unsigned char* machine, std::int32_t childIndex)
{
    graph.Tree().SetInt32(graph.KindPart(machine), graph.KindPartType(machine), "StartState", childIndex);
}

void SetStateMachineOutputMaps(StateGraphTokenBuilder& graph, unsigned char* machine,
                               const std::vector<std::vector<std::int32_t>>& maps)
{
    TreeBuilder& tree = graph.Tree();
    const DataTypeMember* type = stategraph::OutputMapType;
    const auto count = static_cast<std::int32_t>(maps.size());
    unsigned char* array = count > 0 ? tree.AddArray(type, count) : nullptr;
    const auto size = static_cast<std::size_t>(GetTotalObjectSize(type));
    for (std::size_t m = 0; m < maps.size(); ++m)
    {
        const std::vector<std::int32_t>& entries = maps[m];
        // An empty map keeps its record, with null Entries and count 0, so the maps after it stay
        // at their output's index. The map {-1, 0, 0} is stored with count 3.
        unsigned char* stored = entries.empty() ? nullptr : tree.AddBytes(entries.data(), entries.size() * sizeof(entries[0]));
        tree.SetArray(array + size * m, type, "Entries", stored, static_cast<std::int32_t>(entries.size()));
    }
    tree.SetArray(graph.KindPart(machine), graph.KindPartType(machine), "OutputMaps", array, count);
}
