/*
 * Checks changes to an anim_source: adding and removing outputs, dropping its slot, and saving its
 * clock, then reads written sources back from a file. A loaded source starts from the part stored
 * with its token, and an edit has to land in the node's own copy, so several tests keep a pointer
 * to the token's part and check that it stays unchanged. Output 0 is the pose; output n has its
 * track data in entry n - 1 of both the scalar and the event array.
 */
#include "stategraph/nodes/AnimSource.h"

#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/nodes/NodeVisitor.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/AnimSourceFixture.h"
#include "tests/stategraph/nodes/RuntimeStateBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace stategraph;
using anim_source_fixtures::AnimSourceWorld;

namespace
{
// After the pose these become outputs 1, 2 and 3, described by entries 0, 1 and 2. Scalar and
// event outputs are mixed on purpose of the shared numbering, which the removal and read-back
// tests rely on.
const std::vector<AnimSourceOutputSpec> kEditedOutputs = {
    {ScalarEdge, "Stride", 0, "Stride", anim_source_fixtures::StrideKey},
    {EventEdge, "Steps", 0, "Footsteps", 0},
    {EventEdge, "Loops", 1, "", 0}};

struct EntryVisitor : node_visitor
{
    void Visit(std::int32_t entry, node&) override { seen = entry; }
    std::int32_t seen = -1;
};

std::vector<std::string> OutputNames(const node& source)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < source.GetNumOutputs(); ++i)
        names.emplace_back(source.GetOutputName(i));
    return names;
}
} // namespace

TEST(AnimSourceEditingTest, AFreshSourceHasItsPoseOutputAndGrowsEdgeEntriesWithOutputs)
{
    // FindCreateNew returns a function, which is called at once; the owner then destroys the
    // object when the test ends.
    OwnedGraphObject<anim_source> fresh(FindCreateNew("anim_source")()->AsAnimSource());
    ASSERT_NE(fresh, nullptr);
    EXPECT_STREQ(fresh->GetTypeName(), "anim_source");
    EXPECT_STREQ(fresh->GetName(), "anim_source");
    EXPECT_EQ(OutputNames(*fresh), std::vector<std::string>{"Animation"});
    EXPECT_EQ(fresh->GetOutputType(0), PoseEdge);
    EXPECT_EQ(fresh->Part().Speed, 1.0f);
    EXPECT_EQ(fresh->Part().ClampedLooping, 0);
    EXPECT_EQ(fresh->Part().AnimationSlot, nullptr);
    EntryVisitor visitor;
    fresh->AcceptVisitor(visitor);
    EXPECT_EQ(visitor.seen, 21);

    EXPECT_EQ(fresh->AppendOutputEdge(EventEdge, "Steps"), 1);
    EXPECT_EQ(fresh->AppendOutputEdge(ScalarEdge, "Stride"), 2);
    // One event and one scalar output were added, yet both arrays have two entries, since each
    // output takes a place in both. Entry 1 of the event array belongs to Stride, a scalar, and so
    // has no track name.
    EXPECT_EQ(fresh->Part().EventEdgeCount, 2);
    EXPECT_EQ(fresh->Part().ScalarEdgeCount, 2);
    EXPECT_EQ(fresh->Part().EventEdges[1].TrackName, nullptr);
    // The pose output cannot be removed, and 3 is one past the last output, so both calls must
    // change nothing.
    EXPECT_FALSE(fresh->DeleteOutputEdge(0));
    EXPECT_FALSE(fresh->DeleteOutputEdge(3));
    EXPECT_TRUE(fresh->DeleteOutputEdge(1));
    EXPECT_EQ(OutputNames(*fresh), (std::vector<std::string>{"Animation", "Stride"}));
    EXPECT_EQ(fresh->Part().ScalarEdgeCount, 1);
}

// Removing an output of a loaded source edits the node's copy; the outputs behind it keep their tracks.
TEST(AnimSourceEditingTest, RemovingAnOutputShiftsTheEntriesBehindIt)
{
    AnimSourceWorld world;
    unsigned char* token = world.Add({"Walk", world.Slot(0), false, 1.0f, kEditedOutputs});
    world.Finish();
    anim_source& walk = world.Node(token);
    const auto* filePart = reinterpret_cast<const anim_source_part*>(world.graph.KindPart(token));
    // Removing Stride drops entry 0 from both arrays: Steps moves from entry 1 to 0 and Loops from
    // 2 to 1. If names and entries did not shift together, an output would play another one's
    // track.
    ASSERT_TRUE(walk.DeleteOutputEdge(1));
    EXPECT_EQ(OutputNames(walk), (std::vector<std::string>{"Animation", "Steps", "Loops"}));
    EXPECT_EQ(filePart->EventEdgeCount, 3);
    ASSERT_EQ(walk.Part().EventEdgeCount, 2);
    EXPECT_STREQ(walk.Part().EventEdges[0].TrackName, "Footsteps");
    EXPECT_EQ(walk.Part().EventEdges[1].UseAnimEvents, 1);

    ASSERT_TRUE(walk.BindCharacter(world.Instance()));
    std::array<event, 4> events{};
    std::int32_t count = 0;
    // Sampling with the new output numbers shows that the bound node also follows the shifted
    // entries: output 1 gives the footstep and output 2 the loop event.
    ASSERT_TRUE(walk.SampleEventOutput(1, 1.0f, 0.25f, events.data(), 4, &count));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(events[0].Text, "Step");
    ASSERT_TRUE(walk.SampleEventOutput(2, 2.25f, 0.5f, events.data(), 4, &count));
    ASSERT_EQ(count, 1);
    EXPECT_STREQ(events[0].Text, "Looped");
}

TEST(AnimSourceEditingTest, ForgettingItsSlotLeavesTheFileAlone)
{
    AnimSourceWorld world;
    unsigned char* token = world.Add({"Walk", world.Slot(0), false, 1.0f, {}});
    world.Finish();
    anim_source& walk = world.Node(token);
    const auto* filePart = reinterpret_cast<const anim_source_part*>(world.graph.KindPart(token));
    // Forgetting a slot this source does not use must leave its own slot in place.
    walk.ForgetAnimationSlot(reinterpret_cast<const animation_slot*>(world.Slot(1)));
    EXPECT_EQ(walk.Part().AnimationSlot, filePart->AnimationSlot);
    walk.ForgetAnimationSlot(reinterpret_cast<const animation_slot*>(world.Slot(0)));
    EXPECT_EQ(walk.Part().AnimationSlot, nullptr);
    EXPECT_NE(filePart->AnimationSlot, nullptr);
    // Without a slot, binding still succeeds but finds no animation, just as for a source that was
    // made without one.
    EXPECT_TRUE(walk.BindCharacter(world.Instance()));
    EXPECT_EQ(walk.BoundAnimation(), nullptr);
    EXPECT_EQ(walk.OutputDuration(0), -1.0f);
}

TEST(AnimSourceEditingTest, TheClockOffsetIsSavedAndRestored)
{
    AnimSourceWorld world;
    unsigned char* token = world.Add({"Walk", world.Slot(0), false, 2.0f, {}});
    world.Finish();
    anim_source& walk = world.Node(token);
    ASSERT_TRUE(walk.BindCharacter(world.Instance()));
    // At speed 2, restarting at 1.5 stores an offset of -1.5 * 2 = -3, the value expected after
    // the restore.
    walk.RestartClockAt(0, 1.5f);
    RuntimeStateBytes state;
    ASSERT_TRUE(walk.WriteRuntimeState(&state));
    EXPECT_EQ(state.bytes.size(), 4u);
    // Moves the clock away from the saved value, so that the restore has something to undo.
    walk.RestartClockAt(0, 4.0f);
    std::int32_t offset = 0;
    ASSERT_TRUE(walk.ReadRuntimeState(&state, &offset));
    // Reading moves the offset past the four bytes it used, so the next reader can go on from
    // there.
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(walk.ClockOffset(), -3.0f);
    // One byte short of the saved value: the read must fail and leave the clock offset as it was.
    state.bytes.resize(3);
    offset = 0;
    EXPECT_FALSE(walk.ReadRuntimeState(&state, &offset));
    EXPECT_EQ(walk.ClockOffset(), -3.0f);
}

// The writer's sources read back from a 32-bit file as they were made.
TEST(AnimSourceEditingTest, WrittenSourcesReadBack)
{
    StateGraphTokenBuilder graph;
    unsigned char* slot = graph.AddAnimationSlot("Jump");
    unsigned char* machine = graph.AddToken("state_machine");
    unsigned char* jump = AddAnimSourceToken(graph, {"Jump", slot, true, 0.5f, kEditedOutputs});
    graph.AddChild(machine, jump);
    graph.SetRoot(machine);
    const LoadedGraph loaded(graph.Write(PointerWidth32));
    // The token pointer belongs to the builder, so the loaded node is found by the UID that both
    // share.
    node* made = loaded.Graph().Node(graph.UIDOf(jump));
    ASSERT_NE(made, nullptr);
    anim_source* source = made->AsAnimSource();
    ASSERT_NE(source, nullptr);
    EXPECT_STREQ(source->GetName(), "Jump");
    EXPECT_EQ(OutputNames(*source), (std::vector<std::string>{"Animation", "Stride", "Steps", "Loops"}));
    const anim_source_part& part = source->Part();
    ASSERT_NE(part.AnimationSlot, nullptr);
    EXPECT_STREQ(part.AnimationSlot->Name, "Jump");
    EXPECT_EQ(part.ClampedLooping, 1);
    EXPECT_EQ(part.Speed, 0.5f);
    // One scalar and two event outputs give three entries in each array, so Steps, output 2, is
    // read from event entry 1.
    ASSERT_EQ(part.ScalarEdgeCount, 3);
    ASSERT_EQ(part.EventEdgeCount, 3);
    EXPECT_STREQ(part.ScalarEdges[0].TrackName, "Stride");
    EXPECT_EQ(part.ScalarEdges[0].TrackKey, anim_source_fixtures::StrideKey);
    EXPECT_STREQ(part.EventEdges[1].TrackName, "Footsteps");
    EXPECT_EQ(part.EventEdges[2].UseAnimEvents, 1);
    EXPECT_EQ(part.EventEdges[2].TrackName, nullptr);
}
