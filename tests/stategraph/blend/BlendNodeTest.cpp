#include "stategraph/blend/Blend.h"

#include "stategraph/nodes/RuntimeStateStream.h"
#include "tests/stategraph/PoseFeedNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

using namespace stategraph;
using namespace stategraph_fixtures;

namespace
{
// A blend of a From pose at x = 0 and a To pose at x = 4 by a scalar.
class BlendNodeTest : public testing::Test
{
protected:
    BlendNodeTest()
    {
        node.SetInput(blend::ParameterInput, &weight, 0);
        node.SetInput(blend::FromInput, &from, 0);
        node.SetInput(blend::ToInput, &to, 0);
    }

    // The x of the blended root bone at t; NaN when there is no pose.
    float BlendedX(float t)
    {
        gr2_local_pose* pose = node.PoseAt(0, t, 0.0f, rig.Cache);
        if (pose == nullptr)
            return std::numeric_limits<float>::quiet_NaN();
        const float x = FeedRig::XY(pose, 0).first;
        ReturnPooledPose(rig.Cache, pose);
        return x;
    }

    FeedRig rig{{"Root", "Spine"}};
    blend& node = rig.Fresh<blend>();
    scalar_feed& weight = rig.Feed<scalar_feed>(0.0f);
    pose_feed& from = rig.Feed<pose_feed>(0.0f);
    pose_feed& to = rig.Feed<pose_feed>(4.0f);
};

struct buffer_state_writer : runtime_state_writer
{
    std::vector<unsigned char> bytes;
};

struct buffer_state_reader : runtime_state_reader
{
    std::vector<unsigned char> bytes;
};

bool WriteToBuffer(runtime_state_writer* writer, std::int32_t count, const void* source)
{
    auto& bytes = static_cast<buffer_state_writer*>(writer)->bytes;
    const auto* first = static_cast<const unsigned char*>(source);
    bytes.insert(bytes.end(), first, first + count);
    return true;
}

std::int32_t ReadFromBuffer(runtime_state_reader* reader, std::int32_t offset, std::int32_t count, void* destination)
{
    const auto& bytes = static_cast<buffer_state_reader*>(reader)->bytes;
    const std::int32_t available = std::max(0, static_cast<std::int32_t>(bytes.size()) - offset);
    const std::int32_t read = std::min(count, available);
    if (read > 0)
        std::memcpy(destination, bytes.data() + offset, static_cast<std::size_t>(read));
    return read;
}
} // namespace

// The weight is clamped to [0, 1]; an end of the range samples only the pose it names.
TEST_F(BlendNodeTest, WeightPicksAndMixesTheInputs)
{
    struct Case
    {
        float parameter;
        float expectedX;
        bool fromSampled;
        bool toSampled;
    };
    for (const Case& c : {Case{-0.5f, 0.0f, true, false}, Case{0.0f, 0.0f, true, false}, Case{0.25f, 1.0f, true, true},
                          Case{1.0f, 4.0f, false, true}, Case{2.0f, 4.0f, false, true}})
    {
        from.PoseTimes.clear();
        to.PoseTimes.clear();
        weight.Value = c.parameter;
        EXPECT_FLOAT_EQ(BlendedX(0.5f), c.expectedX) << c.parameter;
        EXPECT_EQ(!from.PoseTimes.empty(), c.fromSampled) << c.parameter;
        EXPECT_EQ(!to.PoseTimes.empty(), c.toSampled) << c.parameter;
    }
}

TEST_F(BlendNodeTest, WithoutParameterThereIsNothingToBlend)
{
    node.SetInput(blend::ParameterInput, nullptr, 0);
    EXPECT_EQ(node.PoseAt(0, 0.5f, 0.0f, rig.Cache), nullptr);
    float translation[3] = {};
    float rotation[3] = {};
    EXPECT_FALSE(node.RootMotionOver(0, 0.5f, 0.1f, translation, rotation, false));
    EXPECT_TRUE(from.PoseTimes.empty() && to.PoseTimes.empty());
}

// A missing pose input leaves the other one, sampled at t whatever the weight.
TEST_F(BlendNodeTest, OneLinkedPoseIsPassedThrough)
{
    weight.Value = 0.5f;
    node.SetInput(blend::ToInput, nullptr, 0);
    EXPECT_FLOAT_EQ(BlendedX(0.5f), 0.0f);
    node.SetInput(blend::ToInput, &to, 0);
    node.SetInput(blend::FromInput, nullptr, 0);
    EXPECT_FLOAT_EQ(BlendedX(0.5f), 4.0f);
    EXPECT_EQ(to.PoseTimes, std::vector<float>{0.5f});
}

TEST_F(BlendNodeTest, RootMotionMixesByTheWeight)
{
    weight.Value = 0.25f;
    float translation[3] = {};
    float rotation[3] = {};
    ASSERT_TRUE(node.RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 1.0f);
    EXPECT_FLOAT_EQ(rotation[2], 1.0f);
    to.AnswersRootMotion = false;
    ASSERT_TRUE(node.RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 0.0f);
    from.AnswersRootMotion = false;
    EXPECT_FALSE(node.RootMotionOver(0, 1.0f, 0.1f, translation, rotation, false));
}

TEST_F(BlendNodeTest, NeighborhoodBlendUsesTheBoundSkeleton)
{
    node.SetUseNeighborhood(true);
    ASSERT_TRUE(node.BindCharacter(&rig.Instance));
    weight.Value = 0.5f;
    EXPECT_FLOAT_EQ(BlendedX(0.0f), 2.0f);
}

// A 1 s and a 2 s cycle locked at weight 0.5 play one 1.5 s cycle; when the weight moves, both inputs
// carry on from the phase they had.
TEST_F(BlendNodeTest, PhaseLockKeepsCyclesInStep)
{
    node.SetPhaseLocked(true);
    from.Duration = 1.0f;
    to.Duration = 2.0f;
    node.RefreshLinks();
    EXPECT_FLOAT_EQ(node.OutputDuration(0), 1.0f);

    node.RestartClockAt(0, 3.0f);
    EXPECT_EQ(from.Restarts, std::vector<float>{0.0f});
    EXPECT_EQ(to.Restarts, std::vector<float>{0.0f});

    weight.Value = 0.5f;
    BlendedX(3.0f);
    EXPECT_FLOAT_EQ(node.OutputDuration(0), 1.5f);
    from.PoseTimes.clear();
    to.PoseTimes.clear();
    BlendedX(3.75f);
    BlendedX(4.5f);
    EXPECT_EQ(from.PoseTimes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(to.PoseTimes, (std::vector<float>{1.0f, 2.0f}));

    // Only To plays now, at its own pace from where it was.
    weight.Value = 1.0f;
    to.PoseTimes.clear();
    BlendedX(4.5f);
    BlendedX(5.5f);
    EXPECT_EQ(to.PoseTimes, (std::vector<float>{2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(node.OutputDuration(0), 2.0f);

    // Root motion over the last second steps each input by its share of the cycle.
    weight.Value = 1.0f;
    float translation[3] = {};
    float rotation[3] = {};
    ASSERT_TRUE(node.RootMotionOver(0, 5.5f, 1.0f, translation, rotation, false));
    ASSERT_EQ(to.MotionSteps.size(), 1u);
    EXPECT_FLOAT_EQ(to.MotionSteps[0].first, 3.0f);
    EXPECT_FLOAT_EQ(to.MotionSteps[0].second, 1.0f);
}

TEST_F(BlendNodeTest, UnlockedInputsRestartAtTheSameTime)
{
    node.RestartClockAt(0, 2.0f);
    EXPECT_EQ(from.Restarts, std::vector<float>{2.0f});
    EXPECT_EQ(weight.Restarts, std::vector<float>{2.0f});
    from.Duration = 1.0f;
    to.Duration = 2.0f;
    node.RefreshLinks();
    EXPECT_FLOAT_EQ(node.OutputDuration(0), -1.0f);
}

TEST_F(BlendNodeTest, RuntimeStateRoundTrips)
{
    node.SetPhaseLocked(true);
    from.Duration = 1.0f;
    to.Duration = 2.0f;
    node.RefreshLinks();
    node.RestartClockAt(0, 1.0f);
    weight.Value = 0.5f;
    BlendedX(1.0f);

    buffer_state_writer writer{{&WriteToBuffer}, {}};
    ASSERT_TRUE(node.WriteRuntimeState(&writer));
    ASSERT_EQ(writer.bytes.size(), 16u);

    blend& copy = rig.Fresh<blend>();
    copy.SetPhaseLocked(true);
    buffer_state_reader reader{{&ReadFromBuffer}, writer.bytes};
    std::int32_t offset = 0;
    ASSERT_TRUE(copy.ReadRuntimeState(&reader, &offset));
    EXPECT_EQ(offset, 16);
    EXPECT_FLOAT_EQ(copy.OutputDuration(0), 1.5f);

    reader.bytes.resize(8);
    offset = 0;
    EXPECT_FALSE(copy.ReadRuntimeState(&reader, &offset));
}

// A pose input that, whenever it is asked, notes the duration the watched node tells at that moment.
class duration_watcher final : public feed_node
{
public:
    explicit duration_watcher(node& watched) : feed_node(PoseEdge), Watched(watched) {}

    node& Watched;
    std::vector<float> Seen;

    gr2_local_pose* PoseAt(std::int32_t, float, float, gr2_pose_cache*) override
    {
        Seen.push_back(Watched.OutputDuration(0));
        return nullptr;
    }
    bool RootMotionOver(std::int32_t, float, float, float*, float*, bool) override
    {
        Seen.push_back(Watched.OutputDuration(0));
        return false;
    }
};

// The blend takes the new weight once its inputs are sampled: an input asking the blend's duration in
// the middle still hears the cycle length of the weight before.
TEST_F(BlendNodeTest, TheLastWeightChangesAfterTheInputsAreSampled)
{
    auto& watcher = rig.Feed<duration_watcher>(node);
    watcher.Duration = 2.0f;
    node.SetInput(blend::ToInput, &watcher, 0);
    node.SetPhaseLocked(true);
    from.Duration = 1.0f;
    node.RefreshLinks();

    weight.Value = 1.0f;
    BlendedX(0.5f);
    EXPECT_FLOAT_EQ(node.OutputDuration(0), 2.0f);
    weight.Value = 0.5f;
    float translation[3] = {};
    float rotation[3] = {};
    node.RootMotionOver(0, 1.0f, 0.5f, translation, rotation, false);
    EXPECT_FLOAT_EQ(node.OutputDuration(0), 1.5f);
    EXPECT_EQ(watcher.Seen, (std::vector<float>{1.0f, 2.0f}));
}

// A damaged graph may link a node to itself: the inner query answers nothing instead of recursing.
TEST_F(BlendNodeTest, CycleOfLinksIsNotFollowed)
{
    weight.Value = 0.5f;
    node.SetInput(blend::FromInput, &node, 0);
    EXPECT_FLOAT_EQ(BlendedX(0.0f), 4.0f);
    float translation[3] = {};
    float rotation[3] = {};
    EXPECT_TRUE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 4.0f);
    node.RestartClockAt(0, 1.0f);
    EXPECT_EQ(to.Restarts, std::vector<float>{1.0f});
}
