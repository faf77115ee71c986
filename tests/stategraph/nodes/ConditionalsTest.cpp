/*
 * Checks how scalar_compare and event_triggered turn the outputs of other nodes into a truth
 * value, and how they are loaded, edited, saved and restored. The behaviour tests build a
 * conditional on scripted nodes, set the scalar or events such a node will deliver, and ask
 * GetValue for a time. That time matters: a compare asked again for the same time answers from its
 * held value, so a test either moves the time on or makes a new conditional when the input
 * changes. The loading tests go through tokens made by StateGraphTokenBuilder, and the last test
 * passes the held time and value through a byte buffer.
 */
#include "stategraph/nodes/EventTriggered.h"
#include "stategraph/nodes/ScalarCompare.h"

#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/nodes/EventSource.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/nodes/StateMachineNode.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/ConditionalFixtures.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tests/stategraph/nodes/ScriptedInput.h"
#include "tools/stategraphwriter/ConditionalTokens.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateMachineTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace modelfile;

using namespace stategraph;

namespace
{
// Makes the trigger through the creation function registered under its kind name, then narrows it
// in two steps: AsConditional first, and from there a static_cast, which is valid only because the
// kind name fixes the concrete type. The target is the source node, the index of its output and
// the event name to look for.
OwnedGraphObject<event_triggered> MakeTrigger(node* source, std::int32_t output, const char* name)
{
    tokenized* made = FindCreateNew(event_triggered::KindName)();
    OwnedGraphObject<event_triggered> trigger(static_cast<event_triggered*>(made->AsConditional()));
    trigger->SetTarget(source, output, name);
    return trigger;
}

// Reads a compare straight from the token part, so tests can see the stored output index and node
// reference and not only the resulting value. The index is not checked against the length of the
// list; callers pass only indices of entries they gave to MakeCompare.
const scalar_compare_entry& CompareAt(const tokenized& compare, std::int32_t index)
{
    return static_cast<const scalar_compare_part*>(compare.FindTokenPart("scalar_compareToken"))->Compares[index];
}

// The part is looked up anew on each call, so a check made after an edit reads the part the
// trigger has at that moment. A trigger without this part would make the dereference invalid.
const event_triggered_part& TriggerPart(const tokenized& trigger)
{
    return *static_cast<const event_triggered_part*>(trigger.FindTokenPart("event_triggeredToken"));
}
} // namespace

// The rows fix what each operation number means: 0 is less, 1 greater, 2 less or equal, 3 greater
// or equal, 4 equal and 5 not equal. For operation 2, 1 <= 2 and 2 <= 2 hold while 3 <= 2 and NaN
// <= 2 do not, which gives true, true, false, false. The numbers 6 and -1 lie outside the table
// and hold for no value, not even for NaN.
TEST(ScalarCompareTest, OperationsFollowTheirTableAndNotANumberIsOnlyUnequal)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row
    {
        std::int32_t operation;
        float value;
        bool belowHolds, equalHolds, aboveHolds, nanHolds;
    };
    // Values 1, 2 and 3 against the reference 2, then NaN against 2.
    const Row rows[] = {{0, 2.0f, true, false, false, false}, {1, 2.0f, false, false, true, false},
                        {2, 2.0f, true, true, false, false},  {3, 2.0f, false, true, true, false},
                        {4, 2.0f, false, true, false, false}, {5, 2.0f, true, false, true, true},
                        {6, 2.0f, false, false, false, false}, {-1, 2.0f, false, false, false, false}};
    for (const Row& row : rows)
    {
        // Adds the operation number to any failure below, since the four checks look the same for
        // every row.
        SCOPED_TRACE(row.operation);
        EXPECT_EQ(scalar_compare::ComparisonHolds(row.operation, 1.0f, row.value), row.belowHolds);
        EXPECT_EQ(scalar_compare::ComparisonHolds(row.operation, 2.0f, row.value), row.equalHolds);
        EXPECT_EQ(scalar_compare::ComparisonHolds(row.operation, 3.0f, row.value), row.aboveHolds);
        EXPECT_EQ(scalar_compare::ComparisonHolds(row.operation, nan, row.value), row.nanHolds);
    }
    // NaN may also be the reference: 2 != NaN holds, just as NaN != 2 does in row 5.
    EXPECT_TRUE(scalar_compare::ComparisonHolds(CompareNotEqual, 2.0f, nan));
}

// Any one compare suffices unless all are asked for; missing nodes and cleared outputs count as false.
TEST(ScalarCompareTest, CombinesItsComparesByAnyOrAll)
{
    ScriptedNode speed = MakeScripted();
    ScriptedNode lean = MakeScripted();
    speed->scalar = 5.0f;
    lean->scalar = 0.5f;
    // With speed at 5 and lean at 0.5, the first compare holds (5 > 2) and the second does not
    // (0.5 < 0), so "any" gives true and "all" gives false.
    const std::vector<CompareEntry> fastAndLeaningLeft = {{speed.get(), 0, CompareGreater, 2.0f}, {lean.get(), 0, CompareLess, 0.0f}};

    EXPECT_TRUE(MakeCompare(fastAndLeaningLeft, false)->GetValue(1.0f));
    EXPECT_FALSE(MakeCompare(fastAndLeaningLeft, true)->GetValue(1.0f));
    // Now -0.5 < 0 holds as well and "all" succeeds. Asking again for time 1 is fine here because
    // every MakeCompare call yields a new conditional with no value held from the calls before.
    lean->scalar = -0.5f;
    EXPECT_TRUE(MakeCompare(fastAndLeaningLeft, true)->GetValue(1.0f));
    // The time given to GetValue is handed on to the compared node.
    EXPECT_EQ(speed->scalarTime, 1.0f);

    // An empty list is false in both modes; "all" over no compares is not taken as true.
    EXPECT_FALSE(MakeCompare({}, false)->GetValue(1.0f));
    EXPECT_FALSE(MakeCompare({}, true)->GetValue(1.0f));
    // Speed is still 5, so 5 > 2 would hold; the output index -1 alone makes this compare false.
    EXPECT_FALSE(MakeCompare({{speed.get(), -1, CompareGreater, 2.0f}}, false)->GetValue(1.0f));
    // A compare whose node is gone is false, and under "all" spoils the rest.
    OwnedGraphObject<scalar_compare> compare = MakeCompare(fastAndLeaningLeft, true);
    compare->ForgetNode(lean.get());
    EXPECT_FALSE(compare->GetValue(1.0f));
    // Forgetting lean clears both the index and the node reference of its entry. The entry stays
    // in the list, so the compare on speed keeps its place and its output 0.
    EXPECT_EQ(CompareAt(*compare, 1).OutputIdx, -1);
    EXPECT_EQ(CompareAt(*compare, 1).OutputNodeToken.Object, nullptr);
    EXPECT_EQ(CompareAt(*compare, 0).OutputIdx, 0);
}

// One evaluation per step, however many ask; Reset makes the initial state the value at its time.
TEST(ScalarCompareTest, EvaluatesOncePerStepAndResetsToTheInitialState)
{
    ScriptedNode speed = MakeScripted();
    speed->scalar = 5.0f;
    // The last argument is the initial state, here true. It plays no part in the first GetValue,
    // which evaluates 5 > 2, and comes into use with Reset below.
    OwnedGraphObject<scalar_compare> compare = MakeCompare({{speed.get(), 0, CompareGreater, 2.0f}}, false, 1);

    EXPECT_TRUE(compare->GetValue(0.5f));
    // Both the input and the time mark are changed, so a second evaluation would show twice: the
    // result would turn false (0 > 2) and the mark would no longer be NotAsked.
    speed->scalar = 0.0f;
    speed->scalarTime = ScriptedInput::NotAsked;
    EXPECT_TRUE(compare->GetValue(0.5f));
    EXPECT_EQ(speed->scalarTime, ScriptedInput::NotAsked);
    // A new time ends the hold, and the compare now sees the 0 set above.
    EXPECT_FALSE(compare->GetValue(0.6f));

    // Reset stores the initial state as the value for time 2. The query at 2 therefore gives true
    // without asking speed, although 0 > 2 is false, and the query at 2.1 evaluates again.
    compare->Reset(2.0f);
    speed->scalarTime = ScriptedInput::NotAsked;
    EXPECT_TRUE(compare->GetValue(2.0f));
    EXPECT_EQ(speed->scalarTime, ScriptedInput::NotAsked);
    EXPECT_FALSE(compare->GetValue(2.1f));
}

TEST(ScalarCompareTest, RemovedOutputsClearOrRenumberTheCompares)
{
    ScriptedNode source = MakeScripted();
    ScriptedNode other = MakeScripted();
    OwnedGraphObject<scalar_compare> compare = MakeCompare(
        {{source.get(), 1, CompareEqual, 0.0f}, {source.get(), 2, CompareEqual, 0.0f}, {source.get(), 3, CompareEqual, 0.0f},
         {other.get(), 3, CompareEqual, 0.0f}},
        false);

    compare->NodeOutputRemoved(source.get(), 2);

    // Output 2 of source is gone: the compare on output 1 lies before it and stays, the one on 2
    // is cleared to -1, and the one on 3 moves down to 2. The last compare also names output 3,
    // but of another node, so it is left alone.
    const std::int32_t expected[] = {1, -1, 2, 3};
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(CompareAt(*compare, i).OutputIdx, expected[i]) << i;
}

TEST(EventTriggeredTest, HoldsInAStepWhoseEventsNameItsEventWithinTheFirstSixteen)
{
    ScriptedNode source = MakeScripted();
    OwnedGraphObject<event_triggered> trigger = MakeTrigger(source.get(), 0, "Jump");
    EXPECT_EQ(trigger->GetConditionalKind(), 1);

    // Neither name matches: event names are compared with regard to case, so "jump" is not "Jump".
    source->events = {{0.1f, "Land"}, {0.2f, "jump"}};
    EXPECT_FALSE(trigger->GetValue(1.0f));
    // The matching event may stand behind others. The query also moves on to time 2, so that no
    // value held for time 1 can answer it.
    source->events.push_back({0.3f, "Jump"});
    EXPECT_TRUE(trigger->GetValue(2.0f));

    // Fifteen steps put "Jump" in sixteenth place, the last one looked at. The insertion below
    // pushes it to seventeenth, where it no longer counts although the step still contains it.
    source->events.assign(15, {0.1f, "Step"});
    source->events.push_back({0.2f, "Jump"});
    EXPECT_TRUE(trigger->GetValue(3.0f));
    source->events.insert(source->events.begin(), {0.0f, "Step"});
    EXPECT_FALSE(trigger->GetValue(4.0f));

    // The list is cut back to a single "Jump", so the false result for output -1 comes from the
    // cleared index and not from a missing event.
    source->events = {{0.3f, "Jump"}};
    EXPECT_FALSE(MakeTrigger(source.get(), -1, "Jump")->GetValue(1.0f));
    EXPECT_FALSE(MakeTrigger(source.get(), 0, "")->GetValue(1.0f));
}

TEST(EventTriggeredTest, RemovedNodesAndOutputsClearTheTarget)
{
    ScriptedNode source = MakeScripted();
    source->events = {{0.3f, "Jump"}};

    // The target is output 2. Removing output 1 shifts it down to 1 and keeps the event name;
    // removing output 1 again then hits the target itself, which clears the index to -1 and the
    // name to null.
    OwnedGraphObject<event_triggered> later = MakeTrigger(source.get(), 2, "Jump");
    later->NodeOutputRemoved(source.get(), 1);
    EXPECT_EQ(TriggerPart(*later).OutputIndex, 1);
    EXPECT_STREQ(TriggerPart(*later).EventName, "Jump");
    later->NodeOutputRemoved(source.get(), 1);
    EXPECT_EQ(TriggerPart(*later).OutputIndex, -1);
    EXPECT_EQ(TriggerPart(*later).EventName, nullptr);
    EXPECT_FALSE(later->GetValue(1.0f));

    // Losing the whole node clears the reference and the index, so the trigger is false even
    // though the source still has a "Jump" event to deliver.
    OwnedGraphObject<event_triggered> forgotten = MakeTrigger(source.get(), 0, "Jump");
    forgotten->ForgetNode(source.get());
    EXPECT_EQ(TriggerPart(*forgotten).OutputNodeToken.Object, nullptr);
    EXPECT_EQ(TriggerPart(*forgotten).OutputIndex, -1);
    EXPECT_FALSE(forgotten->GetValue(1.0f));
}

// The machine makes the conditionals of a written graph, which resolve their nodes in the graph's context;
// an empty node reference names the owning state machine, a reference to a token without an object is a
// missing node, and an owner token of another kind names no owner.
TEST(ConditionalLoadingTest, WrittenConditionalsResolveTheirNodesAndOwner)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    unsigned char* inputs = AddParametersToken(graph, {{"Speed", 0.0f, 10.0f, 4.0f}});
    unsigned char* signals = AddEventSourceToken(graph, "Signals", {"Jump", "Land"});
    // This token is never added as a child, so loading makes no object for it and "Lost" refers to
    // a missing node.
    unsigned char* orphan = graph.AddToken("anim_source");
    AddContainerOutput(graph, machine, PoseEdge, "Pose Output");
    graph.AddChild(machine, inputs);
    graph.AddChild(machine, signals);
    SetStateMachineOutputMaps(graph, machine, {{-1, -1}});
    graph.SetRoot(machine);
    // Speed delivers 4, so "Fast" holds with 4 > 3.
    unsigned char* fast = AddScalarCompareToken(graph, machine, "Fast", {{inputs, 0, CompareGreater, 3.0f}});
    unsigned char* idle = AddScalarCompareToken(graph, machine, "Idle", {{nullptr, 0, CompareEqual, 0.0f}});
    // Not-equal is the one operation that holds for NaN, yet a missing node still makes this
    // compare false: no value is made up for it.
    unsigned char* lost = AddScalarCompareToken(graph, machine, "Lost", {{orphan, 0, CompareNotEqual, 1.0f}});
    unsigned char* jumped = AddEventTriggeredToken(graph, machine, "Jumped", signals, 0, "Jump");
    // The owner token is the parameters node and not the machine. Were it accepted as owner, the
    // empty reference would read Speed and 4 > 3 would hold, so a false result shows that it was
    // refused.
    unsigned char* misowned = AddScalarCompareToken(graph, inputs, "Misowned", {{nullptr, 0, CompareGreater, 3.0f}});
    // The order of this list is the order of GetConditional, which the indices into made rely on.
    // "Misowned" is listed by the machine as well, although its owner token names another node.
    for (unsigned char* listed : {fast, idle, lost, jumped, misowned})
        graph.AppendTokenToList(machine, "state_machineToken", "Conditionals", listed);
    CapturedRuntimeLog log;
    LoadedGraph loaded(graph.Write(PointerWidth32));

    state_machine* owner = loaded.Graph().Made().front()->AsStateMachine();
    ASSERT_NE(owner, nullptr);
    ASSERT_EQ(owner->GetConditionalCount(), 5);
    std::vector<conditional*> made;
    for (std::int32_t i = 0; i < owner->GetConditionalCount(); ++i)
        made.push_back(owner->GetConditional(i));

    EXPECT_STREQ(made[0]->GetName(), "Fast");
    EXPECT_STREQ(made[3]->GetTypeName(), "event_triggered");
    EXPECT_TRUE(made[0]->GetValue(0.1f));
    EXPECT_TRUE(made[1]->GetValue(0.1f));
    EXPECT_FALSE(made[2]->GetValue(0.1f));
    EXPECT_FALSE(made[3]->GetValue(0.1f));
    // An owner that is no state machine is no owner: the empty reference names nothing to compare.
    EXPECT_FALSE(made[4]->GetValue(0.1f));
    // The loaded graph has its own objects, so the event source is found by the UID of the
    // builder's token and not by the builder's pointer.
    event_source* source = loaded.Graph().Node(graph.UIDOf(signals))->AsEventSource();
    ASSERT_NE(source, nullptr);
    // "Jumped" was false at 0.1 because no event was queued; the query at 0.2 is a new step and
    // finds this one.
    source->QueueEvent("Jump");
    EXPECT_TRUE(made[3]->GetValue(0.2f));
    // The missing node and the refused owner are both accepted without a message.
    EXPECT_TRUE(StateGraphMessages(log).empty());

    // Renaming copies the token: the file keeps its name.
    EXPECT_TRUE(made[0]->SetName("Running"));
    EXPECT_STREQ(made[0]->GetName(), "Running");
    EXPECT_STREQ(static_cast<const conditional_token*>(made[0]->FindTokenPart("conditionalToken"))->Name, "Fast");
}

// A conditional from a file is made under its kind's source name and copies its kind part there on the
// first edit; the part every conditional shares and its names go under the common source name.
TEST(ConditionalLoadingTest, EachKindIsMadeAndCopiedUnderItsOwnSourceName)
{
    // Pairs the source name under which a kind allocates with a function that adds a token of that
    // kind. Both functions share one signature, so the loop can treat the kinds alike.
    struct Case
    {
        const char* source;
        std::function<unsigned char*(StateGraphTokenBuilder&, unsigned char* machine, unsigned char* signals)> addToken;
    };
    const Case cases[] = {
        {"stategraph_scalar_compare",
         [](StateGraphTokenBuilder& g, unsigned char* machine, unsigned char* signals) {
             return AddScalarCompareToken(g, machine, "Fast", {{signals, 0, CompareGreater, 3.0f}});
         }},
        {"stategraph_event_triggered",
         [](StateGraphTokenBuilder& g, unsigned char* machine, unsigned char* signals) {
             return AddEventTriggeredToken(g, machine, "Jumped", signals, 0, "Jump");
         }},
    };
    for (const Case& c : cases)
    {
        StateGraphTokenBuilder graph;
        unsigned char* machine = graph.AddToken("state_machine");
        unsigned char* signals = AddEventSourceToken(graph, "Signals", {"Jump"});
        unsigned char* made = c.addToken(graph, machine, signals);
        graph.CharacterInfo();
        token_context context{0};
        // Recording starts once the tokens are built, so the counts begin with the making of the
        // conditional. The context and the hooks are declared before loaded and thus outlive it.
        RecordingAllocationHooks allocations;
        OwnedGraphObject<tokenized> loaded(CreateFromToken(&context, graph.TokenTypeOf(made), made));
        ASSERT_TRUE(loaded) << c.source;
        EXPECT_EQ(allocations.RequestsNamed(c.source), 1) << c.source << ": the conditional itself";
        // A change of name is enough to copy the whole token, kind part included. The count under
        // the kind's source name goes from 1 to 3: the object, its kind part and the data that
        // part points at.
        ASSERT_TRUE(loaded->SetName("Go"));
        EXPECT_EQ(allocations.RequestsNamed(c.source), 3)
            << c.source << ": and its kind part with what it points at (the compare list, the event name)";
        EXPECT_EQ(allocations.RequestsNamed("stategraph_conditional"), 3)
            << c.source << ": the common part, its name and the new name";
    }
}

TEST(ConditionalStateTest, TheLastTimeAndValueRoundTrip)
{
    // One object serves as both writer and reader. The callbacks are plain function pointers
    // without captures, so each gets back to the shared bytes by casting its self pointer down to
    // Buffer.
    struct Buffer : runtime_state_writer, runtime_state_reader
    {
        std::vector<unsigned char> bytes;
    } buffer;
    buffer.runtime_state_writer::Write = [](runtime_state_writer* self, std::int32_t count, const void* source) {
        auto& bytes = static_cast<Buffer*>(self)->bytes;
        bytes.insert(bytes.end(), static_cast<const unsigned char*>(source),
                     static_cast<const unsigned char*>(source) + count);
        return true;
    };
    buffer.runtime_state_reader::Read = [](runtime_state_reader* self, std::int32_t offset, std::int32_t count,
                                           void* destination) {
        auto& bytes = static_cast<Buffer*>(self)->bytes;
        // Limits a read to what is stored: with 4 bytes held, a request for 5 at offset 0 yields
        // 4, and an offset past the end yields 0 instead of a negative count. The caller learns of
        // a short read only from the returned number.
        const std::int32_t available = std::max(0, std::min(count, static_cast<std::int32_t>(bytes.size()) - offset));
        std::memcpy(destination, bytes.data() + offset, static_cast<std::size_t>(available));
        return available;
    };
    // Initial state 1 and Reset(3) leave the value true held for time 3, which is what gets
    // written.
    OwnedGraphObject<scalar_compare> saved = MakeCompare({}, false, 1);
    saved->Reset(3.0f);
    ASSERT_TRUE(saved->WriteRuntimeState(&buffer));
    EXPECT_EQ(buffer.bytes.size(), 5u);

    // This compare starts from state 0 and has an empty list, so evaluating it would give false.
    // Only the restored time and value can make the query at 3 true.
    OwnedGraphObject<scalar_compare> restored = MakeCompare({}, false, 0);
    std::int32_t offset = 0;
    ASSERT_TRUE(restored->ReadRuntimeState(&buffer, &offset));
    EXPECT_EQ(offset, 5);
    EXPECT_TRUE(restored->GetValue(3.0f));
    // With one of the five bytes missing and the offset back at 0, the read comes up short and
    // must be reported as a failure.
    buffer.bytes.pop_back();
    offset = 0;
    EXPECT_FALSE(restored->ReadRuntimeState(&buffer, &offset));
}
