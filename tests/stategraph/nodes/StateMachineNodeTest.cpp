#include "stategraph/nodes/StateMachineNode.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Conditional.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/nodes/Transition.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/PoseFeedNodes.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/ConditionalFixtures.h"
#include "tests/stategraph/nodes/MachineCharacter.h"
#include "tests/stategraph/nodes/RuntimeStateBytes.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/TransitionTokens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace modelfile;

using namespace stategraph;
using stategraph_fixtures::MachineCharacter;
using stategraph_fixtures::scalar_feed;

namespace
{
void NameTransition(StateGraphTokenBuilder& graph, unsigned char* move, const std::string& name)
{
    graph.Tree().SetString(graph.Part(move, "transitionToken"), TransitionTokenType, "Name", name);
}

// A compare "Going" (Go > 0.5) owned by the character's machine.
unsigned char* AddGoingConditional(MachineCharacter& hero, std::int32_t initialState = 0)
{
    unsigned char* going =
        AddScalarCompareToken(hero.graph, hero.machine, "Going", {{hero.inputs, 0, CompareGreater, 0.5f}}, false,
                              initialState);
    hero.graph.AppendTokenToList(hero.machine, "state_machineToken", "Conditionals", going);
    return going;
}

const char* CurrentName(const state_machine& machine)
{
    return machine.CurrentState() != nullptr ? machine.CurrentState()->GetName() : "";
}
} // namespace

// Instantiation enters the start state; a transition fires in the step its condition holds, fades from
// that step's time and hands over to its end state when done.
TEST(StateMachineStepTest, EntersTheStartStateThenFadesIntoTheStateAConditionalOpens)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 3.0f}});
    unsigned char* going = AddGoingConditional(hero);
    unsigned char* toWalk = AddTransitionToken(hero.graph, "tr_onconditional", hero.State("Idle"), hero.State("Walk"));
    SetTransitionDuration(hero.graph, toWalk, 0.5f);
    SetTransitionConditionals(hero.graph, toWalk, {going}, false);
    hero.Start();
    state_machine& machine = *hero.Machine();
    EXPECT_EQ(machine.CurrentObject(), hero.Object(hero.State("Idle")));

    hero.Advance(0.25f);
    EXPECT_EQ(hero.RootX(), 1.0f);
    hero.SetGo(1.0f);
    hero.Advance(0.25f);
    ASSERT_EQ(machine.CurrentObject(), hero.Object(toWalk));
    EXPECT_EQ(hero.RootX(), 1.0f);
    hero.Advance(0.25f);
    EXPECT_EQ(hero.RootX(), 2.0f);
    hero.Advance(0.25f);
    EXPECT_EQ(machine.CurrentObject(), hero.Object(hero.State("Walk")));
    EXPECT_EQ(hero.RootX(), 3.0f);
}

// A state may be a graph of its own: the machine links the nodes inside it when it is built.
TEST(StateMachineStepTest, AStateThatIsABlendGraphDeliversItsInsidePose)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Wave", 5.0f, true}});
    AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Wave"));
    hero.Start();
    hero.Advance(0.1f);
    ASSERT_TRUE(hero.Machine()->ForceState(hero.Now(), "Wave"));
    hero.Advance(0.25f);
    EXPECT_STREQ(CurrentName(*hero.Machine()), "Wave");
    EXPECT_EQ(hero.RootX(), 5.0f);
}

// Restarting a machine's clock enters its start state for output 0 only: a machine whose first outside
// output comes after the inside twin of its input keeps its state when that output is asked.
TEST(StateMachineStepTest, OnlyOutputZeroRestartsTheMachineInItsStartState)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetName(machine, "Nested");
    AddContainerInput(graph, machine, ScalarEdge, "Speed");
    AddContainerOutput(graph, machine, PoseEdge, "Pose Output");
    for (const char* name : {"A", "B"})
    {
        unsigned char* state = graph.AddToken("anim_source");
        graph.SetName(state, name);
        graph.AddOutput(state, PoseEdge, "Animation");
        graph.AddChild(machine, state);
    }
    SetStateMachineStart(graph, machine, 0);
    SetStateMachineOutputMaps(graph, machine, {{0, 0}});
    graph.SetRoot(machine);
    LoadedGraph loaded(graph.Write(PointerWidth32));
    state_machine& nested = *loaded.Graph().Made().front()->AsStateMachine();
    const std::int32_t firstOutside = nested.OutputWithExternalNumber(0);
    ASSERT_GT(firstOutside, 0);

    nested.SetCurrentState(0.0f, nested.ChildByName("B"));
    nested.RestartClockAt(firstOutside, 1.0f);
    EXPECT_STREQ(CurrentName(nested), "B");
    nested.RestartClockAt(0, 1.0f);
    EXPECT_STREQ(CurrentName(nested), "A");
}

// Transitions are asked in stored order, pass 0 before pass 1: a last-resort transition stored first
// still loses to a loop transition of the same state.
TEST(StateMachineStepTest, ALastResortTransitionLosesToAPassZeroTransition)
{
    struct Row
    {
        bool withLoop;
        const char* reached;
    };
    for (const Row& row : {Row{true, "Walk"}, Row{false, "Run"}})
    {
        SCOPED_TRACE(row.reached);
        MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}, {"Run", 3.0f}});
        AddTransitionToken(hero.graph, "tr_lastresort", hero.State("Idle"), hero.State("Run"));
        if (row.withLoop)
            AddTransitionToken(hero.graph, "tr_onloop", hero.State("Idle"), hero.State("Walk"));
        hero.Start();
        state_machine& machine = *hero.Machine();
        for (int step = 0; step < 8 && machine.CurrentTransition() == nullptr; ++step)
            hero.Advance(0.25f);
        ASSERT_NE(machine.CurrentTransition(), nullptr);
        EXPECT_STREQ(machine.CurrentTransition()->EndNode()->GetName(), row.reached);
    }
}

// Requests go through the current state's transitions and their conditions; names ignore letter case;
// nothing is granted while a transition runs; removing the running transition lands in its end state.
TEST(StateMachineRequestTest, RequestsHonourTheTransitionsAndWaitForARunningOne)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}, {"Run", 3.0f}});
    unsigned char* going = AddGoingConditional(hero);
    unsigned char* guarded = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
    SetTransitionConditionals(hero.graph, guarded, {going}, false);
    NameTransition(hero.graph, guarded, "Guarded");
    unsigned char* stroll = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
    NameTransition(hero.graph, stroll, "Stroll");
    unsigned char* back = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Walk"), hero.State("Idle"));
    hero.Start();
    state_machine& machine = *hero.Machine();
    hero.Advance(0.1f);

    EXPECT_FALSE(machine.RequestState(hero.Now(), 0.1f, "Run"));
    EXPECT_FALSE(machine.RequestState(hero.Now(), 0.1f, nullptr));
    EXPECT_FALSE(machine.StartTransitionByName(hero.Now(), "guarded"));
    EXPECT_FALSE(machine.StartTransitionByName(hero.Now(), nullptr));
    EXPECT_EQ(machine.CurrentObject(), hero.Object(hero.State("Idle")));
    ASSERT_TRUE(machine.RequestState(hero.Now(), 0.1f, "wALK"));
    EXPECT_EQ(machine.CurrentObject(), hero.Object(stroll));

    EXPECT_FALSE(machine.RequestState(hero.Now(), 0.0f, "Idle"));
    EXPECT_FALSE(machine.ForceState(hero.Now(), "Idle"));
    EXPECT_FALSE(machine.StartTransitionByName(hero.Now(), "Stroll"));
    hero.Advance(0.25f);
    EXPECT_STREQ(CurrentName(machine), "Walk");
    ASSERT_TRUE(machine.RequestState(hero.Now(), 0.0f, "IDLE"));
    EXPECT_EQ(machine.CurrentObject(), hero.Object(back));

    hero.Advance(0.25f);
    hero.SetGo(1.0f);
    // The conditionals were reset when Idle became current: they hold from the next evaluation time on.
    EXPECT_FALSE(machine.StartTransitionByName(hero.Now(), "GUARDED"));
    hero.Advance(0.1f);
    ASSERT_TRUE(machine.StartTransitionByName(hero.Now(), "GUARDED"));
    EXPECT_EQ(machine.CurrentObject(), hero.Object(guarded));
    node* idle = hero.Object(hero.State("Idle"))->AsNode();
    ASSERT_TRUE(idle->RemoveTransition(0));
    EXPECT_STREQ(CurrentName(machine), "Walk");
}

// Direct changes: activating the running transition again changes nothing, forcing another one stops
// the running one first, and setting a state ends any transition at once.
TEST(StateMachineRequestTest, DirectChangesActivateForceOrSetWithoutConditions)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}, {"Run", 3.0f}});
    unsigned char* going = AddGoingConditional(hero);
    unsigned char* toWalk = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
    SetTransitionConditionals(hero.graph, toWalk, {going}, false);
    unsigned char* toRun = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Run"));
    hero.Start();
    state_machine& machine = *hero.Machine();
    auto* walking = hero.Object(toWalk)->AsTransition();
    auto* running = hero.Object(toRun)->AsTransition();

    machine.ActivateTransition(0.0f, walking);
    hero.Advance(0.1f);
    machine.ActivateTransition(hero.Now(), walking);
    hero.Advance(0.1f);
    EXPECT_FLOAT_EQ(hero.RootX(), 1.8f);
    machine.ForceTransition(hero.Now(), running);
    EXPECT_FALSE(walking->IsFading());
    EXPECT_EQ(machine.CurrentObject(), running);
    machine.SetCurrentState(hero.Now(), machine.ChildByName("Idle"));
    EXPECT_FALSE(running->IsFading());
    EXPECT_EQ(hero.RootX(), 1.0f);
}

// A direct transition is taken without asking it; without one the machine jumps. The conditionals are
// reset even by a request that fails.
TEST(StateMachineRequestTest, ForceStateTakesADirectTransitionOrJumpsAndAlwaysResetsTheConditionals)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}, {"Run", 3.0f}});
    unsigned char* going = AddGoingConditional(hero, 1);
    unsigned char* guarded = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
    SetTransitionConditionals(hero.graph, guarded, {going}, false);
    hero.Start();
    state_machine& machine = *hero.Machine();
    hero.Advance(0.1f);
    conditional* test = machine.GetConditional(0);
    ASSERT_NE(test, nullptr);
    EXPECT_FALSE(test->GetValue(0.1f));

    EXPECT_FALSE(machine.ForceState(0.2f, "Nowhere"));
    EXPECT_TRUE(test->GetValue(0.2f));
    ASSERT_TRUE(machine.ForceState(hero.Now(), "walk"));
    EXPECT_EQ(machine.CurrentObject(), hero.Object(guarded));
    hero.Advance(0.25f);
    ASSERT_TRUE(machine.ForceState(hero.Now(), "Run"));
    EXPECT_STREQ(CurrentName(machine), "Run");
    EXPECT_EQ(hero.RootX(), 3.0f);

    CapturedRuntimeLog log;
    EXPECT_EQ(machine.GetConditional(1), nullptr);
    EXPECT_EQ(StateGraphMessages(log),
              std::vector<std::string>{"Index out of bounds in stategraph::state_machine::GetConditional\n"});
}

// A start state past the children falls back to the first state child (past the parameters); a
// conditional token of no conditional kind is dropped. The file keeps what it holds.
TEST(StateMachineLoadingTest, AnInvalidStartStateAndConditionalAreRepairedWithWarnings)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}});
    unsigned char* going = AddGoingConditional(hero);
    hero.graph.AppendTokenToList(hero.machine, "state_machineToken", "Conditionals",
                                 AddEventSourceToken(hero.graph, "Stray", {}));
    CapturedRuntimeLog log;
    hero.Start(3);

    state_machine& machine = *hero.Machine();
    EXPECT_EQ(StateGraphMessages(log),
              (std::vector<std::string>{
                  "state_machine::state_machine: Found an invalid conditional, possibly obsolete class?\n",
                  "state_machine::state_machine: StartState invalid, resetting to valid entry\n"}));
    EXPECT_EQ(machine.GetStartState(), 1);
    EXPECT_STREQ(CurrentName(machine), "Idle");
    ASSERT_EQ(machine.GetConditionalCount(), 1);
    EXPECT_EQ(machine.GetConditional(0), hero.Object(going));
    const auto& file = *reinterpret_cast<const state_machine_part*>(hero.graph.KindPart(hero.machine));
    EXPECT_EQ(file.StartState, 3);
    EXPECT_EQ(file.ConditionalCount, 2);
}

// A machine without output maps was written by an older format: an instance's machine warns and reads
// on; one made in the default context gets the map of its pose output, or none when it has no output.
TEST(StateMachineLoadingTest, AMachineWithoutOutputMapsWarnsOrIsUpgraded)
{
    struct Row
    {
        bool withOutput;
        std::vector<std::vector<std::int32_t>> upgradedMaps;
    };
    for (const Row& row : {Row{true, {{-1, 0}}}, Row{false, {}}})
    {
        SCOPED_TRACE(row.withOutput);
        StateGraphTokenBuilder graph;
        unsigned char* machine = graph.AddToken("state_machine");
        graph.SetName(machine, "Old");
        if (row.withOutput)
            AddContainerOutput(graph, machine, PoseEdge, "Pose Output");
        unsigned char* inputs = AddParametersToken(graph, {{"Go"}});
        unsigned char* idle = graph.AddToken("anim_source");
        graph.AddOutput(idle, EventEdge, "Steps");
        graph.AddOutput(idle, PoseEdge, "Animation");
        graph.AddChild(machine, inputs);
        graph.AddChild(machine, idle);
        graph.SetRoot(machine);
        CapturedRuntimeLog log;
        LoadedGraph loaded(graph.Write(PointerWidth32));
        EXPECT_EQ(StateGraphMessages(log),
                  std::vector<std::string>{"Detected an old-style state_machine Token(Old) use the studio to upgrade"});
        EXPECT_EQ(loaded.Graph().Made().front()->AsStateMachine()->GetOutputMapCount(), 0);

        OwnedGraphObject<tokenized> upgraded(CreateFromToken(nullptr, graph.TokenTypeOf(machine), machine));
        state_machine* defaultMachine = upgraded->AsStateMachine();
        std::vector<std::vector<std::int32_t>> maps;
        for (std::int32_t m = 0; m < defaultMachine->GetOutputMapCount(); ++m)
        {
            const state_machine_output_map& map = *defaultMachine->GetOutputMap(m);
            maps.emplace_back(map.Entries, map.Entries + map.EntryCount);
        }
        EXPECT_EQ(maps, row.upgradedMaps);
    }
}

// A machine whose conditionals all prove invalid keeps no room for them: it holds as many blocks as one that
// had none (made to copy its token as well).
TEST(StateMachineLoadingTest, AMachineLeftWithoutConditionalsKeepsNoRoomForThem)
{
    auto liveBlocks = [](bool strayConditional) {
        StateGraphTokenBuilder graph;
        unsigned char* machine = graph.AddToken("state_machine");
        AddContainerOutput(graph, machine, PoseEdge, "Pose Output");
        SetStateMachineStart(graph, machine, -1);
        SetStateMachineOutputMaps(graph, machine, {{}});
        if (strayConditional)
            graph.AppendTokenToList(machine, "state_machineToken", "Conditionals",
                                    AddEventSourceToken(graph, "Stray", {}));
        graph.SetRoot(machine);
        const LoadedStateGraph file(graph.Write(PointerWidth32));
        token_context context(file.Info()->NumUniqueTokenized);
        CapturedRuntimeLog log;
        RecordingAllocationHooks allocations;
        const GraphObjects objects(context, *file.Info());
        state_machine& made = *objects.Made().front()->AsStateMachine();
        made.SelectStartState();
        EXPECT_EQ(made.GetConditionalCount(), 0);
        EXPECT_EQ(StateGraphMessages(log).size(), strayConditional ? 1u : 0u);
        return allocations.LiveBlocks();
    };
    liveBlocks(false); // the first machine made may also set up what later ones share
    EXPECT_EQ(liveBlocks(true), liveBlocks(false));
}

// The saved state names the current object by UID; a state naming an object outside the machine, or cut
// short, is refused.
TEST(StateMachineStateTest, TheCurrentObjectIsSavedAndRestored)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}});
    unsigned char* toWalk = AddTransitionToken(hero.graph, "tr_onrequest", hero.State("Idle"), hero.State("Walk"));
    hero.Start();
    state_machine& machine = *hero.Machine();
    hero.Advance(0.1f);
    ASSERT_TRUE(machine.RequestState(hero.Now(), 0.0f, "Walk"));
    RuntimeStateBytes saved;
    ASSERT_TRUE(machine.WriteRuntimeState(&saved));
    EXPECT_EQ(saved.bytes.size(), 8u);

    machine.SetCurrentState(hero.Now(), machine.ChildByName("Idle"));
    std::int32_t offset = 0;
    ASSERT_TRUE(machine.ReadRuntimeState(&saved, &offset));
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(machine.CurrentObject(), hero.Object(toWalk));

    RuntimeStateBytes foreign = saved;
    const std::uint32_t machineUID = hero.graph.UIDOf(hero.machine);
    std::memcpy(foreign.bytes.data() + 4, &machineUID, sizeof(machineUID));
    offset = 0;
    EXPECT_FALSE(machine.ReadRuntimeState(&foreign, &offset));
    EXPECT_EQ(machine.CurrentObject(), nullptr);
    // A UID that names nothing restores no current object, and the read goes on.
    RuntimeStateBytes stale = saved;
    const std::uint32_t unused = 0xFFFFFFF0u;
    std::memcpy(stale.bytes.data() + 4, &unused, sizeof(unused));
    machine.SetCurrentState(hero.Now(), machine.ChildByName("Idle"));
    offset = 0;
    EXPECT_TRUE(machine.ReadRuntimeState(&stale, &offset));
    EXPECT_EQ(offset, 8);
    EXPECT_EQ(machine.CurrentObject(), nullptr);
    saved.bytes.resize(6);
    offset = 0;
    EXPECT_FALSE(machine.ReadRuntimeState(&saved, &offset));

    RuntimeStateBytes none;
    ASSERT_TRUE(machine.WriteRuntimeState(&none));
    EXPECT_EQ(none.bytes, (std::vector<unsigned char>{0, 0, 0, 0}));
}

// A state that feeds its pose input from the machine's inside output asks the machine for its own pose:
// the request that comes back to that output answers no pose (and no root motion) instead of recursing.
// The machine's state in the log: one note per state child for each machine output it carries; the
// parameters carry none.
TEST(StateMachineStateTest, LogStateNotesWhichStateOutputCarriesEachMachineOutput)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 3.0f}});
    hero.Start();
    CapturedRuntimeLog log;
    hero.Machine()->LogState();
    EXPECT_EQ(StateGraphMessages(log),
              (std::vector<std::string>{"state_machine(Moves): output 0 is Idle's output 0 (Animation)\n",
                                        "state_machine(Moves): output 0 is Walk's output 0 (Animation)\n"}));
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
        EXPECT_EQ(entry.type, RuntimeLogType::Note);
}

TEST(StateMachineOutputTest, APoseRequestThatComesBackToTheSameOutputAnswersNone)
{
    MachineCharacter hero({{"Idle", 1.0f}});
    AddContainerInput(hero.graph, hero.machine, PoseEdge, "Pose In");
    constexpr std::int32_t InsideOutput = 1;
    unsigned char* echo = AddBlendToken(hero.graph, "Echo");
    hero.graph.LinkInput(echo, 0, hero.inputs, 0);
    hero.graph.LinkInput(echo, 1, hero.machine, InsideOutput);
    hero.graph.LinkInput(echo, 2, hero.machine, InsideOutput);
    hero.graph.AddChild(hero.machine, echo);
    hero.Start(2);
    hero.Advance(0.1f);
    ASSERT_STREQ(CurrentName(*hero.Machine()), "Echo");

    EXPECT_EQ(hero.RootX(), MachineCharacter::NoPose);
    float translation[3] = {1, 1, 1};
    float rotation[3] = {1, 1, 1};
    EXPECT_FALSE(hero.Machine()->RootMotionOver(0, hero.Now(), 0.1f, translation, rotation, false));
}

namespace
{
// A fresh node of the kind named (for the machine to own once added).
node* FreshChild(const char* kind, const char* name)
{
    node* made = FindCreateNew(kind)()->AsNode();
    made->SetName(name);
    return made;
}

// The output of the node that the machine's map gives for the machine output, with its name and type.
std::string MappedOutput(const state_machine& machine, std::int32_t externalNumber, std::int32_t child)
{
    const state_machine_output_map* map = machine.GetOutputMap(externalNumber);
    if (map == nullptr || child >= map->EntryCount)
        return "no map";
    const std::int32_t output = map->Entries[child];
    if (output < 0)
        return "-";
    const node* carrier = machine.GetChild(child);
    return std::string(carrier->GetOutputName(output)) + "/" + std::to_string(carrier->GetOutputType(output));
}
} // namespace

// Outputs added to a machine reach every state child (not its parameters) and go again with the
// machine's; the maps follow added, moved and removed children, and so do the start and current states.
TEST(StateMachineEditingTest, OutputMapsFollowTheMachinesOutputsAndChildren)
{
    OwnedGraphObject<tokenized> made(FindCreateNew("state_machine")());
    state_machine& machine = *made->AsStateMachine();
    ASSERT_EQ(machine.GetNumOutputs(), 1);
    EXPECT_STREQ(machine.GetOutputName(0), "Pose Output");
    EXPECT_EQ(machine.GetOutputMapCount(), 1);
    EXPECT_EQ(machine.GetStartState(), -1);
    EXPECT_EQ(machine.AddChild(FreshChild("parameters", "Inputs")), 0);
    EXPECT_EQ(machine.GetStartState(), -1);
    node* idle = FreshChild("anim_source", "Idle");
    EXPECT_EQ(machine.AddChild(idle), 1);
    EXPECT_EQ(machine.GetStartState(), 1);
    EXPECT_EQ(machine.CurrentObject(), idle);

    const std::int32_t steps = machine.AppendOutputEdge(EventEdge, "Steps");
    ASSERT_GE(steps, 0);
    EXPECT_EQ(machine.AppendOutputEdge(PoseEdge, "Second Pose"), -1);
    EXPECT_EQ(machine.AppendOutputEdge(MaskEdge, "Mask"), -1);
    EXPECT_GE(machine.AppendOutputEdge(ScalarEdge, "Speed"), 0);
    node* walk = FreshChild("anim_source", "Walk");
    EXPECT_EQ(machine.AddChild(walk), 2);
    ASSERT_EQ(machine.GetOutputMapCount(), 3);
    EXPECT_EQ(MappedOutput(machine, 1, 0), "-");
    EXPECT_EQ(MappedOutput(machine, 1, 1), "Steps/3");
    EXPECT_EQ(MappedOutput(machine, 1, 2), "Steps/3");
    EXPECT_EQ(MappedOutput(machine, 2, 2), "Speed/1");

    ASSERT_TRUE(machine.SetOutputEdgeName(steps, "Footfalls"));
    EXPECT_EQ(MappedOutput(machine, 1, 1), "Footfalls/3");
    ASSERT_TRUE(machine.MoveChildToFront(walk));
    EXPECT_EQ(machine.GetStartState(), 2);
    EXPECT_EQ(MappedOutput(machine, 1, 0), "Footfalls/3");
    EXPECT_EQ(MappedOutput(machine, 1, 1), "-");

    const std::int32_t walkOutputs = walk->GetNumOutputs();
    ASSERT_TRUE(machine.DeleteOutputEdge(steps));
    EXPECT_EQ(walk->GetNumOutputs(), walkOutputs - 1);
    ASSERT_EQ(machine.GetOutputMapCount(), 2);
    EXPECT_EQ(MappedOutput(machine, 1, 0), "Speed/1");

    ASSERT_TRUE(machine.RemoveChild(machine.IndexOfChild(idle)));
    Destroy(__FILE__, __LINE__, idle);
    EXPECT_EQ(machine.GetStartState(), 0);
    EXPECT_EQ(machine.CurrentObject(), walk);
    EXPECT_EQ(MappedOutput(machine, 1, 1), "-");
}

// Only output 0 carries a pose: once the machine has any output, the inside twin of an input included, a
// pose or mask output is refused.
TEST(StateMachineEditingTest, APoseOutputIsTakenOnlyAsTheFirstOutput)
{
    OwnedGraphObject<tokenized> made(FindCreateNew("state_machine")());
    state_machine& machine = *made->AsStateMachine();
    ASSERT_TRUE(machine.DeleteOutputEdge(0));
    ASSERT_GE(machine.AppendInputEdge(ScalarEdge, "Speed"), 0);
    EXPECT_EQ(machine.AppendOutputEdge(PoseEdge, "Pose Output"), -1);
    EXPECT_EQ(machine.AppendOutputEdge(MaskEdge, "Mask"), -1);
    EXPECT_GE(machine.AppendOutputEdge(EventEdge, "Steps"), 0);
}

// Every bookkeeping operation takes the machine's own copy of its token first, also one that is refused or
// turns out to change nothing; the file's token is left as it was.
TEST(StateMachineEditingTest, EveryBookkeepingOperationFirstTakesItsOwnToken)
{
    struct Edit
    {
        const char* name;
        void (*apply)(state_machine& machine, node& state);
    };
    const Edit edits[] = {
        {"refused pose output", [](state_machine& m, node&) { EXPECT_EQ(m.AppendOutputEdge(PoseEdge, "Second"), -1); }},
        {"no such output to delete", [](state_machine& m, node&) { EXPECT_FALSE(m.DeleteOutputEdge(7)); }},
        {"no such output to rename", [](state_machine& m, node&) { EXPECT_FALSE(m.SetOutputEdgeName(7, "Other")); }},
        {"front of a non-child", [](state_machine& m, node&) { EXPECT_FALSE(m.MoveChildToFront(&m)); }},
        {"a child added again", [](state_machine& m, node& state) { EXPECT_EQ(m.AddChild(&state), 0); }},
        {"no such child to remove", [](state_machine& m, node&) { EXPECT_FALSE(m.RemoveChild(5)); }},
        {"an unmapped output removed", [](state_machine& m, node& state) { m.ChildOutputRemoving(&state, 5); }},
        {"a state's output gone", [](state_machine& m, node& state) { m.ChildOutputRemoved(&state, false); }},
        {"a state's output added", [](state_machine& m, node& state) { m.ChildOutputAdded(&state, 1); }},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.name);
        StateGraphTokenBuilder graph;
        unsigned char* machineToken = graph.AddToken("state_machine");
        AddContainerOutput(graph, machineToken, PoseEdge, "Pose Output");
        unsigned char* idle = graph.AddToken("anim_source");
        graph.AddOutput(idle, PoseEdge, "Animation");
        graph.AddChild(machineToken, idle);
        graph.SetRoot(machineToken);
        LoadedGraph loaded(graph.Write(PointerWidth32));
        state_machine& machine = *loaded.Graph().Made().front()->AsStateMachine();
        ASSERT_FALSE(machine.TokenCopied());

        edit.apply(machine, *machine.GetChild(0));
        EXPECT_TRUE(machine.TokenCopied());
        EXPECT_EQ(machine.GetChildCount(), 1);
    }
}

// Nested graphs get an input for every inside output of the machine and every output of its parameters.
TEST(StateMachineEditingTest, NestedGraphsSeeTheMachinesInputsAndParameters)
{
    OwnedGraphObject<tokenized> made(FindCreateNew("state_machine")());
    state_machine& machine = *made->AsStateMachine();
    node* inner = FreshChild("blend_graph", "Inner");
    machine.AddChild(inner);
    const std::int32_t inputsBefore = inner->GetNumInputs();
    node* inputs = FreshChild("parameters", "Inputs");
    machine.AddChild(inputs);
    const std::int32_t speed = machine.AppendInputEdge(ScalarEdge, "Speed");
    ASSERT_GE(speed, 0);

    std::vector<std::string> linked;
    for (std::int32_t i = inputsBefore; i < inner->GetNumInputs(); ++i)
    {
        std::int32_t output = -1;
        const node* source = inner->GetInputLink(i, &output);
        linked.push_back(std::string(inner->GetInputName(i)) + (source == inputs ? " <- Inputs" : " <- machine"));
    }
    EXPECT_EQ(linked, (std::vector<std::string>{"Parameter <- Inputs", "Speed <- machine"}));
}

namespace
{
// A state on a fresh token that answers scalars with its level, all events with its list (or fails) and
// says it loops.
class answering_state final : public node
{
public:
    using node::node;
    ~answering_state() override { Free(__FILE__, __LINE__, FindTokenPart("anim_sourceToken")); }

    float ScalarAt(std::int32_t, float) override { return level; }
    bool GetAllEvents(std::int32_t, event* buffer, std::int32_t capacity, std::int32_t* count) override
    {
        *count = 0;
        for (const char* text : texts)
            if (*count < capacity)
                buffer[(*count)++] = {0.0f, text};
        return !fails;
    }
    bool LoopedWithin(std::int32_t, float, float) override { return true; }

    float level = 0.0f;
    std::vector<const char*> texts;
    bool fails = false;
};

answering_state* MakeAnsweringState(const char* name, float level, std::vector<const char*> texts)
{
    const kind_description& kind = *FindKind("anim_source");
    void* token = AllocateFreshToken(kind);
    FillDefaultKindNode(token, kind);
    auto* made = Create<answering_state>(__FILE__, __LINE__, nullptr, kind.TokenType, token, true);
    made->SetName(name);
    made->AppendOutputEdge(PoseEdge, "Pose");
    made->level = level;
    made->texts = std::move(texts);
    return made;
}
} // namespace

// Outside outputs answer from the current state's matching output, inside ones from what feeds the
// machine's input; all events come from every state, each text once; loops count for the current child.
TEST(StateMachineOutputTest, OutputsForwardTheCurrentStateAndInsideOutputsTheirInputs)
{
    OwnedGraphObject<tokenized> made(FindCreateNew("state_machine")());
    state_machine& machine = *made->AsStateMachine();
    machine.AddChild(FreshChild("parameters", "Inputs"));
    answering_state* idle = MakeAnsweringState("Idle", 1.0f, {"Step", "Land"});
    answering_state* walk = MakeAnsweringState("Walk", 2.0f, {"Land", "Jump"});
    machine.AddChild(idle);
    machine.AddChild(walk);
    const std::int32_t level = machine.AppendOutputEdge(ScalarEdge, "Level");
    const std::int32_t steps = machine.AppendOutputEdge(EventEdge, "Steps");
    const std::int32_t speed = machine.AppendInputEdge(ScalarEdge, "Speed");
    const std::int32_t inside = machine.GetNumOutputs() - 1;
    OwnedGraphObject<scalar_feed> feed(Create<scalar_feed>(__FILE__, __LINE__, 7.0f));
    ASSERT_TRUE(machine.SetInput(speed, feed.get(), 0));

    EXPECT_EQ(machine.ScalarAt(level, 0.0f), 1.0f);
    machine.SetCurrentState(0.0f, walk);
    EXPECT_EQ(machine.ScalarAt(level, 0.0f), 2.0f);
    EXPECT_EQ(machine.ScalarAt(inside, 0.0f), 7.0f);
    EXPECT_TRUE(machine.ChildLoopedWithin(walk, 0, 0.0f, 1.0f));
    EXPECT_FALSE(machine.ChildLoopedWithin(idle, 0, 0.0f, 1.0f));

    event buffer[4] = {};
    std::int32_t count = 0;
    ASSERT_TRUE(machine.GetAllEvents(steps, buffer, 4, &count));
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < count; ++i)
        texts.emplace_back(buffer[i].Text);
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"Jump", "Land", "Step"}));
    ASSERT_TRUE(machine.GetAllEvents(steps, buffer, 1, &count));
    EXPECT_EQ(count, 1);
    walk->fails = true;
    EXPECT_FALSE(machine.GetAllEvents(steps, buffer, 4, &count));
    EXPECT_FALSE(machine.SampleEventOutput(steps, 0.0f, 0.1f, nullptr, 4, &count));
}

// A conditional that tests a state forgets it when the state leaves the machine (it may be destroyed):
// a test of a missing node fails.
TEST(StateMachineEditingTest, ConditionalsForgetARemovedState)
{
    MachineCharacter hero({{"Idle", 1.0f}, {"Walk", 2.0f}});
    unsigned char* watching =
        AddScalarCompareToken(hero.graph, hero.machine, "Watching", {{hero.State("Walk"), 0, CompareEqual, 0.0f}});
    hero.graph.AppendTokenToList(hero.machine, "state_machineToken", "Conditionals", watching);
    hero.Start();
    state_machine& machine = *hero.Machine();
    conditional* test = machine.GetConditional(0);
    EXPECT_TRUE(test->GetValue(0.5f));

    node* walk = machine.ChildByName("Walk");
    ASSERT_TRUE(machine.RemoveChild(machine.IndexOfChild(walk)));
    Destroy(__FILE__, __LINE__, walk);
    EXPECT_FALSE(test->GetValue(1.0f));
}
