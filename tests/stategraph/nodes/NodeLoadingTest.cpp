/*
 * Loads graphs that a token builder writes, in files with 32-bit or 64-bit pointers, and checks
 * the objects made from them. A sound graph is flattened by ViewOf into NodeViews, which compare
 * by value and no longer depend on the loaded graph. Other tests link or nest tokens in ways a
 * loader has to resist, then look at which links and children were left and at what was logged.
 * Where the log is checked, its capture has to be created before the graph, because messages come
 * while the LoadedGraph is being made.
 */
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/runtime/StateGraphMemory.h"

#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/SampleGraphs.h"
#include "tests/stategraph/StateGraphLoading.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
// What a loaded node shows of itself, comparable between loads.
struct NodeView
{
    std::uint32_t uid;
    std::string kind;
    std::string name;
    // Name, type, UID of the linked node and the output read from it. An unlinked input shows UID
    // 0.
    std::vector<std::tuple<std::string, std::int32_t, std::uint32_t, std::int32_t>> inputs;
    std::vector<std::pair<std::string, std::int32_t>> outputs;
    std::vector<std::uint32_t> transitions;
    // The UID of the parent's token.
    std::uint32_t parent;

    bool operator==(const NodeView&) const = default;
};

// googletest finds this by argument-dependent lookup and prints a view with it when a comparison
// fails, so it has to stay in the namespace of NodeView.
void PrintTo(const NodeView& view, std::ostream* out)
{
    *out << view.uid << " " << view.kind << " '" << view.name << "' parent " << view.parent << " inputs";
    for (const auto& [name, type, source, output] : view.inputs)
        *out << " (" << name << " " << type << " <- " << source << ":" << output << ")";
    *out << " outputs";
    for (const auto& [name, type] : view.outputs)
        *out << " (" << name << " " << type << ")";
    *out << " transitions";
    for (const std::uint32_t uid : view.transitions)
        *out << " " << uid;
}

// A name can be null, and a std::string must not be built from a null pointer; the marker also
// keeps a null name apart from an empty one.
std::string Text(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// Views come out in the order in which the graph lists its objects, so two results are equal only
// if the nodes were also listed in the same order.
std::vector<NodeView> ViewOf(const GraphObjects& graph)
{
    std::vector<NodeView> views;
    for (stategraph::tokenized* object : graph.Made())
    {
        stategraph::node* node = object->AsNode();
        if (node == nullptr)
            continue;
        // The parent is read from the token's reference, not asked of the object, so the view also
        // checks that the loaded token points to its parent.
        NodeView view{node->UID(), node->GetTypeName(), Text(node->GetName()), {}, {}, {},
                      stategraph::TokenUID(node->NodePart().ParentToken.Object)};
        for (std::int32_t i = 0; i < node->GetNumInputs(); ++i)
        {
            std::int32_t output = -1;
            stategraph::node* source = node->GetInputLink(i, &output);
            view.inputs.emplace_back(Text(node->GetInputName(i)), node->GetInputType(i), source != nullptr ? source->UID() : 0,
                                     output);
        }
        for (std::int32_t o = 0; o < node->GetNumOutputs(); ++o)
            view.outputs.emplace_back(Text(node->GetOutputName(o)), node->GetOutputType(o));
        for (std::int32_t t = 0; t < node->GetNumTransitions(); ++t)
            view.transitions.push_back(node->GetTransition(t)->UID());
        views.push_back(view);
    }
    return views;
}

TEST(NodeLoadingTest, AGraphLoadsToTheSameNodesFromEitherLayout)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    std::vector<NodeView> views[2];
    const std::int32_t widths[] = {PointerWidth32, PointerWidth64};
    for (int w = 0; w < 2; ++w)
    {
        CapturedRuntimeLog log;
        const LoadedGraph loaded(builder.Write(widths[w]));
        EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
        // The view holds copies of the strings and numbers, so it stays valid when the loaded
        // graph ends with this pass.
        views[w] = ViewOf(loaded.Graph());
    }
    EXPECT_EQ(views[0], views[1]);
    const std::uint32_t machine = builder.UIDOf(locomotion.machine);
    // The machine comes first with parent 0, as it has none, then its children. The walk node
    // lists toRun, and the blend reads output 0 of the parameters, walk and run nodes in that
    // input order. Only the 64-bit views are compared with this list, the 32-bit ones having been
    // compared with them above.
    const std::vector<NodeView> expected = {
        {machine, "state_machine", "Locomotion", {}, {{"Pose", stategraph::PoseEdge}}, {}, 0},
        {builder.UIDOf(locomotion.parameters), "parameters", "parameters", {}, {{"Speed", stategraph::ScalarEdge}}, {}, machine},
        {builder.UIDOf(locomotion.walk), "anim_source", "Walk", {}, {{"Animation", stategraph::PoseEdge}},
         {builder.UIDOf(locomotion.toRun)}, machine},
        {builder.UIDOf(locomotion.run), "anim_source", "Run", {}, {{"Animation", stategraph::PoseEdge}}, {}, machine},
        {LocomotionGraph::LargestUID, "blend", "blend",
         {{"Parameter", stategraph::ScalarEdge, builder.UIDOf(locomotion.parameters), 0},
          {"From", stategraph::PoseEdge, builder.UIDOf(locomotion.walk), 0},
          {"To", stategraph::PoseEdge, builder.UIDOf(locomotion.run), 0}},
         {{"Pose", stategraph::PoseEdge}}, {}, machine},
    };
    EXPECT_EQ(views[1], expected);
}

TEST(NodeLoadingTest, AnInputFromATokenOutsideTheGraphIsClearedWithOneWarning)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    LinkBlendToStrayNode(builder, locomotion);
    CapturedRuntimeLog log;
    const LoadedGraph loaded(builder.Write(PointerWidth32));
    stategraph::node* blend = loaded.Graph().Node(LocomotionGraph::LargestUID);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{"node::CaptureSiblingLinks: Unable to capture input 2\n"});
    EXPECT_EQ(log.Entries().back().type, stategraph::LogWarning);
    EXPECT_EQ(blend->GetInputLink(2), nullptr);
    // The reference in the token is cleared as well, to null and -1, not just the link that
    // GetInputLink reports.
    EXPECT_EQ(blend->NodePart().InputEdges[2].OtherNode.Object, nullptr);
    EXPECT_EQ(blend->NodePart().InputEdges[2].OtherNodeEdge, -1);
    EXPECT_NE(blend->GetInputLink(1), nullptr);
}

TEST(NodeLoadingTest, AnInputNamingATransitionStaysUnlinkedWithoutAWarning)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    builder.LinkInput(locomotion.blend, 2, locomotion.toRun, 0);
    CapturedRuntimeLog log;
    const LoadedGraph loaded(builder.Write(PointerWidth64));
    stategraph::node* blend = loaded.Graph().Node(LocomotionGraph::LargestUID);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    EXPECT_EQ(blend->GetInputLink(2), nullptr);
    // Unlike the stray node's in the test above, this token belongs to the graph, so its reference
    // is kept though no node can be linked.
    EXPECT_NE(blend->NodePart().InputEdges[2].OtherNode.Object, nullptr);
}

// Renaming a parameter renames the machine's inputs that read it, a cleared name included.
TEST(NodeLoadingTest, ParameterRenamesReachTheInputsLinkedToThem)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    const LoadedGraph loaded(builder.Write(PointerWidth64));
    stategraph::node* parameters = loaded.Graph().Node(builder.UIDOf(locomotion.parameters));
    stategraph::node* blend = loaded.Graph().Node(LocomotionGraph::LargestUID);
    ASSERT_NE(parameters, nullptr);
    ASSERT_NE(blend, nullptr);
    // The blend's input 0 reads output 0 of the parameters node, so the rename has to carry over
    // to the input's own name.
    EXPECT_TRUE(parameters->SetOutputEdgeName(0, "Pace"));
    EXPECT_STREQ(blend->GetInputName(0), "Pace");
    // False does not mean nothing happened: the name is cleared here and on the linked input.
    EXPECT_FALSE(parameters->SetOutputEdgeName(0, nullptr));
    EXPECT_EQ(parameters->GetOutputName(0), nullptr);
    EXPECT_EQ(blend->GetInputName(0), nullptr);
}

TEST(NodeLoadingTest, BrokenLinksOfADamagedFileAreClearedNotFollowed)
{
    // An output index past the source's outputs, and a pair of nodes that feed each other.
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    builder.LinkInput(locomotion.blend, 1, locomotion.walk, 5);
    const auto [first, second] = AddNodesFeedingEachOther(builder, locomotion, "timeshift");
    CapturedRuntimeLog log;
    const LoadedGraph loaded(builder.Write(PointerWidth64));
    EXPECT_EQ(loaded.Graph().Node(LocomotionGraph::LargestUID)->GetInputLink(1), nullptr);
    EXPECT_TRUE(log.Contains("Unable to capture input 1"));
    // Emptied so that the cycle message below can only come from RefreshLinks, not from loading.
    log.Clear();
    stategraph::node* a = loaded.Graph().Node(builder.UIDOf(first));
    ASSERT_NE(a->GetInputLink(0), nullptr);
    // Loading leaves the mutual links in place: two steps along input 0 lead back to the start.
    // RefreshLinks therefore has to notice the cycle, or it would go round it without end.
    EXPECT_EQ(a->GetInputLink(0)->GetInputLink(0), a);
    a->RefreshLinks();
    EXPECT_TRUE(log.Contains("cycle of links"));
}

TEST(NodeLoadingTest, ATransitionThatCannotBeMadeIsRemovedWithAWarning)
{
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    // The walk node's first transition entry names a node token, which makes no transition.
    unsigned char* notATransition = builder.AddToken("parameters");
    // Appending puts this entry behind toRun, at index 1, which is the number the warning names.
    builder.AppendTokenToList(locomotion.walk, "nodeToken", "Transitions", notATransition);
    CapturedRuntimeLog log;
    LoadedGraph loaded(builder.Write(PointerWidth32));
    EXPECT_EQ(StateGraphMessages(log),
              std::vector<std::string>{"node::CaptureSiblingLinks: Transition 1 failed to initialize, removing\n"});
    stategraph::node* walk = loaded.Graph().Node(builder.UIDOf(locomotion.walk));
    ASSERT_EQ(walk->GetNumTransitions(), 1);
    EXPECT_EQ(walk->GetTransition(0)->UID(), builder.UIDOf(locomotion.toRun));
    // The token's own list shrinks from two entries to one along with the node's, and its
    // remaining entry leads to the same transition object.
    EXPECT_EQ(walk->NodePart().TransitionCount, 1);
    EXPECT_EQ(loaded.Context().FindByToken(walk->NodePart().Transitions[0].Object), walk->GetTransition(0));
}

TEST(NodeLoadingTest, AContainerThatListsItselfOrAnAncestorStopsThereAndSaysSo)
{
    // Otherwise the container would be made inside its own making without end.
    for (const bool listsItself : {true, false})
    {
        SCOPED_TRACE(listsItself ? "itself" : "its parent");
        StateGraphTokenBuilder builder;
        unsigned char* machine = builder.AddToken("state_machine");
        unsigned char* inner = builder.AddToken("blend_graph");
        builder.AddChild(machine, inner);
        // Closes the cycle, either inner to inner or inner to machine. The refused token is the
        // one met for the second time, which is why the expected UID and kind are the inner's in
        // the first case and the machine's in the second.
        builder.AddChild(inner, listsItself ? inner : machine);
        builder.SetRoot(machine);
        CapturedRuntimeLog log;
        const LoadedGraph loaded(builder.Write(PointerWidth64));
        const std::string uid = std::to_string(builder.UIDOf(listsItself ? inner : machine));
        const std::string kind = listsItself ? "blend_graph" : "state_machine";
        // (The bare machine's own warning about its old-style token follows.)
        const std::vector<std::string> messages = StateGraphMessages(log);
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(messages.begin(), messages.begin() + 2),
                  (std::vector<std::string>{"CreateFromToken: token of ContextUID_" + kind + " (UID " + uid + ") would contain itself\n",
                                            "container::container: Found an invalid child node, possibly obsolete class?\n"}));
        stategraph::container* made = loaded.Graph().Node(builder.UIDOf(inner))->AsContainer();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetChildCount(), 0);
    }
}

TEST(NodeLoadingTest, ATokenListedTwiceOrBuiltAgainGetsAFurtherObject)
{
    // No cycle: each listing makes an object of its own, as does a second build of a root in one context.
    StateGraphTokenBuilder builder;
    const LocomotionGraph locomotion(builder);
    unsigned char* first = builder.AddToken("blend_graph");
    unsigned char* second = builder.AddToken("blend_graph");
    unsigned char* shared = builder.AddToken("anim_source");
    builder.AddChild(locomotion.machine, first);
    builder.AddChild(locomotion.machine, second);
    builder.AddChild(first, shared);
    builder.AddChild(second, shared);
    CapturedRuntimeLog log;
    LoadedGraph loaded(builder.Write(PointerWidth64));
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    stategraph::container* madeFirst = loaded.Graph().Node(builder.UIDOf(first))->AsContainer();
    stategraph::container* madeSecond = loaded.Graph().Node(builder.UIDOf(second))->AsContainer();
    ASSERT_EQ(madeFirst->GetChildCount(), 1);
    ASSERT_EQ(madeSecond->GetChildCount(), 1);
    EXPECT_NE(madeFirst->GetChild(0), madeSecond->GetChild(0));
    EXPECT_EQ(madeFirst->GetChild(0)->TokenObject(), madeSecond->GetChild(0)->TokenObject());

    stategraph::node* walk = loaded.Graph().Node(builder.UIDOf(locomotion.walk));
    stategraph::tokenized* again = stategraph::CreateFromToken(&loaded.Context(), walk->TokenType(), walk->TokenObject());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, walk);
    EXPECT_EQ(again->UID(), walk->UID());
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    // The graph did not make this object, so the test has to destroy it, while the context it was
    // made in still exists.
    stategraph::Destroy(__FILE__, __LINE__, again);
}

TEST(NodeLoadingTest, AGraphNestedBeyondTheLimitStopsThereAndSaysSo)
{
    // Each container is made inside its parent's making: a file could nest them until the stack runs out.
    StateGraphTokenBuilder builder;
    unsigned char* machine = builder.AddToken("state_machine");
    unsigned char* parent = machine;
    // Four more than the limit, so the chain is too deep whether or not the machine counts as a
    // level. The loop follows the constant, while the expected text spells out 256.
    for (int depth = 0; depth < stategraph::MaximumTokenNesting + 4; ++depth)
    {
        unsigned char* nested = builder.AddToken("blend_graph");
        builder.AddChild(parent, nested);
        parent = nested;
    }
    builder.SetRoot(machine);
    CapturedRuntimeLog log;
    const LoadedGraph loaded(builder.Write(PointerWidth64));
    EXPECT_TRUE(log.Contains("lies deeper than 256 tokens"));
    EXPECT_FALSE(log.Contains("would contain itself"));
}
TEST(NodeLoadingTest, AGraphThatListsEachLevelTwiceStopsAtTheBuildsLimit)
{
    // Twenty levels, each listed twice by the one above: a million objects, were they all made.
    StateGraphTokenBuilder builder;
    unsigned char* machine = builder.AddToken("state_machine");
    unsigned char* parent = machine;
    for (int depth = 0; depth < 20; ++depth)
    {
        unsigned char* nested = builder.AddToken("blend_graph");
        builder.AddChild(parent, nested);
        // The second listing of the same token doubles each level, so level n would hold 2 to the
        // power n objects. The machine and levels 1 to 15 make 65535 together, and a full level 16
        // would go far past 65536. Twenty levels stay well below the nesting limit, so it is the
        // count that stops the build.
        builder.AddChild(parent, nested);
        parent = nested;
    }
    builder.SetRoot(machine);
    CapturedRuntimeLog log;
    const LoadedGraph loaded(builder.Write(PointerWidth64));
    EXPECT_TRUE(log.Contains("would make more than 65536 objects in one build"));
}
} // namespace
