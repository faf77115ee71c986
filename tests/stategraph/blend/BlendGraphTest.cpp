#include "stategraph/blend/Blend.h"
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

// The inside output paired with a new input of the graph.
std::int32_t InsideTwinOfNewInput(blend_graph& graph, std::int32_t edgeType, const char* name, std::int32_t* input)
{
    *input = graph.AppendInputEdge(edgeType, name);
    std::int32_t twin = -1;
    graph.GetInputForwardEdge(*input, &twin);
    return twin;
}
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

// A blend inside the graph mixes the graph's "Walk" input (x = 3), read through its inside twin, with a
// "Run" pose (x = 5) at weight 0: what the graph delivers is the walk, asked while the graph is answering.
TEST_F(BlendGraphTest, ChildrenReadTheGraphsInputsWhileItAnswers)
{
    pose_feed& walk = rig.Feed<pose_feed>(3.0f);
    pose_feed& run = rig.Feed<pose_feed>(5.0f);
    scalar_feed& weight = rig.Feed<scalar_feed>(0.0f);
    std::int32_t walkInput = -1;
    const std::int32_t walkInside = InsideTwinOfNewInput(graph, PoseEdge, "Walk", &walkInput);
    graph.SetInput(walkInput, &walk, 0);
    blend& mix = rig.Fresh<blend>();
    mix.SetInput(blend::ParameterInput, &weight, 0);
    mix.SetInput(blend::FromInput, &graph, walkInside);
    mix.SetInput(blend::ToInput, &run, 0);
    graph.SetInput(inside, &mix, 0);

    gr2_local_pose* sampled = graph.PoseAt(0, 0.5f, 0.0f, rig.Cache);
    ASSERT_NE(sampled, nullptr);
    EXPECT_FLOAT_EQ(FeedRig::XY(sampled, 0).first, 3.0f);
    ReturnPooledPose(rig.Cache, sampled);
    EXPECT_EQ(walk.PoseTimes, std::vector<float>{0.5f});

    float translation[3] = {};
    float rotation[3] = {};
    ASSERT_TRUE(graph.RootMotionOver(0, 0.5f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 3.0f);

    graph.RestartClockAt(0, 2.0f);
    EXPECT_EQ(walk.Restarts, std::vector<float>{2.0f});
    EXPECT_EQ(run.Restarts, std::vector<float>{2.0f});
}

// A graph that hands an input straight on to its output, with nothing inside between.
TEST_F(BlendGraphTest, AnInputPassedStraightToAnOutputIsDelivered)
{
    mask_feed& mask = rig.Feed<mask_feed>(0.5f, std::vector<float>{0.25f});
    std::int32_t maskInput = -1;
    const std::int32_t maskInside = InsideTwinOfNewInput(graph, MaskEdge, "Mask", &maskInput);
    graph.SetInput(maskInput, &mask, 0);
    const std::int32_t output = graph.AppendOutputEdge(MaskEdge, "Mask");
    std::int32_t outputInside = -1;
    graph.GetOutputForwardEdge(output, &outputInside);
    graph.SetInput(outputInside, &graph, maskInside);

    std::array<float, 1> weights{};
    track_mask asked{0.0f, 1, weights.data()};
    ASSERT_TRUE(graph.MaskAt(output, 0.0f, &asked));
    EXPECT_FLOAT_EQ(asked.DefaultWeight, 0.5f);
    EXPECT_FLOAT_EQ(weights[0], 0.25f);
}

// Links that lead a query back to the output being answered get no answer instead of recursing without
// end: the output delivered by itself, and by an input that is fed by that same output.
TEST_F(BlendGraphTest, ACycleOfLinksAnswersNothing)
{
    graph.SetInput(inside, &graph, 0);
    EXPECT_EQ(graph.PoseAt(0, 0.0f, 0.0f, rig.Cache), nullptr);

    std::int32_t input = -1;
    const std::int32_t twin = InsideTwinOfNewInput(graph, PoseEdge, "Back", &input);
    graph.SetInput(input, &graph, 0);
    graph.SetInput(inside, &graph, twin);
    EXPECT_EQ(graph.PoseAt(0, 0.0f, 0.0f, rig.Cache), nullptr);
    float translation[3] = {};
    float rotation[3] = {};
    EXPECT_FALSE(graph.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    graph.RestartClockAt(0, 1.0f);
    EXPECT_FALSE(graph.LoopedWithin(twin, 0.0f, 1.0f));
}
