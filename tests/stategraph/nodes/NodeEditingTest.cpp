/*
 * Exercises node edits one at a time: appending, deleting, pairing and renaming edges, removing
 * transitions, and binding a character. Most tests work on a lone node whose token NewPlainNode
 * fills in and whose lifetime FreshNode holds, so no file or context is involved. The tests about
 * copied tokens instead write a small locomotion graph, load it and build its objects in a token
 * context, then compare the node's data with the file's after an edit. RecordingParent stands in
 * as the container and keeps the messages a child sends it. Edges are addressed by index, so much
 * of what is checked is how indexes shift.
 */
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include "tests/stategraph/SampleGraphs.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tests/stategraph/StateGraphLoading.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace stategraph;

namespace
{
// The node base alone, so that no kind's own edges or answers show; it frees its token's kind part.
class PlainNode final : public stategraph::node
{
public:
    using node::node;
    // The body runs before the base destructor, so the token can still be reached through
    // TokenObject() here.
    ~PlainNode() override { stategraph::Free(__FILE__, __LINE__, static_cast<stategraph::kind_token*>(TokenObject())->KindPart); }
};

// The kind name has to be a registered one, because the result of FindKind is dereferenced at
// once. The object is built as a PlainNode whatever the kind, while its token is laid out and
// typed as that kind's.
stategraph::tokenized* NewPlainNode(const char* kindName)
{
    const stategraph::kind_description& kind = *stategraph::FindKind(kindName);
    void* token = stategraph::AllocateFreshToken(kind);
    stategraph::node::FillDefaultNodePart(static_cast<stategraph::node_token*>(static_cast<stategraph::kind_token*>(token)->BasePart),
                                          kind.Name);
    return stategraph::Create<PlainNode>(__FILE__, __LINE__, nullptr, kind.TokenType, token, true);
}

// A fresh node on a token of the kind, destroyed with the test.
struct FreshNode
{
    explicit FreshNode(const char* kind = "timeshift") : object(NewPlainNode(kind)), node(object->AsNode()) {}
    ~FreshNode() { stategraph::Destroy(__FILE__, __LINE__, object); }
    FreshNode(const FreshNode&) = delete;
    FreshNode& operator=(const FreshNode&) = delete;

    // Has to stay declared ahead of node: members are initialised in declaration order, and node
    // is obtained from object.
    stategraph::tokenized* object;
    stategraph::node* node;
};

// A container that records what its children tell it, standing in for the container kinds.
class RecordingParent final : public stategraph::container
{
public:
    // The destructor asks for the token part by this name with "Token" added, so the two strings
    // have to change together.
    static constexpr const char* KindName = "blend_graph";

    using container::container;
    ~RecordingParent() override { stategraph::Free(__FILE__, __LINE__, FindTokenPart("blend_graphToken")); }
    static bool FillDefaultToken(void* token, const stategraph::kind_description& kind)
    {
        return FillDefaultNodePart(static_cast<stategraph::node_token*>(static_cast<stategraph::kind_token*>(token)->BasePart),
                                   kind.Name);
    }

    void ChildOutputRemoving(node*, std::int32_t output) override { told.push_back("removing " + std::to_string(output)); }
    void ChildOutputRemoved(node*, bool wasExternal) override { told.push_back(std::string("removed ") + (wasExternal ? "external" : "internal")); }
    void ChildOutputAdded(node*, std::int32_t output) override { told.push_back("added " + std::to_string(output)); }
    bool ChildLoopedWithin(node*, std::int32_t, float, float) override { return false; }

    std::vector<std::string> told;
};

// Inputs A, B, C, D have indexes 0 to 3. Deleting C at 2 moves D from 3 to 2, so output 0, which
// forwarded to 3, has to forward to 2. Output 1 forwarded to index 2 itself and is expected to
// read 1 afterwards.
TEST(NodeEditingTest, RemovingAnInputRenumbersTheForwardEdgesBehindIt)
{
    FreshNode fresh;
    FreshNode source;
    stategraph::node& node = *fresh.node;
    for (const char* name : {"A", "B", "C", "D"})
        node.AppendInputEdge(stategraph::PoseEdge, name);
    node.AppendOutputEdge(stategraph::PoseEdge, "Three");
    node.AppendOutputEdge(stategraph::PoseEdge, "Two");
    ASSERT_TRUE(node.PairInternalOutput(0, 3));
    ASSERT_TRUE(node.PairInternalOutput(1, 2));
    source.node->AppendOutputEdge(stategraph::PoseEdge, "Out");
    ASSERT_TRUE(node.SetInput(3, source.node, 0));

    ASSERT_TRUE(node.DeleteInputEdge(2));
    std::int32_t forward = -1;
    ASSERT_TRUE(node.GetOutputForwardEdge(0, &forward));
    EXPECT_EQ(forward, 2);
    ASSERT_TRUE(node.GetOutputForwardEdge(1, &forward));
    EXPECT_EQ(forward, 1);
    ASSERT_EQ(node.GetNumInputs(), 3);
    EXPECT_STREQ(node.GetInputName(2), "D");
    std::int32_t output = -1;
    EXPECT_EQ(node.GetInputLink(2, &output), source.node);
    EXPECT_EQ(output, 0);
    EXPECT_FALSE(node.DeleteInputEdge(3));
    EXPECT_FALSE(node.DeleteInputEdge(-1));
}

TEST(NodeEditingTest, RemovingAnOutputRenumbersTheInputsForwardEdges)
{
    FreshNode fresh;
    stategraph::node& node = *fresh.node;
    node.AppendOutputEdge(stategraph::PoseEdge, "A");
    node.AppendOutputEdge(stategraph::ScalarEdge, "B");
    node.AppendInputEdge(stategraph::ScalarEdge, "In");
    // Input 0 forwards to B at output 1; once A at output 0 is deleted, B sits at 0 and the stored
    // number has to follow from 1 to 0.
    ASSERT_TRUE(node.PairInternalInput(0, 1));
    ASSERT_TRUE(node.DeleteOutputEdge(0));
    std::int32_t forward = -1;
    ASSERT_TRUE(node.GetInputForwardEdge(0, &forward));
    EXPECT_EQ(forward, 0);
    EXPECT_STREQ(node.GetOutputName(0), "B");
    EXPECT_EQ(node.GetOutputType(0), stategraph::ScalarEdge);
    EXPECT_EQ(node.GetOutputType(1), -1);
}

TEST(NodeEditingTest, OutputEditsAreToldToTheContainer)
{
    stategraph::tokenized* made = stategraph::CreateNewKind<RecordingParent>();
    ASSERT_NE(made, nullptr);
    auto* parent = static_cast<RecordingParent*>(made);
    FreshNode fresh;
    stategraph::node& child = *fresh.node;
    // The parent is set before the first append, or the "added" messages would have nowhere to go.
    child.SetParent(parent);
    child.AppendOutputEdge(stategraph::PoseEdge, "Pose");
    child.AppendOutputEdge(stategraph::PoseEdge, "Inside");
    child.AppendInputEdge(stategraph::PoseEdge, "In");
    // Pairing output 1 with input 0 makes it internal and sends no message itself; it is what
    // turns the later "removed" for that output into "internal".
    child.PairInternalOutput(1, 0);
    // Deleting from the back keeps output 0 at its index. Each deletion tells the parent twice,
    // with "removing" and then "removed".
    child.DeleteOutputEdge(1);
    child.DeleteOutputEdge(0);
    EXPECT_EQ(parent->told, (std::vector<std::string>{"added 0", "added 1", "removing 1", "removed internal", "removing 0",
                                                      "removed external"}));
    // The child outlives the parent here, as fresh is destroyed at the end of the scope, so it has
    // to let go of the parent first.
    child.SetParent(nullptr);
    stategraph::Destroy(__FILE__, __LINE__, made);
}

TEST(NodeEditingTest, ExternalNumbersCountOnlyTheExternalOutputs)
{
    FreshNode fresh;
    stategraph::node& node = *fresh.node;
    node.AppendInputEdge(stategraph::PoseEdge, "Inside");
    for (const char* name : {"A", "Internal", "B", "C"})
        node.AppendOutputEdge(stategraph::PoseEdge, name);
    node.PairInternalOutput(1, 0);
    // Output 1 is internal and gets 1, the count of external outputs before it, which is also B's
    // number. An index outside 0 to 3 gets -1.
    const std::pair<std::int32_t, std::int32_t> numberOfOutput[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, -1}, {-1, -1}};
    for (const auto& [output, number] : numberOfOutput)
        EXPECT_EQ(node.ExternalOutputNumber(output), number) << output;
    // The way back skips the internal output: number 1 leads to output 2, so going from output 1
    // to its number and back does not return to 1.
    const std::pair<std::int32_t, std::int32_t> outputOfNumber[] = {{0, 0}, {1, 2}, {2, 3}, {3, -1}, {-1, -1}};
    for (const auto& [number, output] : outputOfNumber)
        EXPECT_EQ(node.OutputWithExternalNumber(number), output) << number;
    EXPECT_FALSE(node.IsOutputExternal(1));
    // The mirror pairing makes only the output internal.
    EXPECT_TRUE(node.IsInputExternal(0));
}

// A node's memory is recorded under its own source file and the line that asked for it, also where the
// array helpers grow its arrays: an append grows the link array and the edge array and copies the name,
// three requests from three places.
TEST(NodeEditingTest, TheNodesMemoryNamesTheSourceFileAndLineThatAskedForIt)
{
    FreshNode fresh;
    // Done before the hooks exist, so its requests are not recorded and the second append starts
    // from arrays that already hold an edge.
    fresh.node->AppendInputEdge(stategraph::PoseEdge, "First");
    RecordingAllocationHooks allocations;
    fresh.node->AppendInputEdge(stategraph::PoseEdge, "Second");
    const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::set<std::int32_t> lines;
    for (const RecordingAllocationHooks::Request& request : requests)
    {
        EXPECT_TRUE(request.sourceFile.ends_with("stategraph/nodes/Node.cpp")) << request.sourceFile;
        lines.insert(request.line);
    }
    EXPECT_EQ(lines.size(), 3u);
}

TEST(NodeEditingTest, EditsCopyTheNodesPartsAndLeaveTheFileUnchanged)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    LoadedStateGraph file(builder.Write(PointerWidth32));
    ASSERT_NE(file.Info(), nullptr);
    stategraph::token_context context(0);
    const GraphObjects graph(context, *file.Info());
    stategraph::node* walk = graph.Node(builder.UIDOf(locomotion.walk));
    // Both pointers are taken before any edit, while the node still reads the file's data;
    // afterwards they show whether that data was touched.
    const stategraph::node_token* filePart = &walk->NodePart();
    const char* fileName = walk->GetName();
    EXPECT_FALSE(walk->TokenCopied());

    ASSERT_TRUE(walk->SetName("Stroll"));
    EXPECT_STREQ(walk->GetName(), "Stroll");
    EXPECT_TRUE(walk->TokenCopied());
    EXPECT_NE(&walk->NodePart(), filePart);
    EXPECT_STREQ(filePart->Name, "Walk");
    EXPECT_EQ(filePart->Name, fileName);
    // The argument is the node's own current name, so SetName has to cope with a source string
    // that it is about to replace.
    EXPECT_TRUE(walk->SetName(walk->GetName()));
    EXPECT_FALSE(walk->SetName(nullptr));

    ASSERT_TRUE(walk->RemoveTransition(0));
    EXPECT_EQ(walk->GetNumTransitions(), 0);
    EXPECT_FALSE(walk->RemoveTransition(0));
    EXPECT_EQ(filePart->TransitionCount, 1);
    EXPECT_STREQ(filePart->OutputEdges[0].EdgeName, "Animation");

    // Another instance of the same file still reads the file's own data.
    stategraph::token_context other(0);
    const GraphObjects second(other, *file.Info());
    EXPECT_STREQ(second.Node(builder.UIDOf(locomotion.walk))->GetName(), "Walk");
}

// A conditional being deleted makes every transition told of it hold its own token, also one that never
// referred to it; the file's token stays as it was.
TEST(NodeEditingTest, ForgettingAConditionalGivesTheTransitionItsOwnToken)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    LoadedStateGraph file(builder.Write(PointerWidth32));
    ASSERT_NE(file.Info(), nullptr);
    stategraph::token_context context(0);
    const GraphObjects graph(context, *file.Info());
    stategraph::transition* toRun = graph.Node(builder.UIDOf(locomotion.walk))->GetTransition(0);
    ASSERT_NE(toRun, nullptr);
    // Made by the factory function alone, outside the graph's context, so no transition in the
    // file refers to it.
    const OwnedGraphObject<stategraph::tokenized> unrelated(stategraph::FindCreateNew("event_triggered")());
    ASSERT_NE(unrelated->AsConditional(), nullptr);
    EXPECT_FALSE(toRun->TokenCopied());

    toRun->ForgetConditional(unrelated->AsConditional());
    EXPECT_TRUE(toRun->TokenCopied());
    EXPECT_EQ(toRun->GetName(), std::string("<unnamed>"));
}

TEST(NodeEditingTest, TheExplicitNameFlagAndEdgeNamesAreEditedInTheCopy)
{
    FreshNode fresh("anim_source");
    stategraph::node& node = *fresh.node;
    EXPECT_FALSE(node.HasExplicitName());
    node.MarkNameExplicit();
    EXPECT_TRUE(node.HasExplicitName());
    node.AppendOutputEdge(stategraph::PoseEdge, "Animation");
    EXPECT_TRUE(node.SetOutputEdgeName(0, "Clip"));
    EXPECT_STREQ(node.GetOutputName(0), "Clip");
    // A null name is reported as false but still takes effect: the name reads back as null.
    EXPECT_FALSE(node.SetOutputEdgeName(0, nullptr));
    EXPECT_EQ(node.GetOutputName(0), nullptr);
    EXPECT_FALSE(node.SetInputEdgeName(0, "None"));
}

TEST(NodeEditingTest, BaseOperationsAnswerTheirHarmlessDefaults)
{
    FreshNode fresh;
    stategraph::node& node = *fresh.node;
    // Nonzero to begin with, so the zeros checked below must have been written by RootMotionOver.
    float translation[3] = {1, 2, 3};
    float rotation[3] = {4, 5, 6};
    EXPECT_EQ(node.PoseAt(0, 0.0f, 0.0f, nullptr), nullptr);
    EXPECT_EQ(node.ScalarAt(0, 1.0f), 0.0f);
    EXPECT_EQ(node.OutputDuration(0), -1.0f);
    EXPECT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(std::vector<float>(translation, translation + 3), std::vector<float>(3, 0.0f));
    EXPECT_EQ(std::vector<float>(rotation, rotation + 3), std::vector<float>(3, 0.0f));
    EXPECT_FALSE(node.MaskAt(0, 0.0f, nullptr));
    EXPECT_FALSE(node.SampleEventOutput(0, 0.0f, 0.1f, nullptr, 0, nullptr));
    EXPECT_FALSE(node.LoopedWithin(0, 0.0f, 0.1f));
    EXPECT_EQ(node.GetInputForOutput(0), -1);
    EXPECT_FALSE(node.BindCharacter(nullptr));
    // The test only compares this pointer, so any non-null address serves.
    auto* instance = reinterpret_cast<stategraph::character_instance*>(&node);
    EXPECT_TRUE(node.BindCharacter(instance));
    EXPECT_EQ(node.GetInstance(), instance);
    node.UnbindCharacter();
    EXPECT_EQ(node.GetInstance(), nullptr);
}
} // namespace
