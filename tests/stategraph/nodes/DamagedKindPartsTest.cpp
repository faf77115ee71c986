/*
 * Builds nodes from tokens whose stored counts or edge links contradict the rest of the token, and
 * checks that reading and editing them still gives sensible results. Each test writes the damage
 * into the builder's tokens, makes the node with CreateFromToken and then works through its usual
 * methods. The nodes are held by plain pointers, so each test ends by passing them to Destroy
 * while the context still exists.
 */
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/EventSource.h"
#include "stategraph/nodes/Parameters.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

using namespace modelfile;

using namespace stategraph;

// A damaged file may store a list's count without its array: such lists read as empty, and edits work on
// the node's own sound copy.
TEST(DamagedKindParts, CountsWithoutTheirArraysReadAsEmptyLists)
{
    StateGraphTokenBuilder graph;
    unsigned char* values = AddParametersToken(graph, {});
    // Stores a count of 2 with a null array over the empty list the builder made; the event source
    // and the container get the same kind of damage below.
    graph.Tree().SetArray(graph.KindPart(values), graph.KindPartType(values), "Parameters", nullptr, 2);
    unsigned char* events = AddEventSourceToken(graph, "Signals", {});
    graph.Tree().SetArray(graph.KindPart(events), graph.KindPartType(events), "PossibleEvents", nullptr, 3);
    unsigned char* holder = graph.AddToken("blend_graph");
    graph.CharacterInfo();
    // The child list belongs to the container part, not to a kind part, so it is reached by part
    // name and given its token type directly.
    graph.Tree().SetArray(graph.Part(holder, "containerToken"), ContainerTokenType, "ChildTokens", nullptr, 4);

    token_context context(0);
    CapturedRuntimeLog log;
    tokenized* made[] = {CreateFromToken(&context, graph.TokenTypeOf(values), values),
                         CreateFromToken(&context, graph.TokenTypeOf(events), events),
                         CreateFromToken(&context, graph.TokenTypeOf(holder), holder)};
    parameters* inputs = made[0]->AsParameters();
    EXPECT_EQ(inputs->GetParameterCount(), 0);
    // The new edge gets index 0 and the count becomes 1. Had the stored count of 2 been believed,
    // the edge would have landed at index 2.
    EXPECT_EQ(inputs->AppendOutputEdge(ScalarEdge, "Speed"), 0);
    EXPECT_EQ(inputs->GetParameterCount(), 1);
    event_source* source = made[1]->AsEventSource();
    EXPECT_EQ(source->GetPossibleEventCount(), 0);
    // An event is queued only if it is among the possible ones, and that list reads as empty.
    EXPECT_FALSE(source->QueueEvent("Jump"));
    container* group = made[2]->AsContainer();
    EXPECT_EQ(group->GetChildCount(), 0);
    // Such lists are accepted silently, without a warning in the log.
    EXPECT_TRUE(log.Messages().empty());
    for (tokenized* object : made)
        Destroy(__FILE__, __LINE__, object);
}

// An outside edge whose ForwardEdge names another outside edge (instead of its inside twin) goes alone.
TEST(DamagedKindParts, OutsideEdgesThatNameEachOtherAreRemovedAlone)
{
    StateGraphTokenBuilder graph;
    unsigned char* holder = graph.AddToken("blend_graph");
    graph.AddInput(holder, ScalarEdge, "Speed");
    graph.AddOutput(holder, ScalarEdge, "Weight");
    // Output 0 names input 0 and, further down, input 0 is made to name output 0. Both are outside
    // edges, so neither is the inside twin that a container's ForwardEdge normally leads to.
    graph.SetOutputForwardEdge(holder, 0, 0);
    graph.CharacterInfo();
    reinterpret_cast<node_token*>(graph.Part(holder, "nodeToken"))->InputEdges[0].ForwardEdge = 0;

    token_context context(0);
    tokenized* made = CreateFromToken(&context, graph.TokenTypeOf(holder), holder);
    container* group = made->AsContainer();
    // Following the link blindly would take "Weight" along with "Speed"; the output count of 1
    // shows that it stays until it is deleted itself.
    ASSERT_TRUE(group->DeleteInputEdge(0));
    EXPECT_EQ(group->GetNumInputs(), 0);
    EXPECT_EQ(group->GetNumOutputs(), 1);
    ASSERT_TRUE(group->DeleteOutputEdge(0));
    EXPECT_EQ(group->GetNumOutputs(), 0);
    Destroy(__FILE__, __LINE__, made);
}

// An outside input whose ForwardEdge names no edge has a twin that cannot be removed: the input stays. An
// outside output does not wait for its twin's removal and goes all the same.
TEST(DamagedKindParts, AnOutsideInputWhoseTwinNamesNoEdgeStays)
{
    // The holder has one input and one output, so 0 is the only valid index on either side: -1
    // lies before it and 1 just past it.
    for (const std::int32_t forwardEdge : {-1, 1})
    {
        StateGraphTokenBuilder graph;
        unsigned char* holder = graph.AddToken("blend_graph");
        graph.AddInput(holder, ScalarEdge, "Speed");
        graph.AddOutput(holder, ScalarEdge, "Weight");
        graph.SetOutputForwardEdge(holder, 0, forwardEdge);
        graph.CharacterInfo();
        // Written straight into the node token after the other builder edits, so the node is made
        // with exactly this link.
        reinterpret_cast<node_token*>(graph.Part(holder, "nodeToken"))->InputEdges[0].ForwardEdge = forwardEdge;

        token_context context(0);
        tokenized* made = CreateFromToken(&context, graph.TokenTypeOf(holder), holder);
        container* group = made->AsContainer();
        // The refusal leaves the node as it was, with "Speed" still counted as its one input.
        EXPECT_FALSE(group->DeleteInputEdge(0)) << forwardEdge;
        EXPECT_EQ(group->GetNumInputs(), 1) << forwardEdge;
        EXPECT_TRUE(group->DeleteOutputEdge(0)) << forwardEdge;
        EXPECT_EQ(group->GetNumOutputs(), 0) << forwardEdge;
        // Deleting the output must not touch the input either, since the output's link names no
        // existing edge.
        EXPECT_EQ(group->GetNumInputs(), 1) << forwardEdge;
        Destroy(__FILE__, __LINE__, made);
    }
}
