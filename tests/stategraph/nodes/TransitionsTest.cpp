/*
 * Checks how transitions decide to fire, fade between two nodes, align clocks and keep their links
 * when the graph is edited. Some transitions are made fresh, with their token part filled in
 * memory; others are loaded from built tokens, which is needed where containers or file data take
 * part. Links are captured after the part is filled and before the transition is used. FadeInput
 * nodes stand at the ends of a fade, answer with values set by the test and record what they were
 * asked. Tests that edit a loaded transition also check that the data it came from keeps its
 * values.
 */
#include "stategraph/nodes/LinkedTransition.h"
#include "stategraph/nodes/TransitionOnSubloop.h"

#include "animation/pose/PosePool.h"
#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/runtime/StateGraphRandom.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/PairFromDefaultHeap.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/ConditionalFixtures.h"
#include "tests/stategraph/nodes/FadeInput.h"
#include "tests/support/NoRoomScope.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace modelfile;

using namespace stategraph;

namespace
{
// Pairs an object's type with its object pointer, the form in which token parts refer to other
// objects. Null gives an empty reference, which is how the link test makes a missing end.
variant_reference ReferenceOf(const tokenized* object)
{
    return object != nullptr ? variant_reference{object->TokenType(), object->TokenObject()} : variant_reference{};
}

// A fresh transition of the kind from start to end (linked), with its conditionals.
OwnedGraphObject<linked_transition> MakeTransition(const char* kind, node* start, node* end, float duration,
                                                   const std::vector<conditional*>& conditionals = {},
                                                   bool all = false)
{
    tokenized* made = FindCreateNew(kind)();
    // The part is looked up by name in the new object and written in place, so the values are
    // there when the links are captured.
    auto* part = static_cast<transition_token*>(made->FindTokenPart("transitionToken"));
    part->StartNode = ReferenceOf(start);
    part->EndNode = ReferenceOf(end);
    part->Duration = duration;
    part->AndConditions = all ? 1 : 0;
    if (!conditionals.empty())
    {
        part->Conditionals = static_cast<variant_reference*>(
            Allocate(__FILE__, __LINE__, sizeof(variant_reference) * conditionals.size()));
        for (std::size_t i = 0; i < conditionals.size(); ++i)
            part->Conditionals[i] = ReferenceOf(conditionals[i]);
        part->ConditionalCount = static_cast<std::int32_t>(conditionals.size());
    }
    OwnedGraphObject<linked_transition> transition(static_cast<linked_transition*>(made->AsTransition()));
    // Capturing has to come after the references are filled in. Its result is dropped here, so a
    // test that expects failure calls CaptureLinks again and checks that.
    transition->CaptureLinks();
    return transition;
}

// Finds the transition part by name. A test that compares it with an edited part takes this
// reference before the first edit.
const transition_token& FilePart(const tokenized& transition)
{
    return *static_cast<const transition_token*>(transition.FindTokenPart("transitionToken"));
}

// Restores the StateGraph random numbers after a test that draws them.
class RandomStateGuard
{
public:
    // The state is saved on construction and put back by the destructor, so it is also restored
    // when a failed ASSERT leaves the test early.
    RandomStateGuard() : m_saved(GetRandomState()) {}
    ~RandomStateGuard() { SetRandomState(m_saved); }
    RandomStateGuard(const RandomStateGuard&) = delete;
    RandomStateGuard& operator=(const RandomStateGuard&) = delete;

private:
    kiss_state m_saved;
};
} // namespace

TEST(TransitionKindTest, EachKindFiresInItsPassAndMode)
{
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<FadeInput> run = MakeFadeInput("Run");
    OwnedGraphObject<FadeInput> gauge = MakeFadeInput("Gauge");
    // Both conditionals read the same gauge: equal to 0 holds and greater than 0 fails, so a row
    // can mix a met and an unmet one without changing the node.
    OwnedGraphObject<scalar_compare> holds = MakeCompare({{gauge.get(), 2, CompareEqual, 0.0f}}, false);
    OwnedGraphObject<scalar_compare> fails = MakeCompare({{gauge.get(), 2, CompareGreater, 0.0f}}, false);
    enum Conditions { None, Holding, Failing, HoldingAndFailing };
    struct Row
    {
        const char* kind;
        std::int32_t code;
        Conditions conditions;
        bool all;
        bool looped;
        // Fires in pass 0 automatic, pass 1 automatic, pass 0 on request.
        bool firesPass0, firesPass1, firesOnRequest;
    };
    // An empty list of conditionals counts as met, except for tr_onconditional, which needs at
    // least one. With a holding and a failing one, the all flag decides: any is enough without it,
    // and the failing one blocks with it.
    const Row rows[] = {
        {"tr_onrequest", 0, None, false, true, false, false, true},
        {"tr_onrequest", 0, Failing, false, false, false, false, false},
        {"tr_onrequest", 0, HoldingAndFailing, false, false, false, false, true},
        {"tr_onrequest", 0, HoldingAndFailing, true, false, false, false, false},
        {"tr_onconditional", 4, None, false, true, false, false, false},
        {"tr_onconditional", 4, Holding, false, false, true, true, true},
        {"tr_onconditional", 4, Failing, false, false, false, false, false},
        {"tr_onloop", 1, None, false, true, true, false, false},
        {"tr_onloop", 1, Failing, false, false, false, false, false},
        {"tr_lastresort", 3, None, false, true, false, true, false},
        {"tr_lastresort", 3, None, false, false, false, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.kind) + " conditions " + std::to_string(row.conditions));
        std::vector<conditional*> tests;
        if (row.conditions == Holding || row.conditions == HoldingAndFailing)
            tests.push_back(holds.get());
        if (row.conditions == Failing || row.conditions == HoldingAndFailing)
            tests.push_back(fails.get());
        // The loop flag belongs to the start node. Both tr_onloop and tr_lastresort need it, the
        // first firing in pass 0 and the second in pass 1, and neither fires on request.
        walk->looped = row.looped;
        OwnedGraphObject<linked_transition> move = MakeTransition(row.kind, walk.get(), run.get(), 0.25f, tests, row.all);
        EXPECT_EQ(move->GetTransitionKind(), row.code);
        EXPECT_STREQ(move->GetTypeName(), row.kind);
        // The first argument is the pass and the second the mode, with 1 for automatic and 0 for a
        // request.
        EXPECT_EQ(move->ShouldTrigger(0, 1, 1.0f, 0.1f), row.firesPass0);
        EXPECT_EQ(move->ShouldTrigger(1, 1, 1.0f, 0.1f), row.firesPass1);
        EXPECT_EQ(move->ShouldTrigger(0, 0, 1.0f, 0.0f), row.firesOnRequest);
    }
}

// A transition from a file is made under its kind's source name and copies its kind part there on the
// first edit; what every kind shares (the transition part with its syncs, a new name) goes under the
// common source name.
TEST(TransitionKindTest, EachKindIsMadeAndCopiedUnderItsOwnSourceName)
{
    const char* const kinds[][2] = {
        {"tr_onrequest", "stategraph_transition_onrequest"}, {"tr_onloop", "stategraph_transition_onloop"},
        {"tr_onsubloop", "stategraph_transition_onsubloop"}, {"tr_lastresort", "stategraph_transition_lastresort"},
        {"tr_onconditional", "stategraph_transition_onconditional"},
    };
    for (const auto& [kind, source] : kinds)
    {
        StateGraphTokenBuilder graph;
        unsigned char* walk = graph.AddToken("anim_source");
        unsigned char* run = graph.AddToken("anim_source");
        unsigned char* move = AddTransitionToken(graph, kind, walk, run);
        SetTransitionSyncs(graph, move, {{walk, run, 0, 0, "FootDown"}});
        graph.CharacterInfo();
        token_context context{0};
        // The hooks are in place before the transition is made, so its own allocation is counted,
        // and they outlive it because locals are destroyed in reverse order.
        RecordingAllocationHooks allocations;
        OwnedGraphObject<tokenized> loaded(CreateFromToken(&context, graph.TokenTypeOf(move), move));
        ASSERT_TRUE(loaded) << kind;
        EXPECT_EQ(allocations.RequestsNamed(source), 1) << kind << ": the transition itself";
        // Renaming is the first edit: it makes the transition copy its parts, which adds one
        // request under the kind's own name.
        ASSERT_TRUE(loaded->SetName("Go"));
        EXPECT_EQ(allocations.RequestsNamed(source), 2) << kind << ": and its kind part";
        EXPECT_EQ(allocations.RequestsNamed("stategraph_transition"), 4)
            << kind << ": the transition part, its sync list and the sync's event name, the new name";
    }
}

// Nodes and transitions find their kind parts by names fixed when the program is compiled: with the
// runtime's pair the only memory there is, both are still made whole from their tokens.
TEST(TransitionKindTest, NodesAndTransitionsAreMadeWithNoMemoryBesideTheRuntimesPair)
{
    StateGraphTokenBuilder graph;
    unsigned char* walk = graph.AddToken("anim_source");
    unsigned char* mixer = graph.AddToken("event_mixer");
    unsigned char* move = AddTransitionToken(graph, "tr_lastresort", walk, mixer);
    graph.CharacterInfo();
    token_context context{0};
    // The tokens are finished before these two scopes open, so only the making of the objects runs
    // under them. The objects are declared later and so are destroyed while both scopes still
    // hold.
    const PairFromDefaultHeap runtimeMemory;
    const NoRoomScope noRoom;
    OwnedGraphObject<tokenized> node(CreateFromToken(&context, graph.TokenTypeOf(mixer), mixer));
    OwnedGraphObject<tokenized> transition(CreateFromToken(&context, graph.TokenTypeOf(move), move));
    ASSERT_TRUE(node && transition);
}

// A probability of 1 or 0 is decided without drawing a number; only values between them use up the
// random sequence.
TEST(TransitionKindTest, LoopProbabilityDrawsTheStateGraphRandomNumbers)
{
    RandomStateGuard guard;
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<FadeInput> run = MakeFadeInput("Run");
    walk->looped = true;
    OwnedGraphObject<linked_transition> move = MakeTransition("tr_onloop", walk.get(), run.get(), 0.25f);
    // The part of a fresh transition can be changed in place, and the next ShouldTrigger reads the
    // new value.
    auto* part = static_cast<probability_part*>(move->FindTokenPart("tr_onloopToken"));
    EXPECT_EQ(part->Probability, 1.0f);

    const kiss_state before = GetRandomState();
    EXPECT_TRUE(move->ShouldTrigger(0, 1, 1.0f, 0.1f));
    part->Probability = 0.0f;
    EXPECT_FALSE(move->ShouldTrigger(0, 1, 1.0f, 0.1f));
    // The next number is drawn after both calls, then again from the state saved before them. They
    // are equal only if the calls left the sequence where it was.
    const std::uint32_t next = NextKiss();
    SetRandomState(before);
    EXPECT_EQ(NextKiss(), next);

    part->Probability = 0.5f;
    constexpr int Loops = 1000;
    int fired = 0;
    for (int i = 0; i < Loops; ++i)
        fired += move->ShouldTrigger(0, 1, 1.0f, 0.1f) ? 1 : 0;
    // The bounds are 400 and 600 around an expected 500. The standard deviation is about 16, so a
    // fair draw practically does not fall outside them, whatever state the test starts from.
    EXPECT_GT(fired, Loops * 2 / 5);
    EXPECT_LT(fired, Loops * 3 / 5);
}

// The subnode must loop inside the start node as the container sees it; a missing subnode fails the links.
TEST(TransitionKindTest, SubloopAsksTheStartContainerAboutItsChild)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    unsigned char* inner = graph.AddToken("blend_graph");
    unsigned char* step = graph.AddToken("anim_source");
    // This node is not added to any container, so a transition that watches it cannot resolve its
    // link.
    unsigned char* stray = graph.AddToken("anim_source");
    unsigned char* rest = graph.AddToken("anim_source");
    AddContainerOutput(graph, machine, PoseEdge, "Pose Output");
    graph.AddChild(machine, inner);
    graph.AddChild(machine, rest);
    SetStateMachineOutputMaps(graph, machine, {{-1, -1}});
    graph.AddChild(inner, step);
    graph.AddOutput(step, PoseEdge, "Pose");
    graph.SetRoot(machine);
    unsigned char* watched = AddTransitionToken(graph, "tr_onsubloop", inner, rest);
    SetTransitionSubnode(graph, watched, step, 0);
    // This transition has no subnode at all. That is allowed: it stays in the list but does not
    // fire.
    AddTransitionToken(graph, "tr_onsubloop", inner, rest);
    unsigned char* lost = AddTransitionToken(graph, "tr_onsubloop", inner, rest);
    SetTransitionSubnode(graph, lost, stray, 0);
    CapturedRuntimeLog log;
    LoadedGraph loaded(graph.Write(PointerWidth32));

    node* holder = loaded.Graph().Node(graph.UIDOf(inner));
    ASSERT_NE(holder, nullptr);
    // Of the three transitions only the last is dropped, and the index 2 in the message counts
    // from 0.
    ASSERT_EQ(holder->GetNumTransitions(), 2);
    const std::vector<std::string> messages = StateGraphMessages(log);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "node::CaptureSiblingLinks: Transition 2 failed to initialize, removing\n");
    auto* subloop = static_cast<tr_onsubloop*>(holder->GetTransition(0));
    EXPECT_EQ(subloop->Subnode(), loaded.Graph().Node(graph.UIDOf(step)));
    // Nothing has run inside the blend graph, so its child has not looped; without a subnode it never fires.
    EXPECT_FALSE(subloop->ShouldTrigger(0, 1, 1.0f, 0.1f));
    EXPECT_FALSE(holder->GetTransition(1)->ShouldTrigger(0, 1, 1.0f, 0.1f));

    // Losing the watched output sets the live index to -1 but keeps the subnode itself; the part
    // from the file still says 0.
    subloop->NodeOutputRemoved(subloop->Subnode(), 0);
    EXPECT_EQ(subloop->SubnodeOutput(), -1);
    EXPECT_EQ(static_cast<const tr_onsubloop_part*>(subloop->FindTokenPart("tr_onsubloopToken"))->SubnodeOutput, 0);
    // Forgetting the node clears the pointer, so the transition does not keep the address of a
    // node that has left.
    subloop->ForgetNode(subloop->Subnode());
    EXPECT_EQ(subloop->Subnode(), nullptr);
}

// A transition between the states of a machine watches a node inside one of them: removing that node's
// output, or the node, from its container reaches the transition.
TEST(TransitionKindTest, ASubnodeRemovedFromItsStateIsForgottenByTheMachinesTransition)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    unsigned char* inner = graph.AddToken("blend_graph");
    unsigned char* step = graph.AddToken("anim_source");
    unsigned char* rest = graph.AddToken("anim_source");
    graph.AddChild(machine, inner);
    graph.AddChild(machine, rest);
    graph.AddChild(inner, step);
    graph.AddOutput(step, PoseEdge, "Pose");
    graph.AddOutput(step, EventEdge, "Steps");
    graph.AddOutput(step, EventEdge, "Loops");
    graph.SetRoot(machine);
    // The transition watches output 2, the last of three, so deleting an earlier output has to
    // move its index.
    SetTransitionSubnode(graph, AddTransitionToken(graph, "tr_onsubloop", inner, rest), step, 2);
    LoadedGraph loaded(graph.Write(PointerWidth32));
    node* state = loaded.Graph().Node(graph.UIDOf(inner));
    node* watched = loaded.Graph().Node(graph.UIDOf(step));
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->GetNumTransitions(), 1);
    auto* subloop = static_cast<tr_onsubloop*>(state->GetTransition(0));
    ASSERT_EQ(subloop->Subnode(), watched);

    // Output 1 goes, so the watched output moves from 2 to 1 and still means the same edge.
    ASSERT_TRUE(watched->DeleteOutputEdge(1));
    EXPECT_EQ(subloop->SubnodeOutput(), 1);
    container* holder = state->AsContainer();
    // Here the child itself leaves the inner container. The transition belongs to the state around
    // it, one level up, and both its pointer and its output index are cleared.
    ASSERT_TRUE(holder->RemoveChild(holder->IndexOfChild(watched)));
    EXPECT_EQ(subloop->Subnode(), nullptr);
    EXPECT_EQ(subloop->SubnodeOutput(), -1);
    // The removed node still exists and goes back into its container, so the graph is whole again
    // before it is torn down.
    ASSERT_TRUE(holder->AddChild(watched) >= 0);
}

// The weight runs from 0 at the start to 1 after Duration; poses, scalars and root motion mix by it and
// events switch to the end node only past the middle.
TEST(TransitionFadeTest, CrossFadesTheStartNodesOutputsIntoTheEndNode)
{
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<FadeInput> run = MakeFadeInput("Run");
    walk->scalar = 2.0f;
    run->scalar = 6.0f;
    walk->motion = 1.0f;
    run->motion = 3.0f;
    // This address serves only to be compared; there is no pose behind it. The samples below must
    // therefore return it untouched, which holds at weight 0, at weight 1 and when one side has no
    // pose.
    auto* walkPose = reinterpret_cast<gr2_local_pose*>(&walk->scalar);
    walk->pose = walkPose;
    OwnedGraphObject<linked_transition> move = MakeTransition("tr_onrequest", walk.get(), run.get(), 0.5f);
    EXPECT_FALSE(move->IsFading());
    // Outside a fade the remaining time is -1, so 0 is not mistaken for idle.
    EXPECT_EQ(move->RemainingTime(), -1.0f);

    // Starting the fade restarts the end node's clock at that time and leaves the weight at 0, so
    // the first sample is still purely the start node's.
    move->StartFade(4.0f);
    EXPECT_TRUE(move->IsFading());
    EXPECT_EQ(run->restartTime, 4.0f);
    EXPECT_EQ(move->Weight(), 0.0f);
    EXPECT_EQ(move->SamplePose(4.0f, 0.0f, nullptr), walkPose);
    EXPECT_EQ(move->ScalarAt(1, 4.0f), 2.0f);

    // 0.25 of a duration of 0.5 gives weight 0.5: the scalar is 2 + 0.5 * (6 - 2) = 4, and the
    // translation lies midway between 1 and 3.
    move->AdvanceFade(0.25f);
    EXPECT_EQ(move->Weight(), 0.5f);
    EXPECT_EQ(move->ScalarAt(1, 4.25f), 4.0f);
    float translation[3] = {};
    float rotation[3] = {};
    ASSERT_TRUE(move->RootMotionOver(4.25f, 0.1f, translation, rotation, false));
    EXPECT_EQ(translation[2], 2.0f);
    EXPECT_EQ(rotation[0], -2.0f);
    // Without an end pose the start pose stands alone.
    EXPECT_EQ(move->SamplePose(4.25f, 0.0f, nullptr), walkPose);
    event events[2] = {};
    std::int32_t count = 0;
    // At exactly 0.5 the events still come from the start node. The next advance brings the weight
    // to 0.26 / 0.5 = 0.52, and they switch.
    ASSERT_TRUE(move->SampleEventOutput(2, 4.25f, 0.1f, events, 2, &count));
    EXPECT_STREQ(events[0].Text, "Walk");
    move->AdvanceFade(0.01f);
    ASSERT_TRUE(move->SampleEventOutput(2, 4.26f, 0.01f, events, 2, &count));
    EXPECT_STREQ(events[0].Text, "Run");

    // The advances now add up to the full duration: the fade ends by itself, and the transition
    // goes on answering with the end node's values.
    move->AdvanceFade(0.24f);
    EXPECT_FALSE(move->IsFading());
    EXPECT_EQ(move->Weight(), 1.0f);
    EXPECT_EQ(move->ScalarAt(1, 4.5f), 6.0f);
    move->StopFade();
    EXPECT_EQ(move->RemainingTime(), -1.0f);

    // No duration: the end node from the first sample on.
    run->pose = walkPose;
    walk->pose = nullptr;
    // A duration of 0 cannot be divided by, so the weight has to be 1 as soon as the fade starts.
    // The start node has no pose now, which shows that the sample comes from the end node.
    OwnedGraphObject<linked_transition> snap = MakeTransition("tr_onrequest", walk.get(), run.get(), 0.0f);
    snap->StartFade(1.0f);
    EXPECT_EQ(snap->Weight(), 1.0f);
    EXPECT_EQ(snap->SamplePose(1.0f, 0.0f, nullptr), walkPose);
}

// Halfway through a fade the start pose is blended toward the end pose bone by bone; orientations that
// cancel out (zero ones, as damaged data may bring) give the identity, never a zero quaternion.
TEST(TransitionFadeTest, BlendsTheStartPoseTowardTheEndPose)
{
    // The pool is declared before the nodes that hold its poses, so it is destroyed after them.
    std::unique_ptr<gr2_pose_cache, void (*)(gr2_pose_cache*)> cache(anim::MakePosePool(), anim::DestroyPosePool);
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<FadeInput> run = MakeFadeInput("Run");
    walk->pose = anim::TakePooledPose(cache.get(), 2);
    run->pose = anim::TakePooledPose(cache.get(), 2);
    // Bone 0 carries only a position, 0 in one pose and 2 in the other, and bone 1 only an
    // orientation. Clearing the last component of the identity leaves all four at zero, a
    // quaternion with no length.
    for (FadeInput* input : {walk.get(), run.get()})
    {
        gr2_transform& moved = input->pose->Transforms[0].Transform;
        moved = IdentityTransform;
        moved.Flags = HasPosition;
        moved.Position[0] = input == walk.get() ? 0.0f : 2.0f;
        gr2_transform& turned = input->pose->Transforms[1].Transform;
        turned = IdentityTransform;
        turned.Flags = HasOrientation;
        turned.Orientation[3] = 0.0f;
    }
    OwnedGraphObject<linked_transition> move = MakeTransition("tr_onrequest", walk.get(), run.get(), 0.5f);
    move->StartFade(0.0f);
    move->AdvanceFade(0.25f);

    gr2_local_pose* blended = move->SamplePose(0.25f, 0.0f, cache.get());
    // The blend is written into the start pose, which is also the result. Position 0 mixed halfway
    // with 2 gives 1.
    ASSERT_EQ(blended, walk->pose);
    EXPECT_EQ(blended->Transforms[0].Transform.Position[0], 1.0f);
    const float* orientation = blended->Transforms[1].Transform.Orientation;
    // Two zero quaternions blend to zero, and dividing by that length would give values that are
    // not numbers, so the identity takes their place.
    EXPECT_EQ(std::vector<float>(orientation, orientation + 4), (std::vector<float>{0, 0, 0, 1}));
    anim::ReturnPooledPose(cache.get(), blended);
}

// Syncs align the synced node's clock at the middle of the fade, by a named event's times or by cycles;
// removed outputs renumber the sync edges and removed nodes clear their side.
TEST(TransitionSyncTest, AlignsClocksAtTheMiddleOfTheFadeAndFollowsEdits)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    unsigned char* walk = graph.AddToken("blend_graph");
    unsigned char* run = graph.AddToken("blend_graph");
    unsigned char* other = graph.AddToken("anim_source");
    for (unsigned char* child : {walk, run, other})
        graph.AddChild(machine, child);
    for (int i = 0; i < 4; ++i)
        graph.AddOutput(other, EventEdge, "Events " + std::to_string(i));
    graph.SetRoot(machine);
    unsigned char* move = AddTransitionToken(graph, "tr_onrequest", walk, run);
    SetTransitionDuration(graph, move, 0.5f);
    // The fields are reference node, synced node, the event edge on each, and the event name. The
    // edited node is the reference in the first three syncs and the synced node in the last, so
    // both sides get tested.
    SetTransitionSyncs(graph, move,
                       {{other, run, 1, 3, "FootDown"}, {other, run, 2, 3, "FootUp"}, {other, run, 3, 0, "Heel"},
                        {run, other, 0, 2, ""}});
    LoadedGraph loaded(graph.Write(PointerWidth32));
    node* start = loaded.Graph().Node(graph.UIDOf(walk));
    node* stray = loaded.Graph().Node(graph.UIDOf(other));
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->GetNumTransitions(), 1);
    auto* fade = static_cast<linked_transition*>(start->GetTransition(0));
    // Bound before any edit, so this reference keeps showing the part as it was loaded.
    const transition_token& file = FilePart(*fade);

    stray->DeleteOutputEdge(2);
    const transition_token& edited = fade->TransitionPart();
    // The first edit gives the transition its own copy of the part. Later edits change that same
    // copy, so the reference stays valid to the end of the test.
    EXPECT_NE(&edited, &file);
    struct Expected
    {
        std::int16_t referenceEdge, syncedEdge;
        const char* name;
    };
    // Only edges on the edited node change: with output 2 gone, 1 stays, 2 becomes -1 and loses
    // its event name, and 3 becomes 2. The 3s on the synced side belong to another node and stay.
    const Expected renumbered[] = {{1, 3, "FootDown"}, {-1, 3, nullptr}, {2, 0, "Heel"}, {0, -1, nullptr}};
    for (std::int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(edited.Syncs[i].ReferenceEventEdge, renumbered[i].referenceEdge);
        EXPECT_EQ(edited.Syncs[i].SyncedEventEdge, renumbered[i].syncedEdge);
        if (renumbered[i].name == nullptr)
            EXPECT_EQ(edited.Syncs[i].EventName, nullptr);
        else
            EXPECT_STREQ(edited.Syncs[i].EventName, renumbered[i].name);
    }
    EXPECT_EQ(file.Syncs[1].ReferenceEventEdge, 2);
    EXPECT_STREQ(file.Syncs[1].EventName, "FootUp");

    container* holder = loaded.Graph().Made().front()->AsContainer();
    // Removing the node clears only the side that named it: the first sync loses its reference
    // node, edge and event name, while the last keeps its reference and loses its synced node.
    ASSERT_TRUE(holder->RemoveChild(holder->IndexOfChild(stray)));
    EXPECT_EQ(edited.Syncs[0].ReferenceNode.Object, nullptr);
    EXPECT_EQ(edited.Syncs[0].ReferenceEventEdge, -1);
    EXPECT_EQ(edited.Syncs[0].EventName, nullptr);
    EXPECT_NE(edited.Syncs[3].ReferenceNode.Object, nullptr);
    EXPECT_EQ(edited.Syncs[3].SyncedNode.Object, nullptr);
    // The removed child is put back before the loaded graph is torn down.
    ASSERT_TRUE(holder->AddChild(stray) >= 0);
}

TEST(TransitionSyncTest, AlignsByEventTimesOrCyclesAtTheMiddleOfTheFade)
{
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<FadeInput> run = MakeFadeInput("Run");
    OwnedGraphObject<linked_transition> move = MakeTransition("tr_onrequest", walk.get(), run.get(), 0.5f);
    // The constness is cast away because this part belongs to a fresh transition, which may be
    // changed in place.
    auto* part = const_cast<transition_token*>(&FilePart(*move));
    auto* syncs = static_cast<sync_entry*>(Allocate(__FILE__, __LINE__, sizeof(sync_entry) * 2));
    // The two syncs run in opposite directions: the first aligns run to walk by the times of an
    // event, and the second, with no event name, aligns walk to run by whole cycles.
    syncs[0] = {ReferenceOf(walk.get()), ReferenceOf(run.get()), 3, 3, DuplicateText(__FILE__, __LINE__, "Step")};
    syncs[1] = {ReferenceOf(run.get()), ReferenceOf(walk.get()), 0, 0, nullptr};
    part->Syncs = syncs;
    part->SyncCount = 2;
    // The links were already captured once, before there were any syncs, so they must be captured
    // again for these entries to count.
    ASSERT_TRUE(move->CaptureLinks());
    walk->cycle[0] = 1.0f;
    walk->cycle[1] = 2.0f;
    run->cycle[0] = 5.0f;
    run->cycle[1] = 7.0f;

    // Alignment is done at the start but aims at the middle of the fade: 10 + 0.5 / 2 = 10.25.
    move->StartFade(10.0f);
    EXPECT_EQ(walk->eventOutput, 3);
    EXPECT_EQ(walk->askedEvent, "Step");
    EXPECT_EQ(run->eventTime, 10.25f);
    EXPECT_EQ(run->alignOutput, FadeInput::PoseOutput);
    // The values are the time, then the start and end on the reference node, then those on the
    // synced node. Walk's event times 1.1 and 1.9 come first and run's 5.1 and 6.9 follow.
    EXPECT_EQ(run->aligned, (std::vector<float>{10.25f, 1.1f, 1.9f, 5.1f, 6.9f}));
    EXPECT_EQ(walk->cycleOutput, FadeInput::PoseOutput);
    // In the second sync run is the reference, so its cycle of 5 to 7 comes before walk's own 1 to
    // 2.
    EXPECT_EQ(walk->aligned, (std::vector<float>{10.25f, 5.0f, 7.0f, 1.0f, 2.0f}));

    // A node without a cycle skips its sync.
    walk->aligned.clear();
    // Run is the reference of the cycle sync, so without its cycle there is nothing to align walk
    // to, and the list cleared above stays empty.
    run->hasCycle = false;
    move->StartFade(20.0f);
    EXPECT_TRUE(walk->aligned.empty());
}

TEST(TransitionLinkTest, MissingEndsFailAndForgottenConditionalsStopCounting)
{
    OwnedGraphObject<FadeInput> walk = MakeFadeInput("Walk");
    OwnedGraphObject<scalar_compare> holds = MakeCompare({{walk.get(), 2, CompareEqual, 0.0f}}, false);
    // A transition with either end missing cannot be linked, whichever side it is.
    EXPECT_FALSE(MakeTransition("tr_onrequest", walk.get(), nullptr, 0.25f)->CaptureLinks());
    EXPECT_FALSE(MakeTransition("tr_onrequest", nullptr, walk.get(), 0.25f)->CaptureLinks());

    // The same node may stand at both ends; only a missing one fails.
    OwnedGraphObject<linked_transition> move =
        MakeTransition("tr_onconditional", walk.get(), walk.get(), 0.25f, {holds.get()});
    EXPECT_TRUE(move->ShouldTrigger(0, 1, 1.0f, 0.1f));
    EXPECT_STREQ(move->GetName(), "<unnamed>");
    // The entry is emptied in place, and an emptied entry does not count as met. With its only
    // conditional gone, tr_onconditional acts as if it had none and stops firing.
    move->ForgetConditional(holds.get());
    EXPECT_EQ(move->TransitionPart().Conditionals[0].Object, nullptr);
    EXPECT_FALSE(move->ShouldTrigger(0, 1, 1.0f, 0.1f));
}
