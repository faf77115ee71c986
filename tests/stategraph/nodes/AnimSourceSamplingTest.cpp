#include "stategraph/nodes/AnimSource.h"

#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/nodes/AnimSourceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace anim;

using namespace stategraph;
using anim_source_fixtures::AnimSourceWorld;
using anim_source_fixtures::ClipSeconds;

namespace
{
// A bound walk, a clamped walk and a run, at the speeds given.
class AnimSourceSamplingTest : public testing::Test
{
protected:
    void Make(float speed)
    {
        const std::vector<AnimSourceOutputSpec> outputs = {
            {ScalarEdge, "Stride", 0, "Stride", anim_source_fixtures::StrideKey},
            {ScalarEdge, "Wrong key", 0, "Stride", anim_source_fixtures::StrideKey + 1},
            {EventEdge, "Steps", 0, "Footsteps", 0}};
        walkToken = world.Add({"Walk", world.Slot(0), false, speed, outputs});
        holdToken = world.Add({"Hold", world.Slot(0), true, speed, {}});
        runToken = world.Add({"Run", world.Slot(1), false, speed, {}});
        world.Finish();
        for (unsigned char* token : {walkToken, holdToken, runToken})
            ASSERT_TRUE(world.Node(token).BindCharacter(world.Instance()));
    }

    // The root's x in the pose of the node at t (the walk's root x is its animation time up to 1 second).
    float RootXAt(anim_source& node, float t)
    {
        gr2_local_pose* pose = node.PoseAt(0, t, 0.0f, cache);
        if (pose == nullptr)
            return -100.0f;
        const float x = pose->Transforms[0].Transform.Position[0];
        ReturnPooledPose(cache, pose);
        return x;
    }

    // The translation over (t - dt, t]; NaN when the call fails.
    float RootMotionX(anim_source& node, float t, float dt)
    {
        std::array<float, 3> moved{};
        std::array<float, 3> turned{};
        if (!node.RootMotionOver(0, t, dt, moved.data(), turned.data(), false))
            return std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(moved[1], 0.0f);
        EXPECT_EQ(turned, (std::array<float, 3>{0, 0, 0}));
        return moved[0];
    }

    void TearDown() override { DestroyPosePool(cache); }

    AnimSourceWorld world;
    gr2_pose_cache* cache = MakePosePool();
    unsigned char* walkToken = nullptr;
    unsigned char* holdToken = nullptr;
    unsigned char* runToken = nullptr;
};
} // namespace

TEST_F(AnimSourceSamplingTest, PosesFollowTheLocalClock)
{
    Make(2.0f);
    anim_source& walk = world.Node(walkToken);
    anim_source& hold = world.Node(holdToken);
    EXPECT_NEAR(RootXAt(walk, 0.25f), 0.5f, 1e-5f);
    // Local time 3 wraps to 1.
    EXPECT_NEAR(RootXAt(walk, 1.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(RootXAt(hold, 0.25f), 0.5f, 1e-5f);
    EXPECT_NEAR(RootXAt(hold, 0.95f), 0.1f, 1e-5f);
    // After its end a clamped source holds the last frame where a looping one goes on.
    EXPECT_NEAR(RootXAt(hold, 2.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(RootXAt(walk, 2.5f), 1.0f, 1e-5f);
    walk.RestartClockAt(0, 3.3f);
    EXPECT_FLOAT_EQ(walk.ClockOffset(), -6.6f);
    EXPECT_NEAR(RootXAt(walk, 3.3f), 0.0f, 1e-5f);
    EXPECT_NEAR(RootXAt(walk, 3.55f), 0.5f, 1e-5f);
    // Without a cache the pool refuses the pose as a caller's fault.
    CapturedRuntimeLog log;
    EXPECT_EQ(walk.PoseAt(0, 1.0f, 0.0f, nullptr), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{modelfile::ParameterCheckFailedMessage});
}

TEST_F(AnimSourceSamplingTest, CycleBoundsAndClockAlignment)
{
    Make(2.0f);
    anim_source& walk = world.Node(walkToken);
    float start = 0.0f;
    float end = 0.0f;
    ASSERT_TRUE(walk.CycleBounds(0, 1.5f, &start, &end));
    EXPECT_FLOAT_EQ(start, 1.0f);
    EXPECT_FLOAT_EQ(end, 2.0f);
    // The reference stands a quarter into its marks: the walk moves to a quarter between its own.
    walk.AlignClock(0, 1.0f, 0.0f, 4.0f, 10.0f, 14.0f);
    EXPECT_FLOAT_EQ(walk.ClockOffset(), 20.0f);
    EXPECT_FLOAT_EQ(UnclampedLocalTime(walk.Clock(), 1.0f), 22.0f);
    // A reference cycle without length leaves the clock alone.
    walk.AlignClock(0, 1.0f, 3.0f, 3.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(walk.ClockOffset(), 20.0f);
}

TEST_F(AnimSourceSamplingTest, AStoppedClockHasNoCycles)
{
    Make(0.0f);
    float start = 0.0f;
    float end = 0.0f;
    EXPECT_FALSE(world.Node(walkToken).CycleBounds(0, 1.5f, &start, &end));
    EXPECT_FALSE(world.Node(walkToken).LoopedWithin(0, 5.0f, 4.0f));
    EXPECT_FALSE(world.Node(walkToken).FindEventTimes(3, 1.5f, "Step", &start, &end));
}

TEST_F(AnimSourceSamplingTest, RootMotionCoversTheStepInEitherDirection)
{
    Make(1.0f);
    anim_source& run = world.Node(runToken);
    const float perSecond = anim_source_fixtures::RunLoopDistance / ClipSeconds;
    EXPECT_FLOAT_EQ(RootMotionX(run, 1.5f, 0.5f), 0.5f * perSecond);
    EXPECT_TRUE(std::isnan(RootMotionX(run, 1.5f, -0.5f)));
    EXPECT_FALSE(run.RootMotionOver(0, 1.5f, 0.5f, nullptr, nullptr, false));
    // The walk carries no root motion.
    EXPECT_EQ(RootMotionX(world.Node(walkToken), 1.5f, 0.5f), 0.0f);
}

TEST(AnimSourceRootMotionTest, AClockRunningBackwardsMovesBack)
{
    AnimSourceWorld world;
    unsigned char* token = world.Add({"Run", world.Slot(1), false, -1.0f, {}});
    world.Finish();
    anim_source& run = world.Node(token);
    ASSERT_TRUE(run.BindCharacter(world.Instance()));
    std::array<float, 3> moved{};
    std::array<float, 3> turned{};
    ASSERT_TRUE(run.RootMotionOver(0, 1.5f, 0.5f, moved.data(), turned.data(), false));
    EXPECT_FLOAT_EQ(moved[0], -0.5f * anim_source_fixtures::RunLoopDistance / ClipSeconds);
}

// Scalar outputs read the vector track at the phase; an output without a bound curve answers 0.
TEST_F(AnimSourceSamplingTest, ScalarsReadTheVectorTrackAtThePhase)
{
    Make(1.0f);
    anim_source& walk = world.Node(walkToken);
    EXPECT_NEAR(walk.ScalarAt(1, 0.75f), 1.5f, 1e-5f);
    EXPECT_NEAR(walk.ScalarAt(1, 2.5f), 1.0f, 1e-5f);
    EXPECT_EQ(walk.ScalarAt(2, 0.75f), 0.0f);
    EXPECT_EQ(walk.ScalarAt(3, 0.75f), 0.0f);
    EXPECT_EQ(walk.ScalarAt(0, 0.75f), 0.0f);
}
