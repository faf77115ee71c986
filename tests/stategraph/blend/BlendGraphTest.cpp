#include "stategraph/blend/BlendGraph.h"

#include "stategraph/nodes/NodeEvent.h"
#include "tests/stategraph/PoseFeedNodes.h"

#include <gtest/gtest.h>

#include <array>

using namespace stategraph;
using namespace stategraph_fixtures;

namespace
{
// A fresh blend graph whose output "Pose" is delivered inside by a pose feed, and a scalar on its input.
class BlendGraphTest : public testing::Test
{
protected:
    BlendGraphTest()
    {
        graph.GetOutputForwardEdge(0, &inside);
        graph.SetInput(inside, &pose, 0);
    }

    FeedRig rig{{"Root"}};
    blend_graph& graph = rig.Fresh<blend_graph>();
    pose_feed& pose = rig.Feed<pose_feed>(7.0f);
    std::int32_t inside = -1;
};
} // namespace

TEST_F(BlendGraphTest, OutputsAreWhatTheInsideDelivers)
{
    ASSERT_EQ(graph.GetNumOutputs(), 1);
    ASSERT_GE(inside, 0);
    gr2_local_pose* sampled = graph.PoseAt(0, 0.5f, 0.0f, rig.Cache);
    ASSERT_NE(sampled, nullptr);
    EXPECT_FLOAT_EQ(FeedRig::XY(sampled, 0).first, 7.0f);
    ReturnPooledPose(rig.Cache, sampled);

    float translation[3] = {};
    float rotation[3] = {};
    EXPECT_TRUE(graph.RootMotionOver(0, 0.5f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 7.0f);
    graph.RestartClockAt(0, 2.0f);
    EXPECT_EQ(pose.Restarts, std::vector<float>{2.0f});
    EXPECT_FLOAT_EQ(graph.OutputDuration(0), -1.0f);
}

TEST_F(BlendGraphTest, UndeliveredOutputsAnswerNothing)
{
    graph.SetInput(inside, nullptr, 0);
    EXPECT_EQ(graph.PoseAt(0, 0.0f, 0.0f, rig.Cache), nullptr);
    EXPECT_EQ(graph.PoseAt(5, 0.0f, 0.0f, rig.Cache), nullptr);
    EXPECT_FALSE(graph.MaskAt(0, 0.0f, nullptr));
    EXPECT_FALSE(graph.LoopedWithin(0, 0.0f, 1.0f));

    std::array<event, 2> events{};
    std::int32_t count = -1;
    EXPECT_TRUE(graph.SampleEventOutput(0, 0.0f, 0.1f, events.data(), 2, &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(graph.SampleEventOutput(0, 0.0f, 0.1f, nullptr, 2, &count));
    EXPECT_FALSE(graph.SampleEventOutput(0, 0.0f, 0.1f, events.data(), -1, &count));
    count = -1;
    EXPECT_TRUE(graph.GetAllEvents(0, events.data(), 2, &count));
    EXPECT_EQ(count, 0);
}

TEST_F(BlendGraphTest, ScalarsAreReadFromTheInputOfTheSameNumber)
{
    EXPECT_FLOAT_EQ(graph.ScalarAt(0, 0.0f), 0.0f);
    scalar_feed& speed = rig.Feed<scalar_feed>(0.75f);
    speed.HasRange = true;
    speed.Maximum = 2.0f;
    const std::int32_t input = graph.AppendInputEdge(ScalarEdge, "Speed");
    graph.SetInput(input, &speed, 0);
    EXPECT_FLOAT_EQ(graph.ScalarAt(input, 0.0f), 0.75f);
    float minimum = -1.0f;
    float maximum = -1.0f;
    ASSERT_TRUE(graph.ScalarRange(input, &minimum, &maximum));
    EXPECT_FLOAT_EQ(maximum, 2.0f);
}
