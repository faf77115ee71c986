/*
 * Checks two blend nodes against inputs whose values the tests set, so that the root bone's
 * blended x can be worked out by hand. The fixture constructors wire a fresh node to its feeds; a
 * test then changes a feed or an input and samples the node again, mostly through PoseX. The feeds
 * also record the times, steps and restarts that reach them, which shows not only what a node
 * answers but which inputs it asked.
 */
#include "stategraph/blend/AdditiveBlend.h"
#include "stategraph/blend/NWayBlend.h"

#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/PoseFeedNodes.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <utility>

using namespace modelfile;

using namespace stategraph;
using namespace stategraph_fixtures;

namespace
{
// The root bone's x of the node's pose at t (NaN without a pose); the pose goes back to the cache.
float PoseX(node& sampled, FeedRig& rig, float t)
{
    gr2_local_pose* pose = sampled.PoseAt(0, t, 0.0f, rig.Cache);
    // NaN equals no number, so a missing pose fails every EXPECT_FLOAT_EQ instead of passing where
    // x = 0 is expected.
    if (pose == nullptr)
        return std::numeric_limits<float>::quiet_NaN();
    // The x is read before the pose goes back, because a returned pose no longer belongs to the
    // caller.
    const float x = FeedRig::XY(pose, 0).first;
    ReturnPooledPose(rig.Cache, pose);
    return x;
}

// A fresh nway blend (three poses at x = 0, 10, 20) on a parameter.
class NWayBlendTest : public testing::Test
{
protected:
    NWayBlendTest()
    {
        node.SetInput(nway_blend::ParameterInput, &parameter, 0);
        // Pose i goes to input i + 1, so inputs 1, 2 and 3 hold x = 0, 10 and 20. The tests use
        // these input numbers.
        for (std::int32_t i = 0; i < 3; ++i)
            node.SetInput(i + 1, &poses[static_cast<std::size_t>(i)].get(), 0);
    }

    // Must stay the first member: the initialisers below call it, and members are initialised in
    // the order of their declaration.
    FeedRig rig{{"Root"}};
    nway_blend& node = rig.Fresh<nway_blend>();
    scalar_feed& parameter = rig.Feed<scalar_feed>(0.0f);
    std::array<std::reference_wrapper<pose_feed>, 3> poses{rig.Feed<pose_feed>(0.0f), rig.Feed<pose_feed>(10.0f),
                                                          rig.Feed<pose_feed>(20.0f)};
};

// A fresh additive blend: Into at x = 1, Base at x = 2, Delta at x = 5 (a change of +3).
class AdditiveBlendTest : public testing::Test
{
protected:
    AdditiveBlendTest()
    {
        node.SetInput(additive_blend::AmountInput, &amount, 0);
        node.SetInput(additive_blend::IntoInput, &into, 0);
        node.SetInput(additive_blend::BaseInput, &base, 0);
        node.SetInput(additive_blend::DeltaInput, &delta, 0);
    }

    FeedRig rig{{"Root", "Spine"}};
    additive_blend& node = rig.Fresh<additive_blend>();
    scalar_feed& amount = rig.Feed<scalar_feed>(0.5f);
    pose_feed& into = rig.Feed<pose_feed>(1.0f);
    pose_feed& base = rig.Feed<pose_feed>(2.0f);
    pose_feed& delta = rig.Feed<pose_feed>(5.0f);
};
} // namespace

TEST_F(NWayBlendTest, ParameterSpreadsOverThePoses)
{
    struct Case
    {
        float value;
        float expectedX;
        std::int32_t lower;
        float fraction;
    };
    // The range here is 0 to 1, spread over two gaps between three poses: 0.75 * 2 = 1.5 is input
    // 2 and half the way to input 3, so x = 10 + 0.5 * 10 = 15. Values outside are held at the
    // ends. The top keeps the pair 2 and 3 with fraction 1, since there is no input 4 to pair
    // with.
    for (const Case& c : {Case{-1.0f, 0.0f, 1, 0.0f}, Case{0.0f, 0.0f, 1, 0.0f}, Case{0.25f, 5.0f, 1, 0.5f},
                          Case{0.5f, 10.0f, 2, 0.0f}, Case{0.75f, 15.0f, 2, 0.5f}, Case{1.0f, 20.0f, 2, 1.0f},
                          Case{3.0f, 20.0f, 2, 1.0f}})
    {
        parameter.Value = c.value;
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        // No case expects -1, so an output that was never written shows up.
        float fraction = -1.0f;
        ASSERT_TRUE(node.PairAt(0.0f, &lower, &upper, &fraction));
        EXPECT_EQ(lower, c.lower) << c.value;
        EXPECT_EQ(upper, c.lower + 1) << c.value;
        EXPECT_FLOAT_EQ(fraction, c.fraction) << c.value;
        EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), c.expectedX) << c.value;
    }
}

TEST_F(NWayBlendTest, RangeComesFromTheParameterNode)
{
    parameter.HasRange = true;
    parameter.Minimum = 2.0f;
    parameter.Maximum = 4.0f;
    parameter.Value = 3.5f;
    // (3.5 - 2) / (4 - 2) = 0.75 of the range, which is x = 15 as in the test above.
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 15.0f);
    // An empty range stays at the first pose.
    parameter.Maximum = 2.0f;
    // The value is still 3.5, above both ends, yet the first pose answers and not the last.
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 0.0f);
    // A range whose minimum lies above its maximum holds a value below the minimum there (the first pose)
    // and every other value at the maximum (the last pose).
    parameter.Minimum = 4.0f;
    // The range now runs from 4 to 2: 1 and 3.5 lie below the minimum of 4 and give x = 0, while 5
    // does not and gives x = 20.
    for (const auto& [value, expectedX] : {std::pair{1.0f, 0.0f}, std::pair{3.5f, 0.0f}, std::pair{5.0f, 20.0f}})
    {
        parameter.Value = value;
        EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), expectedX) << value;
    }
}

TEST_F(NWayBlendTest, EndsSampleOnePoseAndMissingPosesFallBack)
{
    parameter.Value = 1.0f;
    PoseX(node, rig, 0.0f);
    // At fraction 1 the lower neighbour has no share, so the node does not sample it at all.
    EXPECT_TRUE(poses[1].get().PoseTimes.empty());
    EXPECT_EQ(poses[2].get().PoseTimes.size(), 1u);

    parameter.Value = 0.75f;
    // With all inputs 0.75 would give 15; without input 3 the remaining neighbour, input 2,
    // answers alone with x = 10.
    node.SetInput(3, nullptr, 0);
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 10.0f);

    node.SetInput(nway_blend::ParameterInput, nullptr, 0);
    // Without a parameter there is no pose, although inputs 1 and 2 are still connected.
    EXPECT_EQ(node.PoseAt(0, 0.0f, 0.0f, rig.Cache), nullptr);
}

TEST_F(NWayBlendTest, RootMotionMixesTheNeighbours)
{
    float translation[3] = {};
    float rotation[3] = {};
    parameter.Value = 0.25f;
    ASSERT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    // Halfway between the first two feeds, 0 and 10, for the translation and the rotation alike.
    EXPECT_FLOAT_EQ(translation[0], 5.0f);
    EXPECT_FLOAT_EQ(rotation[2], 5.0f);
    // The step is the inputs' to judge, a negative one too.
    ASSERT_TRUE(node.RootMotionOver(0, 1.0f, -0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 5.0f);
    EXPECT_EQ(poses[0].get().MotionSteps.back(), (std::pair{1.0f, -0.1f}));
    parameter.Value = 1.0f;
    ASSERT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 20.0f);
    // At value 1 the last pose alone decides, so its refusal becomes the node's, and the
    // translation is reset from 20 to 0.
    poses[2].get().AnswersRootMotion = false;
    EXPECT_FALSE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 0.0f);
}

// A single pose input answers at every value, the top of the range too.
TEST_F(NWayBlendTest, ASinglePoseInputAnswersAtEveryValue)
{
    // The higher input goes first, so that the number 2 names the same input whether or not a
    // deletion renumbers the rest.
    ASSERT_TRUE(node.DeleteInputEdge(3));
    ASSERT_TRUE(node.DeleteInputEdge(2));
    for (const float value : {0.0f, 0.5f, 1.0f})
    {
        parameter.Value = value;
        EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 0.0f) << value;
    }
}

TEST_F(NWayBlendTest, RestartReachesEveryInput)
{
    // The parameter is restarted along with the poses, unlike the amount of the additive blend
    // below.
    node.RestartClockAt(0, 1.5f);
    EXPECT_EQ(parameter.Restarts, std::vector<float>{1.5f});
    for (pose_feed& pose : poses)
        EXPECT_EQ(pose.Restarts, std::vector<float>{1.5f});
}

TEST_F(AdditiveBlendTest, AmountScalesTheDifferenceOntoInto)
{
    // 1 + 0.5 * (5 - 2) = 2.5; an amount of 1 adds the whole difference and gives 4.
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 2.5f);
    amount.Value = 1.0f;
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 4.0f);
}

TEST_F(AdditiveBlendTest, ZeroAmountOrMissingInputsReturnInto)
{
    amount.Value = 0.0f;
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 1.0f);
    // With nothing to add, Base and Delta are not even sampled.
    EXPECT_TRUE(base.PoseTimes.empty() && delta.PoseTimes.empty());
    amount.Value = 1.0f;
    node.SetInput(additive_blend::DeltaInput, nullptr, 0);
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 1.0f);
    node.SetInput(additive_blend::IntoInput, nullptr, 0);
    EXPECT_EQ(node.PoseAt(0, 0.0f, 0.0f, rig.Cache), nullptr);
}

TEST_F(AdditiveBlendTest, AmountOutsideTheUnitRangeIsRefused)
{
    CapturedRuntimeLog log;
    amount.Value = 1.5f;
    // The amount is neither applied (1 + 1.5 * 3 = 5.5) nor held at 1 (which would give 4): Into
    // comes back unchanged and the log gets an entry.
    EXPECT_FLOAT_EQ(PoseX(node, rig, 0.0f), 1.0f);
    EXPECT_FALSE(log.Entries().empty());
}

TEST_F(AdditiveBlendTest, RootMotionIsInto)
{
    float translation[3] = {9, 9, 9};
    float rotation[3] = {9, 9, 9};
    ASSERT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 1.0f);
    // A negative step is refused here, whereas the n-way blend leaves it to its inputs.
    EXPECT_FALSE(node.RootMotionOver(0, 0.0f, -0.1f, translation, rotation, false));
    node.SetInput(additive_blend::IntoInput, nullptr, 0);
    // A missing Into still counts as an answer, that of no motion, while PoseAt returns null in
    // the same state.
    ASSERT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 0.0f);
    EXPECT_FLOAT_EQ(rotation[2], 0.0f);

    node.RestartClockAt(0, 2.0f);
    EXPECT_TRUE(amount.Restarts.empty());
    EXPECT_EQ(base.Restarts, std::vector<float>{2.0f});
    EXPECT_EQ(delta.Restarts, std::vector<float>{2.0f});
}
