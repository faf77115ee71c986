/*
 * Checks eight blend and mask kinds from both sides: nodes created from tokens laid out by the
 * builder, and fresh nodes from the factory lookup. One test compares their edges and visitor
 * entries, one follows the flags of a blend through an edit, and one counts allocations by source
 * name. In each, the tokens are added first, CharacterInfo() is called next, and only then does
 * CreateFromToken read them through a token context.
 */
#include "stategraph/blend/Blend.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/MaskTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stategraph;

namespace
{
// What two nodes of a kind are compared by. Edges are flattened to strings, so a difference in
// name, type, order or count shows up in a single vector comparison whose values the test log can
// print.
struct KindEdges
{
    std::string type;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::int32_t visitorEntry = -1;
};

// Learns which entry a node passes to its visitor; last stays -1 when AcceptVisitor visits
// nothing.
class entry_recorder final : public node_visitor
{
public:
    void Visit(std::int32_t entry, node&) override { last = entry; }
    std::int32_t last = -1;
};

// "Name:type" for every edge, type 0 pose, 1 scalar, 2 mask.
KindEdges EdgesOf(node& made)
{
    KindEdges edges{made.GetTypeName(), {}, {}, -1};
    for (std::int32_t i = 0; i < made.GetNumInputs(); ++i)
        edges.inputs.push_back(std::string(made.GetInputName(i)) + ":" + std::to_string(made.GetInputType(i)));
    for (std::int32_t i = 0; i < made.GetNumOutputs(); ++i)
        edges.outputs.push_back(std::string(made.GetOutputName(i)) + ":" + std::to_string(made.GetOutputType(i)));
    entry_recorder recorder;
    made.AcceptVisitor(recorder);
    edges.visitorEntry = recorder.last;
    return edges;
}

using OwnedNode = OwnedGraphObject<tokenized>;
} // namespace

// Fresh nodes and the writer's tokens carry the same edges; the kinds are their own classes.
TEST(BlendAndMaskTokensTest, FreshNodesMatchTheWrittenTokens)
{
    StateGraphTokenBuilder graph;
    const std::vector<std::pair<const char*, unsigned char*>> tokens{
        {"blend", AddBlendToken(graph, "blend")},
        {"nway_blend", AddNWayBlendToken(graph, "nway_blend", 3)},
        {"additive_blend", AddAdditiveBlendToken(graph, "additive_blend")},
        {"blend_graph", AddBlendGraphToken(graph, "blend_graph")},
        {"mask_source", AddMaskSourceToken(graph, "mask_source", 0.0f, {})},
        {"mask_invert", AddMaskInvertToken(graph, "mask_invert")},
        {"mask_union", AddMaskUnionToken(graph, "mask_union")},
        {"masked_combine", AddMaskedCombineToken(graph, "masked_combine")},
    };
    graph.CharacterInfo();
    token_context context{0};
    // Matched to tokens by index: blend expects entry 20 and masked_combine, the last, entry 10. A
    // kind added to tokens needs its entry at the same place here, or visitorEntries[k] reads the
    // wrong value or past the end.
    const std::vector<std::int32_t> visitorEntries{20, 8, 23, 19, 12, 13, 11, 10};
    for (std::size_t k = 0; k < tokens.size(); ++k)
    {
        const auto& [kind, token] = tokens[k];
        OwnedNode loaded(CreateFromToken(&context, graph.TokenTypeOf(token), token));
        OwnedNode fresh(FindCreateNew(kind)());
        // Ends the test before AsNode() is called on a null node.
        ASSERT_TRUE(loaded && fresh) << kind;
        const KindEdges fromFile = EdgesOf(*loaded->AsNode());
        const KindEdges made = EdgesOf(*fresh->AsNode());
        EXPECT_EQ(fromFile.type, kind);
        EXPECT_EQ(made.type, kind);
        EXPECT_EQ(fromFile.inputs, made.inputs) << kind;
        EXPECT_EQ(fromFile.outputs, made.outputs) << kind;
        EXPECT_EQ(made.visitorEntry, visitorEntries[k]) << kind;
        // Two nodes without outputs would compare equal above, so at least one output is required.
        EXPECT_FALSE(made.outputs.empty()) << kind;
    }
}

// An edit must change a copy that belongs to the node, carry the phase-lock flag over to it, and
// leave the builder's record as written.
TEST(BlendAndMaskTokensTest, BlendFlagsAreReadAndCopiedOnEdit)
{
    StateGraphTokenBuilder graph;
    unsigned char* token = AddBlendToken(graph, "Walk/Run", BlendOptions{true, false});
    graph.CharacterInfo();
    token_context context{0};
    OwnedNode made(CreateFromToken(&context, graph.TokenTypeOf(token), token));
    auto* loaded = dynamic_cast<blend*>(made.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->PhaseLocked());
    EXPECT_FALSE(loaded->UsesNeighborhood());
    loaded->SetUseNeighborhood(true);
    EXPECT_TRUE(loaded->UsesNeighborhood());
    EXPECT_TRUE(loaded->PhaseLocked());
    // This is the kind part of the token the node was made from; its flag still being 0 shows that
    // the edit did not write through to it.
    const auto* stored = reinterpret_cast<const blend_part*>(graph.KindPart(token));
    EXPECT_EQ(stored->UseNeighborhood, 0);
}

// The node from a file is made under its kind's source name and copies its part there on the first edit;
// a fresh node's token and parts are made there too.
TEST(BlendAndMaskTokensTest, EachKindIsMadeAndCopiedUnderItsOwnSourceName)
{
    StateGraphTokenBuilder graph;
    struct Case
    {
        const char* kind;
        unsigned char* token;
        // The kind part, and for a mask source its weight list and the list's two names.
        long copies;
        // A fresh token (its record and a record per part: node, container where there is one, kind) and
        // the node.
        long fresh;
    };
    const Case cases[] = {
        {"blend", AddBlendToken(graph, "blend"), 1, 4},
        {"nway_blend", AddNWayBlendToken(graph, "nway_blend", 3), 1, 4},
        {"additive_blend", AddAdditiveBlendToken(graph, "additive_blend"), 1, 4},
        {"blend_graph", AddBlendGraphToken(graph, "blend_graph"), 1, 5},
        {"mask_source", AddMaskSourceToken(graph, "mask_source", 0.0f, {{"Spine", 1.0f}, {"Head", 0.5f}}), 4, 4},
        {"mask_invert", AddMaskInvertToken(graph, "mask_invert"), 1, 4},
        {"mask_union", AddMaskUnionToken(graph, "mask_union"), 1, 4},
        {"masked_combine", AddMaskedCombineToken(graph, "masked_combine"), 1, 4},
    };
    graph.CharacterInfo();
    token_context context{0};
    for (const Case& c : cases)
    {
        const std::string source = std::string("stategraph_") + c.kind;
        // Declared before both nodes, so it is destroyed after them and outlasts their release.
        RecordingAllocationHooks allocations;
        OwnedNode loaded(CreateFromToken(&context, graph.TokenTypeOf(c.token), c.token));
        ASSERT_TRUE(loaded) << c.kind;
        EXPECT_EQ(allocations.RequestsNamed(source), 1) << c.kind << ": the node itself";
        // Forces the copy that a first edit would make, without changing a value.
        loaded->EnsureOwnToken();
        // The counts are running totals. For mask_source they go from 1 for the node to 1 + 4 = 5
        // after the copy, and to 5 + 4 = 9 once the fresh node is made.
        EXPECT_EQ(allocations.RequestsNamed(source), 1 + c.copies) << c.kind;
        OwnedNode fresh(FindCreateNew(c.kind)());
        ASSERT_TRUE(fresh) << c.kind;
        EXPECT_EQ(allocations.RequestsNamed(source), 1 + c.copies + c.fresh) << c.kind;
        // Neither loading, copying nor fresh creation may request memory under the factory's own
        // source name.
        EXPECT_EQ(allocations.RequestsNamed(KindFactorySource), 0) << c.kind;
    }
}
