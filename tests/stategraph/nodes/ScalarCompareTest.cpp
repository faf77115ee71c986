/*
 * Checks scalar compares from the bare comparison up to conditionals read back from a written
 * file, and event triggers where both kinds share behaviour. Most tests build tokens, call Finish,
 * then fetch the live conditional by its token. The probe node supplies the scalars and counts how
 * often it is asked, which tells a kept answer from a fresh evaluation. A conditional keeps its
 * answer for the time it was asked at, so a test that wants a new evaluation has to move the time
 * on.
 */
#include "stategraph/nodes/ScalarCompare.h"

#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/nodes/RuntimeStateStream.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/ConditionalProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using namespace stategraph;
using conditional_fixtures::ConditionalGraph;

namespace
{
// NaN is unequal to every number and neither below nor above it, so an ordered compare or an
// equality with it fails.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct OperationCase
{
    std::int32_t operation;
    // Whether it holds for 1 vs 2, 2 vs 2, 3 vs 2 and NaN vs 2.
    bool below;
    bool equal;
    bool above;
    bool notANumber;
};

// By their columns, operations 0 to 5 act as <, >, <=, >=, == and !=. Only 5 holds for NaN. The
// values 6 and -1 lie just outside that range and hold for nothing.
const OperationCase kOperationCases[] = {
    {0, true, false, false, false}, {1, false, false, true, false}, {2, true, true, false, false},
    {3, false, true, true, false},  {4, false, true, false, false},  {5, true, false, true, true},
    {6, false, false, false, false}, {-1, false, false, false, false},
};

// A runtime-state stream over a byte vector.
struct ConditionalStateBytes : runtime_state_writer, runtime_state_reader
{
    // Both bases call back through a plain function pointer, so each is given a static function
    // that finds its way back to this object.
    ConditionalStateBytes()
        : runtime_state_writer{&ConditionalStateBytes::Append}, runtime_state_reader{&ConditionalStateBytes::ReadAt}
    {
    }
    static bool Append(runtime_state_writer* writer, std::int32_t count, const void* source)
    {
        // The static_cast goes from the base to the whole object, which also adjusts the address
        // where the two bases lie at different offsets.
        auto& self = static_cast<ConditionalStateBytes&>(*writer);
        const auto* from = static_cast<const unsigned char*>(source);
        self.bytes.insert(self.bytes.end(), from, from + count);
        return true;
    }
    static std::int32_t ReadAt(runtime_state_reader* reader, std::int32_t offset, std::int32_t count, void* destination)
    {
        auto& self = static_cast<ConditionalStateBytes&>(*reader);
        // Never copies beyond the bytes held: with 5 bytes, a read of 4 at offset 4 gives min(4,
        // 1) = 1. A result below the count asked for is how the caller learns that the state ends
        // early.
        const std::int32_t available = std::max(0, std::min(count, static_cast<std::int32_t>(self.bytes.size()) - offset));
        std::memcpy(destination, self.bytes.data() + offset, static_cast<std::size_t>(available));
        return available;
    }
    std::vector<unsigned char> bytes;
};

// Reads through Part(), the token the conditional uses now, so edits made to its own copy show up
// here.
std::vector<std::int32_t> CompareOutputs(const scalar_compare& compare)
{
    std::vector<std::int32_t> outputs;
    for (std::int32_t i = 0; i < compare.GetCompareCount(); ++i)
        outputs.push_back(compare.Part().Compares[i].OutputIdx);
    return outputs;
}
} // namespace

// Calls CompareHolds without any graph, so a failure here lies in the comparison itself and not in
// lists or kept answers.
TEST(ScalarCompareTest, OperationsCompareWithTheReference)
{
    for (const OperationCase& c : kOperationCases)
    {
        SCOPED_TRACE(c.operation);
        EXPECT_EQ(CompareHolds(c.operation, 1.0f, 2.0f), c.below);
        EXPECT_EQ(CompareHolds(c.operation, 2.0f, 2.0f), c.equal);
        EXPECT_EQ(CompareHolds(c.operation, 3.0f, 2.0f), c.above);
        EXPECT_EQ(CompareHolds(c.operation, kNaN, 2.0f), c.notANumber);
    }
}

// Any one compare or all of them; a compare of a missing node or a cleared output never holds, and an
// empty node reference reads the owning machine (whose outputs answer 0).
TEST(ScalarCompareTest, CompareListsHoldAnyOrAll)
{
    ConditionalGraph graph;
    // This token is never added to the graph, so a compare that names it finds no node.
    unsigned char* stray = graph.builder.AddToken("blend");
    // Each entry is node, output, operation and reference: output 0 > 2 and output 1 < 5.
    const std::vector<ScalarCompareSpec> compares = {{graph.probe, 0, 1, 2.0f}, {graph.probe, 1, 0, 5.0f}};
    unsigned char* any = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "Any", compares));
    unsigned char* all = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "All", compares, true));
    unsigned char* none = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "None", {}));
    // Operation 5 is "not equal", so a missing node read as 0 would hold against 1. False
    // therefore shows that the compare fails outright.
    unsigned char* missing = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "Missing", {{stray, 0, 5, 1.0f}}));
    unsigned char* cleared = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "Cleared", {{graph.probe, -1, 5, 1.0f}}));
    // Compares for equality with 0, so it holds only because the machine's output answers 0.
    unsigned char* owner = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "Owner", {{nullptr, 0, 4, 0.0f}}));
    graph.Finish();
    CapturedRuntimeLog log;
    // For {3, 6}, 3 > 2 holds and 6 < 5 does not, so "Any" is true and "All" is false.
    const struct
    {
        std::vector<float> scalars;
        bool any;
        bool all;
    } steps[] = {{{3, 4}, true, true}, {{3, 6}, true, false}, {{1, 4}, true, false}, {{1, 6}, false, false}};
    float t = 0.0f;
    for (const auto& step : steps)
    {
        graph.Probe().scalars = step.scalars;
        // Without a new time both conditionals would repeat the answer of the step before.
        t += 0.5f;
        EXPECT_EQ(graph.Conditional(any).GetValue(t), step.any) << t;
        EXPECT_EQ(graph.Conditional(all).GetValue(t), step.all) << t;
    }
    // An empty list holds for nothing, even though no compare in it fails.
    EXPECT_FALSE(graph.Conditional(none).GetValue(t));
    EXPECT_FALSE(graph.Conditional(missing).GetValue(t));
    EXPECT_FALSE(graph.Conditional(cleared).GetValue(t));
    EXPECT_EQ(static_cast<scalar_compare&>(graph.Conditional(owner)).CompareNode(0), graph.Machine());
    EXPECT_TRUE(graph.Conditional(owner).GetValue(t));
    // Missing nodes and cleared outputs are ordinary cases that log nothing.
    EXPECT_TRUE(log.Messages().empty());
}

// Every test within one step sees one evaluation; a reset answers InitialState until the next step.
TEST(ScalarCompareTest, OneEvaluationPerStepAndResetsAnswerTheInitialState)
{
    ConditionalGraph graph;
    // The flags after the list are AndConditional (false) and InitialState (true). A reset thus
    // answers true where evaluating 1 > 2 gives false, which keeps the two apart.
    unsigned char* token = graph.Add(AddScalarCompareToken(graph.builder, graph.machine, "Fast", {{graph.probe, 0, 1, 2.0f}},
                                                           false, true));
    graph.Finish();
    conditional& fast = graph.Conditional(token);
    graph.Probe().scalars = {1.0f};
    EXPECT_FALSE(fast.GetValue(1.0f));
    graph.Probe().scalars = {3.0f};
    // The probe now reads 3, but the time is still 1.0, so the first answer stands and no second
    // query is made.
    EXPECT_FALSE(fast.GetValue(1.0f));
    EXPECT_EQ(graph.Probe().scalarQueries, 1);
    EXPECT_TRUE(fast.GetValue(1.5f));
    EXPECT_EQ(graph.Probe().scalarQueries, 2);
    graph.Probe().scalars = {1.0f};
    // The probe is back at 1, so the true that follows can only be InitialState; the query count
    // stays at 2 as well.
    fast.Reset(2.0f);
    EXPECT_TRUE(fast.GetValue(2.0f));
    EXPECT_EQ(graph.Probe().scalarQueries, 2);
    EXPECT_FALSE(fast.GetValue(2.5f));

    // The saved state answers the same without evaluating.
    ConditionalStateBytes state;
    ASSERT_TRUE(fast.WriteRuntimeState(&state));
    EXPECT_EQ(state.bytes.size(), 5u);
    // Replaces the kept answer and time, so that the false checked below has to come from the
    // bytes read back.
    fast.Reset(7.0f);
    std::int32_t offset = 0;
    ASSERT_TRUE(fast.ReadRuntimeState(&state, &offset));
    EXPECT_EQ(offset, 5);
    // Evaluating now would give 3 > 2, true. False at 2.5 with the count still at 3 shows that
    // both the answer and its time were restored.
    graph.Probe().scalars = {3.0f};
    EXPECT_FALSE(fast.GetValue(2.5f));
    EXPECT_EQ(graph.Probe().scalarQueries, 3);
    // Leaves 4 of the 5 bytes. The offset goes back to 0 because the successful read moved it to
    // 5.
    state.bytes.pop_back();
    offset = 0;
    EXPECT_FALSE(fast.ReadRuntimeState(&state, &offset));
}

// Edits go to the conditional's own copy of its token; the file keeps its compares.
TEST(ScalarCompareTest, RemovedOutputsAndForgottenNodesClearTheirCompares)
{
    ConditionalGraph graph;
    unsigned char* token = graph.Add(AddScalarCompareToken(
        graph.builder, graph.machine, "Edited", {{graph.probe, 1, 5, 0.0f}, {graph.probe, 2, 5, 0.0f}, {graph.probe, 3, 5, 0.0f}, {nullptr, 2, 5, 0.0f}}));
    graph.Finish();
    auto& compare = static_cast<scalar_compare&>(graph.Conditional(token));
    // Output 1 lies before the removed one and stays, 2 becomes -1, and 3 moves down to 2. The
    // last compare also says 2, but on the machine, so it is untouched.
    compare.NodeOutputRemoved(graph.Probe().AsNode(), 2);
    EXPECT_EQ(CompareOutputs(compare), (std::vector<std::int32_t>{1, -1, 2, 2}));
    // The builder's token still says 2 where the conditional's copy says -1.
    const auto* filePart = reinterpret_cast<const scalar_compare_part*>(graph.builder.KindPart(token));
    EXPECT_EQ(filePart->Compares[1].OutputIdx, 2);
    // Clears every compare on the probe, the output number as well as the node reference, and
    // leaves the machine's compare alone.
    compare.ForgetNode(&graph.Probe());
    EXPECT_EQ(CompareOutputs(compare), (std::vector<std::int32_t>{-1, -1, -1, 2}));
    EXPECT_EQ(compare.CompareNode(0), nullptr);
    EXPECT_EQ(compare.Part().Compares[0].OutputNodeToken.Object, nullptr);
    EXPECT_EQ(compare.CompareNode(3), graph.Machine());
    // The probe's outputs would all differ from 0; the owner's output 2 does not.
    graph.Probe().scalars = {1, 1, 1, 1};
    // Calls Evaluate directly, so no kept answer can hide whether the probe is still asked.
    EXPECT_FALSE(compare.Evaluate(1.0f, 0.0f));
    EXPECT_EQ(graph.Probe().scalarQueries, 0);
}

TEST(ScalarCompareTest, FreshConditionalsAreUnnamedAndTakeNames)
{
    for (const char* kind : {"scalar_compare", "event_triggered"})
    {
        // FindCreateNew returns the kind's factory function, and the second pair of parentheses
        // calls it. The owner takes the new object at once, so a failed assertion does not leak
        // it.
        OwnedGraphObject<tokenized> fresh(FindCreateNew(kind)());
        ASSERT_NE(fresh, nullptr);
        conditional* test = fresh->AsConditional();
        ASSERT_NE(test, nullptr);
        EXPECT_STREQ(test->GetTypeName(), kind);
        EXPECT_EQ(test->GetConditionalKind(), std::strcmp(kind, "scalar_compare") == 0 ? 0 : 1);
        EXPECT_STREQ(test->GetName(), "<unnamed>");
        EXPECT_TRUE(test->SetName("Ready"));
        EXPECT_STREQ(test->GetName(), "Ready");
        // With no compares and no event set up, neither kind has anything that could hold.
        EXPECT_FALSE(test->GetValue(1.0f));
    }
}

// Conditionals written to a 32-bit file read back with their owner and compares.
TEST(ScalarCompareTest, WrittenConditionalsReadBack)
{
    StateGraphTokenBuilder builder;
    unsigned char* machine = builder.AddToken("state_machine");
    unsigned char* probe = builder.AddToken("blend");
    builder.AddChild(machine, probe);
    // Every value differs from its neighbours and from 0, so a field that was swapped or lost on
    // the way shows up in the checks below.
    unsigned char* compare = AddScalarCompareToken(builder, machine, "Fast", {{probe, 1, 3, 2.5f}}, true, true);
    unsigned char* trigger = AddEventTriggeredToken(builder, machine, "Jumped", nullptr, 2, "Jump");
    builder.SetRoot(machine);
    LoadedGraph loaded(builder.Write(PointerWidth32));
    const auto* machinePart = static_cast<const state_machine_part*>(loaded.Graph().Node(builder.UIDOf(machine))->FindTokenPart("state_machineToken"));
    ASSERT_NE(machinePart, nullptr);
    // An assertion, since the two entries are indexed next. They come back in the order they were
    // added: the compare, then the trigger.
    ASSERT_EQ(machinePart->ConditionalCount, 2);
    OwnedGraphObject<tokenized> first(CreateFromToken(&loaded.Context(), machinePart->Conditionals[0].Type, machinePart->Conditionals[0].Object));
    OwnedGraphObject<tokenized> second(CreateFromToken(&loaded.Context(), machinePart->Conditionals[1].Type, machinePart->Conditionals[1].Object));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* fast = static_cast<scalar_compare*>(first->AsConditional());
    // The conditional is made straight from its token here, so the test captures the links itself
    // before it asks for the owner and the compared node.
    fast->CaptureLinks();
    EXPECT_EQ(first->UID(), builder.UIDOf(compare));
    EXPECT_STREQ(fast->GetName(), "Fast");
    EXPECT_EQ(fast->ConditionalPart().InitialState, 1);
    EXPECT_EQ(fast->Owner(), loaded.Graph().Node(builder.UIDOf(machine)));
    EXPECT_EQ(fast->Part().AndConditional, 1);
    ASSERT_EQ(fast->GetCompareCount(), 1);
    EXPECT_EQ(fast->CompareNode(0), loaded.Graph().Node(builder.UIDOf(probe)));
    EXPECT_EQ(fast->Part().Compares[0].OutputIdx, 1);
    EXPECT_EQ(fast->Part().Compares[0].Operation, 3);
    EXPECT_EQ(fast->Part().Compares[0].ReferenceValue, 2.5f);
    EXPECT_EQ(second->UID(), builder.UIDOf(trigger));
    EXPECT_STREQ(second->GetName(), "Jumped");
    EXPECT_STREQ(static_cast<const event_triggered_part*>(second->FindTokenPart("event_triggeredToken"))->EventName, "Jump");
}
