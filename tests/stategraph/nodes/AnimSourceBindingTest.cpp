/*
 * Checks how an anim_source finds the animation its slot names and what it answers when it has
 * none. Binding has three results: an animation is bound, binding fails with logged reasons, or it
 * succeeds with nothing bound because a piece is missing. Both results without an animation go
 * through ExpectAnswersUnbound, so they must look the same to callers. In every test the tokens
 * are added to the world first, and nodes and the instance are fetched after Finish().
 */
#include "stategraph/nodes/AnimSource.h"

#include "animation/pose/PosePool.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/AnimSourceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace stategraph;
using anim_source_fixtures::AnimSourceWorld;
using anim_source_fixtures::SlotSpec;

namespace
{
// The pose is output 0, so Steps is output 1 and Stride output 2; ExpectAnswersUnbound uses those
// numbers, and reordering this list would break it.
const std::vector<AnimSourceOutputSpec> kBindingOutputs = {
    {EventEdge, "Steps", 0, "footsteps", 0}, {ScalarEdge, "Stride", 0, "Stride", anim_source_fixtures::StrideKey}};

struct BindCase
{
    const char* what;
    std::vector<SlotSpec> slots;
    bool bound;
    std::vector<std::string> messages;
};

// Messages are compared whole and in order. Index 3 lies outside the file's animations; index 1
// exists but holds Run where the slot expects Walk, which takes two messages to report.
const BindCase kBindCases[] = {
    {"a name that differs only in case binds", anim_source_fixtures::StandardSlots, true, {}},
    {"an index outside the file fails", {{"Walk", 3, ""}}, false, {"Out of range animation index in stategraph_anim_source"}},
    {"another animation than expected fails",
     {{"Walk", 1, "Walk"}},
     false,
     {"Found incorrect name in BindCharacter\n", "  expected ('Walk', found 'Run')\n"}},
};

// Whether the node answers as an unbound source does on every output.
void ExpectAnswersUnbound(anim_source& node)
{
    gr2_pose_cache* cache = MakePosePool();
    EXPECT_EQ(node.PoseAt(0, 0.5f, 0.0f, cache), nullptr);
    DestroyPosePool(cache);
    // Starting from ones shows that the node itself writes the zeros. Root motion and event
    // queries succeed with an empty answer, while the pose is null and the cycle queries return
    // false.
    std::array<float, 3> moved = {1, 1, 1};
    std::array<float, 3> turned = {1, 1, 1};
    EXPECT_TRUE(node.RootMotionOver(0, 1.0f, 0.5f, moved.data(), turned.data(), false));
    EXPECT_EQ(moved, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(turned, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(node.ScalarAt(2, 0.5f), 0.0f);
    std::array<event, 4> events{};
    std::int32_t count = -1;
    EXPECT_TRUE(node.SampleEventOutput(1, 1.0f, 1.0f, events.data(), 4, &count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(node.GetAllEvents(1, events.data(), 4, &count));
    EXPECT_EQ(count, 0);
    float start = 0.0f;
    float end = 0.0f;
    EXPECT_FALSE(node.CycleBounds(0, 0.5f, &start, &end));
    EXPECT_FALSE(node.LoopedWithin(0, 3.0f, 2.0f));
}
} // namespace

TEST(AnimSourceBindingTest, BindsTheSlotsAnimationOrFailsWithTheReason)
{
    for (const BindCase& c : kBindCases)
    {
        SCOPED_TRACE(c.what);
        AnimSourceWorld world(c.slots);
        unsigned char* token = world.Add({"Walk", world.Slot(0), false, 1.0f, kBindingOutputs});
        world.Finish();
        anim_source& walk = world.Node(token);
        CapturedRuntimeLog log;
        EXPECT_EQ(walk.BindCharacter(world.Instance()), c.bound);
        EXPECT_EQ(StateGraphMessages(log), c.messages);
        // One source name is expected per message, so a case that binds expects an empty list.
        EXPECT_EQ(StateGraphMessageSources(log), std::vector<std::string>(c.messages.size(), "stategraph_anim_source"));
        EXPECT_EQ(walk.BoundAnimation(), c.bound ? world.walk : nullptr);
        if (!c.bound)
            ExpectAnswersUnbound(walk);
    }
}

// A missing slot, file or track group binds nothing, without a message; the duration tells what is missing.
TEST(AnimSourceBindingTest, MissingPiecesLeaveTheNodeUnboundWithoutFailing)
{
    AnimSourceWorld world;
    unsigned char* noSlot = world.Add({"Idle", nullptr, false, 1.0f, kBindingOutputs});
    unsigned char* noGroup = world.Add({"Other", world.Slot(2), false, 1.0f, kBindingOutputs});
    unsigned char* noFile = world.Add({"Walk", world.Slot(0), false, 1.0f, kBindingOutputs});
    world.Finish();
    CapturedRuntimeLog log;
    // Asked before any binding, when the node has not looked up its animation yet: the duration is
    // then 1, not the clip's length.
    EXPECT_EQ(world.Node(noGroup).OutputDuration(0), 1.0f);
    for (unsigned char* token : {noSlot, noGroup, noFile})
    {
        anim_source& node = world.Node(token);
        // The file is shared by all three sources, so its info is cleared only when the last one's
        // turn comes. With noFile earlier in the list, noGroup would lose its animation and fail
        // the clip length check below.
        if (token == noFile)
            world.File().SourceInfo = nullptr;
        EXPECT_TRUE(node.BindCharacter(world.Instance())) << node.GetName();
        EXPECT_EQ(node.BoundAnimation(), nullptr);
        ExpectAnswersUnbound(node);
        if (token == noGroup)
        {
            // The animation itself was found and only its track group is missing, so its length is
            // known even though BoundAnimation() is null.
            EXPECT_EQ(node.OutputDuration(0), anim_source_fixtures::ClipSeconds);
        }
    }
    EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{});
    // A source without a slot has no duration at all (-1), whereas one whose file is missing keeps
    // the unbound value of 1.
    EXPECT_EQ(world.Node(noSlot).OutputDuration(0), -1.0f);
    EXPECT_EQ(world.Node(noFile).OutputDuration(0), 1.0f);

    // An instance without a character info has nothing to look the slot up in: no duration, not the
    // unbound node's 1.
    character_instance withoutInfo = *world.Instance();
    // Changed on a copy, so the world's own instance keeps its info.
    withoutInfo.Info = nullptr;
    anim_source& walk = world.Node(noGroup);
    walk.BindCharacter(&withoutInfo);
    EXPECT_EQ(walk.OutputDuration(0), -1.0f);
    // The copy is destroyed before the world, so the node has to let go of it here or keep a
    // pointer to a dead instance.
    walk.UnbindCharacter();
}

TEST(AnimSourceBindingTest, UnbindingReleasesTheAnimationAndRootMotionMode)
{
    AnimSourceWorld world;
    unsigned char* walkToken = world.Add({"Walk", world.Slot(0), false, 1.0f, {}});
    unsigned char* runToken = world.Add({"Run", world.Slot(1), false, 1.0f, {}});
    world.Finish();
    anim_source& walk = world.Node(walkToken);
    anim_source& run = world.Node(runToken);
    EXPECT_EQ(walk.OutputDuration(0), 1.0f);
    ASSERT_TRUE(walk.BindCharacter(world.Instance()));
    ASSERT_TRUE(run.BindCharacter(world.Instance()));
    EXPECT_EQ(walk.RootMotionMode(), RootMotionMode::None);
    // Both sources are bound to one instance, yet each keeps its own root motion mode.
    EXPECT_EQ(run.RootMotionMode(), RootMotionMode::FixedLoopMotion);
    EXPECT_EQ(walk.OutputDuration(0), anim_source_fixtures::ClipSeconds);
    walk.UnbindCharacter();
    EXPECT_EQ(walk.BoundAnimation(), nullptr);
    EXPECT_EQ(walk.GetInstance(), nullptr);
    EXPECT_EQ(walk.RootMotionMode(), RootMotionMode::None);
    // The duration returns to the value it had before binding, so no clip length is left behind.
    EXPECT_EQ(walk.OutputDuration(0), 1.0f);
}
