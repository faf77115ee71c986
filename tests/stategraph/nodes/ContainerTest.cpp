#include "stategraph/nodes/Container.h"

#include "stategraph/character/CharacterInstance.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace modelfile;

using namespace stategraph;

namespace
{
using ContainerNode = OwnedGraphObject<container>;

// Root (blend graph; input "Speed", output "Pose", each with its inside twin)
//   Inputs (parameters: Speed, Weight)
//   Idle (input "Weight" from Inputs output 1; output "Pose", which delivers Root's output)
//   Upper (blend graph): Hand, Arm
//   LowerBody (blend graph): Legs (blend graph): Foot; Hand
//   Walk (input "Speed" from Root's inside output; a transition to Idle)
class ContainerTest : public testing::Test
{
protected:
    ContainerTest()
    {
        root = Graph("blend_graph", "Root");
        AddContainerInput(graph, root, ScalarEdge, "Speed");
        AddContainerOutput(graph, root, PoseEdge, "Pose");
        unsigned char* inputs = AddParametersToken(graph, {{"Speed"}, {"Weight"}});
        graph.SetName(inputs, "Inputs");
        graph.AddChild(root, inputs);
        idle = Child(root, "anim_source", "Idle");
        graph.AddInput(idle, ScalarEdge, "Weight");
        graph.LinkInput(idle, 0, inputs, 1);
        graph.AddOutput(idle, PoseEdge, "Pose");
        graph.LinkInput(root, 1, idle, 0);
        unsigned char* upper = Child(root, "blend_graph", "Upper");
        Child(upper, "anim_source", "Hand");
        Child(upper, "anim_source", "Arm");
        unsigned char* lower = Child(root, "blend_graph", "LowerBody");
        Child(Child(lower, "blend_graph", "Legs"), "anim_source", "Foot");
        Child(lower, "anim_source", "Hand");
        walk = Child(root, "anim_source", "Walk");
        graph.AddInput(walk, ScalarEdge, "Speed");
        graph.LinkInput(walk, 0, root, 0);
        graph.AddTransition("tr_onrequest", walk, idle);
    }

    unsigned char* Graph(const char* kind, const char* name)
    {
        unsigned char* token = graph.AddToken(kind);
        graph.SetName(token, name);
        return token;
    }
    unsigned char* Child(unsigned char* parent, const char* kind, const char* name)
    {
        unsigned char* token = Graph(kind, name);
        graph.AddChild(parent, token);
        return token;
    }

    ContainerNode Build()
    {
        graph.CharacterInfo();
        tokenized* made = CreateFromToken(&context, graph.TokenTypeOf(root), root);
        container* built = container::ViewOf(made);
        if (built != nullptr)
        {
            // As the root's parent would: its own links (the inside inputs), then its children's.
            built->CaptureSiblingLinks();
            built->CaptureChildLinks();
            for (std::int32_t c = 0; c < built->GetChildCount(); ++c)
                if (container* inner = built->GetChild(c)->AsContainer())
                    inner->CaptureChildLinks();
        }
        return ContainerNode(built);
    }

    StateGraphTokenBuilder graph;
    token_context context{0};
    unsigned char* root = nullptr;
    unsigned char* idle = nullptr;
    unsigned char* walk = nullptr;
};

struct ContainerPathCase
{
    const char* path;
    const char* foundIn; // the name of the container that holds the node found, null for none
    const char* found;
};
} // namespace

TEST_F(ContainerTest, BuildsItsChildrenInOrderAndFindsThemByName)
{
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetChildCount(), 5);
    EXPECT_STREQ(built->GetChild(1)->GetName(), "Idle");
    EXPECT_EQ(built->GetChild(5), nullptr);
    EXPECT_EQ(built->GetChild(-1), nullptr);
    EXPECT_EQ(built->IndexOfChildNamed("upper"), 2);
    EXPECT_EQ(built->IndexOfChildNamed("Upp"), -1);
    EXPECT_EQ(built->IndexOfChildNamed(nullptr), -1);
    EXPECT_EQ(built->ChildByName("WALK"), built->GetChild(4));
    EXPECT_EQ(built->IndexOfChild(built->GetChild(3)), 3);
    EXPECT_EQ(built->GetChild(3)->GetParent(), built.get());
    EXPECT_EQ(built->GetChild(1)->GetInputLink(0), built->GetChild(0));
    EXPECT_EQ(container::ViewOf(built->GetChild(2)), built->GetChild(2)) << "a container is its own view";
    EXPECT_EQ(container::ViewOf(built->GetChild(1)), nullptr) << "a plain node holds no children";
    EXPECT_EQ(container::ViewOf(nullptr), nullptr);
}

TEST_F(ContainerTest, FindsNodesByPath)
{
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    const ContainerPathCase cases[] = {
        {"Idle", "Root", "Idle"},          {"Upper|Hand", "Upper", "Hand"},  {"lower|LEGS|foot", "Legs", "Foot"},
        {"LowerBody|*|Foot", "Legs", "Foot"}, {"*|Hand", "Upper", "Hand"},   {"*|Foot", nullptr, nullptr},
        {"Idle|Pose", nullptr, nullptr},   {"Upper|*", nullptr, nullptr},
    };
    for (const ContainerPathCase& example : cases)
    {
        node* found = built->FindChildRecursively(example.path);
        if (example.found == nullptr)
        {
            EXPECT_EQ(found, nullptr) << example.path;
            continue;
        }
        ASSERT_NE(found, nullptr) << example.path;
        EXPECT_STREQ(found->GetName(), example.found);
        EXPECT_STREQ(found->GetParentNode()->GetName(), example.foundIn) << example.path;
    }
    CapturedRuntimeLog log;
    EXPECT_EQ(built->FindChildRecursively("|Upper|Hand"), nullptr);
    EXPECT_EQ(built->FindChildRecursively("Up*|Hand"), nullptr);
    EXPECT_EQ(built->FindChildRecursively("LowerBody||Foot"), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Invalid path in stategraph::container::FindChildRecursively: '|Upper|Hand'\n",
                                  "Invalid path in stategraph::container::FindChildRecursively: 'Up*|Hand'\n",
                                  "Invalid path in stategraph::container::FindChildRecursively: '|Foot'\n",
                              }));
}

// A token no child node can be made for (here: a conditional's) leaves the children with a warning; the
// file keeps its list.
TEST_F(ContainerTest, DropsChildrenThatCannotBeBuilt)
{
    graph.AppendTokenToList(root, "containerToken", "ChildTokens", graph.AddToken("event_triggered"));
    CapturedRuntimeLog log;
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetChildCount(), 5);
    EXPECT_TRUE(log.Contains("container::container: Found an invalid child node, possibly obsolete class?\n"));
    const auto* filePart = reinterpret_cast<const container_token*>(graph.Part(root, "containerToken"));
    EXPECT_EQ(filePart->ChildTokenCount, 6);
}

// Every input and output of a container has an inside twin: renaming or removing the outside edge does the
// same to the twin, and links of children to later twins move down with them.
TEST_F(ContainerTest, KeepsTheInsideTwinsOfItsEdges)
{
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    const std::int32_t lean = built->AppendInputEdge(ScalarEdge, "Lean");
    std::int32_t inside = -1;
    ASSERT_TRUE(built->GetInputForwardEdge(lean, &inside));
    EXPECT_FALSE(built->IsOutputExternal(inside));
    EXPECT_STREQ(built->GetOutputName(inside), "Lean");
    node* walker = built->ChildByName("Walk");
    const std::int32_t leanInput = walker->AppendInputEdge(ScalarEdge, "Lean");
    walker->SetInput(leanInput, built.get(), inside);

    ASSERT_TRUE(built->SetInputEdgeName(lean, "Tilt"));
    EXPECT_STREQ(built->GetOutputName(inside), "Tilt");

    // Removing "Speed" takes its inside output (index 1) along: Walk's link to it is cleared and its link
    // to the later "Tilt" twin moves down by one.
    ASSERT_TRUE(built->DeleteInputEdge(0));
    std::int32_t linked = -1;
    EXPECT_EQ(walker->GetInputLink(0), nullptr);
    EXPECT_EQ(walker->GetInputLink(leanInput, &linked), built.get());
    EXPECT_EQ(linked, inside - 1);
    EXPECT_STREQ(built->GetOutputName(linked), "Tilt");

    const std::int32_t output = built->AppendOutputEdge(EventEdge, "Signals");
    ASSERT_TRUE(built->GetOutputForwardEdge(output, &inside));
    EXPECT_FALSE(built->IsInputExternal(inside));
    EXPECT_EQ(built->GetInputType(inside), EventEdge);
    node* source = nullptr;
    std::int32_t sourceOutput = -1;
    EXPECT_TRUE(built->ResolveOutputFromInside(0, &source, &sourceOutput));
    EXPECT_EQ(source, built->ChildByName("Idle"));
    EXPECT_FALSE(built->ResolveOutputFromInside(output, &source, &sourceOutput));
}

TEST_F(ContainerTest, RemovingAChildOutputRenumbersTheLinksToItsLaterOutputs)
{
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    node* inputs = built->ChildByName("Inputs");
    node* walker = built->ChildByName("Walk");
    const std::int32_t weight = walker->AppendInputEdge(ScalarEdge, "Weight");
    walker->SetInput(weight, inputs, 1);
    ASSERT_TRUE(inputs->DeleteOutputEdge(0));
    std::int32_t linked = -1;
    EXPECT_EQ(walker->GetInputLink(weight, &linked), inputs);
    EXPECT_EQ(linked, 0);
    ASSERT_TRUE(inputs->DeleteOutputEdge(0));
    EXPECT_EQ(walker->GetInputLink(weight), nullptr);
    EXPECT_EQ(built->ChildByName("Idle")->GetInputLink(0), nullptr);
}

// Removing a child clears the links to it and the transitions to and from it; it is not destroyed. Adding
// takes the container's own copy first, also when the node then cannot join. The copies that the edits
// make are freed with the graph.
TEST_F(ContainerTest, AddsMovesAndRemovesChildren)
{
    token_context::Default(); // made once for the process, on first use
    RecordingAllocationHooks allocations;
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    ASSERT_FALSE(built->TokenCopied());
    EXPECT_EQ(built->AddChild(nullptr), -1);
    EXPECT_TRUE(built->TokenCopied());
    EXPECT_EQ(built->GetChildCount(), 5);
    node* walker = built->ChildByName("Walk");
    ASSERT_EQ(walker->GetNumTransitions(), 1);
    node* idleNode = built->ChildByName("Idle");
    ASSERT_TRUE(built->RemoveChild(built->IndexOfChild(idleNode)));
    EXPECT_EQ(built->GetChildCount(), 4);
    EXPECT_EQ(built->IndexOfChild(idleNode), -1);
    EXPECT_EQ(idleNode->GetParent(), nullptr);
    EXPECT_EQ(idleNode->NodePart().ParentToken.Object, nullptr);
    EXPECT_EQ(walker->GetNumTransitions(), 0);
    node* source = nullptr;
    std::int32_t sourceOutput = -1;
    EXPECT_FALSE(built->ResolveOutputFromInside(0, &source, &sourceOutput));

    EXPECT_EQ(built->AddChild(idleNode), 4);
    EXPECT_EQ(built->AddChild(idleNode), 4);
    EXPECT_EQ(idleNode->GetParent(), built.get());
    EXPECT_EQ(idleNode->NodePart().ParentToken.Object, root);
    ASSERT_TRUE(built->MoveChildToFront(idleNode));
    EXPECT_EQ(built->GetChild(0), idleNode);
    EXPECT_STREQ(built->GetChild(1)->GetName(), "Inputs");
    EXPECT_FALSE(built->MoveChildToFront(nullptr));
    const auto* filePart = reinterpret_cast<const container_token*>(graph.Part(root, "containerToken"));
    EXPECT_EQ(filePart->ChildTokenCount, 5);
    EXPECT_EQ(filePart->ChildTokens[1].Object, idle);
    built.reset();
    EXPECT_EQ(allocations.LiveBlocks(), 0);
}

// Binding reaches every node below the container; a container without children binds and advances too.
TEST_F(ContainerTest, ForwardsBindingToEveryChild)
{
    ContainerNode built = Build();
    ASSERT_NE(built, nullptr);
    character_instance character{};
    character_instance* instance = &character;
    EXPECT_TRUE(built->BindCharacter(instance));
    EXPECT_EQ(built->FindChildRecursively("LowerBody|Legs|Foot")->GetInstance(), instance);
    built->AdvanceTime(1.0f, 0.5f);
    built->UnbindCharacter();
    EXPECT_EQ(built->FindChildRecursively("LowerBody|Legs|Foot")->GetInstance(), nullptr);
    EXPECT_EQ(built->GetInstance(), nullptr);
    EXPECT_FALSE(built->BindCharacter(nullptr));

    container* empty = built->FindChildRecursively("Upper")->AsContainer();
    while (empty->GetChildCount() > 0)
    {
        node* removed = empty->GetChild(0);
        empty->RemoveChild(0);
        Destroy(__FILE__, __LINE__, removed);
    }
    EXPECT_TRUE(empty->BindCharacter(instance));
    empty->AdvanceTime(2.0f, 1.0f);
}
