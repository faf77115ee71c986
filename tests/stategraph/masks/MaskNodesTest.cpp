#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/masks/MaskInvert.h"
#include "stategraph/masks/MaskSource.h"
#include "stategraph/masks/MaskUnion.h"
#include "stategraph/masks/MaskedCombine.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/PoseFeedNodes.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tools/stategraphwriter/BlendTokens.h"
#include "tools/stategraphwriter/MaskTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace stategraph;
using namespace stategraph_fixtures;

namespace
{
struct MaskDeleter
{
    void operator()(track_mask* mask) const { FreeTrackMask(mask); }
};
using OwnedMask = std::unique_ptr<track_mask, MaskDeleter>;

// Nodes that make masks over a three-bone rig (Root, Spine, Head) and a mask of that size to sample into.
class MaskNodesTest : public testing::Test
{
protected:
    // The default weight, then every bone weight of the node's mask; empty when it gives none.
    std::vector<float> Sample(node& producer)
    {
        if (!producer.MaskAt(0, 0.0f, mask.get()))
            return {};
        std::vector<float> weights{mask->DefaultWeight};
        weights.insert(weights.end(), mask->BoneWeights, mask->BoneWeights + mask->BoneCount);
        return weights;
    }

    FeedRig rig{{"Root", "Spine", "Head"}};
    OwnedMask mask{NewTrackMask(0.0f, 3)};
};

// A masked combine of legs (From, x = 0) and waving (To, x = 10) by a mask feed.
class MaskedCombineTest : public testing::Test
{
protected:
    MaskedCombineTest()
    {
        node.SetInput(masked_combine::FromInput, &from, 0);
        node.SetInput(masked_combine::ToInput, &to, 0);
        node.SetInput(masked_combine::MaskInput, &upperBody, 0);
        node.BindCharacter(&rig.Instance);
    }

    // The x of every bone of the combined pose; empty without a pose.
    std::vector<float> CombinedX()
    {
        gr2_local_pose* pose = node.PoseAt(0, 0.0f, 0.0f, rig.Cache);
        if (pose == nullptr)
            return {};
        std::vector<float> xs;
        for (std::int32_t b = 0; b < rig.BoneCount(); ++b)
            xs.push_back(FeedRig::XY(pose, b).first);
        ReturnPooledPose(rig.Cache, pose);
        return xs;
    }

    FeedRig rig{{"Root", "Spine", "Head"}};
    masked_combine& node = rig.Fresh<masked_combine>();
    pose_feed& from = rig.Feed<pose_feed>(0.0f);
    pose_feed& to = rig.Feed<pose_feed>(10.0f);
    mask_feed& upperBody = rig.Feed<mask_feed>(0.0f, std::vector<float>{0.0f, 1.0f, 1.0f});
};
} // namespace

// Bones are found by name; names the skeleton lacks change nothing. The list is the node's own once edited.
TEST_F(MaskNodesTest, SourceBindsNamedWeightsToTheSkeleton)
{
    StateGraphTokenBuilder graph;
    unsigned char* token = AddMaskSourceToken(graph, "Upper", 0.25f, {{"Spine", 1.0f}, {"Tail", 0.5f}});
    graph.CharacterInfo();
    token_context context{0};
    const std::unique_ptr<tokenized, GraphObjectDeleter<tokenized>> made(
        CreateFromToken(&context, graph.TokenTypeOf(token), token));
    ASSERT_NE(dynamic_cast<mask_source*>(made.get()), nullptr);
    auto& source = *static_cast<mask_source*>(made.get());

    EXPECT_TRUE(Sample(source).empty());
    ASSERT_TRUE(source.BindCharacter(&rig.Instance));
    EXPECT_EQ(Sample(source), (std::vector<float>{0.25f, 0.25f, 1.0f, 0.25f}));

    // An edit copies the list: later changes of the file's data do not reach the node.
    EXPECT_EQ(source.AppendOutputEdge(MaskEdge, "Also"), 1);
    EXPECT_FALSE(source.DeleteOutputEdge(1));
    auto* stored = reinterpret_cast<mask_source_part*>(graph.KindPart(token));
    stored->Mask.Weights[0].Weight = 0.0f;
    ASSERT_TRUE(source.BindCharacter(&rig.Instance));
    EXPECT_EQ(Sample(source), (std::vector<float>{0.25f, 0.25f, 1.0f, 0.25f}));

    OwnedMask other{NewTrackMask(0.0f, 2)};
    EXPECT_FALSE(source.MaskAt(0, 0.0f, other.get()));
    EXPECT_FALSE(source.MaskAt(0, 0.0f, nullptr));
    source.UnbindCharacter();
    EXPECT_TRUE(Sample(source).empty());
}

TEST_F(MaskNodesTest, SourceNeedsAModelWithASkeleton)
{
    auto& source = rig.Fresh<mask_source>();
    character_instance bare{};
    EXPECT_FALSE(source.BindCharacter(&bare));
    EXPECT_TRUE(Sample(source).empty());
    ASSERT_TRUE(source.BindCharacter(&rig.Instance));
    EXPECT_EQ(Sample(source), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(MaskNodesTest, InvertFlipsBoneWeightsButNotTheDefault)
{
    auto& invert = rig.Fresh<mask_invert>();
    EXPECT_TRUE(Sample(invert).empty());
    invert.SetInput(0, &rig.Feed<mask_feed>(0.2f, std::vector<float>{0.0f, 0.25f, 1.0f}), 0);
    EXPECT_EQ(Sample(invert), (std::vector<float>{0.2f, 1.0f, 0.75f, 0.0f}));
}

TEST_F(MaskNodesTest, UnionIsHardWhereEitherMaskMoves)
{
    auto& both = rig.Fresh<mask_union>();
    auto& one = rig.Feed<mask_feed>(0.1f, std::vector<float>{0.3f, 0.0f, 0.0f});
    auto& two = rig.Feed<mask_feed>(0.6f, std::vector<float>{0.0f, 0.0f, 0.5f});
    EXPECT_TRUE(Sample(both).empty());
    both.SetInput(mask_union::FirstMaskInput, &one, 0);
    EXPECT_EQ(Sample(both), (std::vector<float>{0.1f, 0.3f, 0.0f, 0.0f}));

    // Both linked needs the mask kept for the bound skeleton; Mask Two is asked first, into the given mask.
    both.SetInput(mask_union::SecondMaskInput, &two, 0);
    EXPECT_TRUE(Sample(both).empty());
    EXPECT_EQ(mask->DefaultWeight, 0.6f);
    EXPECT_EQ(std::vector<float>(mask->BoneWeights, mask->BoneWeights + mask->BoneCount),
              (std::vector<float>{0.0f, 0.0f, 0.5f}));
    ASSERT_TRUE(both.BindCharacter(&rig.Instance));
    EXPECT_EQ(Sample(both), (std::vector<float>{0.6f, 1.0f, 0.0f, 1.0f}));

    character_instance bare{};
    EXPECT_FALSE(both.BindCharacter(&bare));
    EXPECT_EQ(both.GetInstance(), nullptr);
    EXPECT_TRUE(Sample(both).empty());
}

TEST_F(MaskedCombineTest, MaskPutsToOverFrom)
{
    EXPECT_EQ(CombinedX(), (std::vector<float>{0.0f, 10.0f, 10.0f}));
    upperBody.Weights = {0.0f, 0.5f, 1.0f};
    EXPECT_EQ(CombinedX(), (std::vector<float>{0.0f, 5.0f, 10.0f}));
}

// Without a skeleton to make the query's mask for, the runtime reports the refused mask to each query.
TEST_F(MaskedCombineTest, WithoutAMaskTheFromPoseStays)
{
    upperBody.Weights = {1.0f};
    EXPECT_EQ(CombinedX(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
    node.UnbindCharacter();
    upperBody.Weights = {0.0f, 1.0f, 1.0f};
    {
        CapturedRuntimeLog log;
        EXPECT_EQ(CombinedX(), (std::vector<float>{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    node.SetInput(masked_combine::MaskInput, nullptr, 0);
    EXPECT_TRUE(CombinedX().empty());
    EXPECT_TRUE(from.PoseTimes.size() == 2 && to.PoseTimes.size() == 2);
}

// Root motion follows the mask's weight of bone 0.
TEST_F(MaskedCombineTest, RootMotionFollowsTheRootWeight)
{
    struct Case
    {
        float rootWeight;
        bool toAnswers;
        float expectedX;
        bool answered;
    };
    for (const Case& c : {Case{0.0f, true, 0.0f, true}, Case{1.0f, true, 10.0f, true}, Case{0.25f, true, 2.5f, true},
                          Case{0.25f, false, 0.0f, true}, Case{1.0f, false, 0.0f, false}})
    {
        upperBody.Weights[0] = c.rootWeight;
        to.AnswersRootMotion = c.toAnswers;
        float translation[3] = {-1, -1, -1};
        float rotation[3] = {-1, -1, -1};
        EXPECT_EQ(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false), c.answered) << c.rootWeight;
        if (c.answered)
        {
            EXPECT_FLOAT_EQ(translation[0], c.expectedX) << c.rootWeight;
        }
    }
    float translation[3] = {};
    float rotation[3] = {};
    EXPECT_FALSE(node.RootMotionOver(0, 0.0f, -0.1f, translation, rotation, false));
    // An unlinked input leaves the vectors as they were.
    node.SetInput(masked_combine::ToInput, nullptr, 0);
    translation[0] = rotation[0] = 7.0f;
    EXPECT_FALSE(node.RootMotionOver(0, 0.0f, 0.1f, translation, rotation, false));
    EXPECT_EQ(translation[0], 7.0f);
    EXPECT_EQ(rotation[0], 7.0f);

    node.SetInput(masked_combine::ToInput, &to, 0);
    node.RestartClockAt(0, 1.0f);
    EXPECT_EQ(from.Restarts, std::vector<float>{1.0f});
    EXPECT_EQ(to.Restarts, std::vector<float>{1.0f});
    EXPECT_TRUE(upperBody.Restarts.empty());
}

// Mask tokens written in either pointer width load, link and bind inside a blend graph.
TEST_F(MaskNodesTest, WrittenMaskChainLoadsAndBinds)
{
    StateGraphTokenBuilder graph;
    unsigned char* root = AddBlendGraphToken(graph, "Upper Body");
    unsigned char* source = AddMaskSourceToken(graph, "Arms", 0.0f, {{"Spine", 1.0f}, {"Head", 0.5f}});
    unsigned char* invert = AddMaskInvertToken(graph, "Legs");
    graph.AddChild(root, source);
    graph.AddChild(root, invert);
    graph.LinkInput(invert, 0, source, 0);
    graph.SetRoot(root);
    for (const std::int32_t width : {PointerWidth32, PointerWidth64})
    {
        LoadedGraph loaded(graph.Write(width));
        node* top = loaded.Graph().Node(graph.UIDOf(root));
        node* legs = loaded.Graph().Node(graph.UIDOf(invert));
        ASSERT_TRUE(top != nullptr && legs != nullptr) << width;
        ASSERT_TRUE(top->BindCharacter(&rig.Instance));
        EXPECT_EQ(Sample(*legs), (std::vector<float>{0.0f, 1.0f, 0.0f, 0.5f})) << width;
    }
}
