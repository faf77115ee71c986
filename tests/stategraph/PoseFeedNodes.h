#pragma once

#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PosePool.h"
#include "stategraph/character/CharacterInstance.h"
#include "stategraph/factory/FactoryRegistry.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Small input nodes for the tests of nodes that mix poses, scalars and masks, and a rig to bind them to.
// Every feed is a plain node on a fresh token with one output; it answers with values set by the test and
// records what it was asked:
// - pose_feed: every bone at position (Value, t, 0), no rotation, so a result's x tells the mix and its y
//   the time an input was sampled at; root motion translation (Value, 0, 0), rotation (0, 0, Value).
// - scalar_feed: a constant with an optional range.
// - mask_feed: a fixed mask (false when the asked mask has another bone count).
//
//   FeedRig rig({"Root", "Spine", "Head"});
//   auto& walk = rig.Feed<pose_feed>(0.0f);
//   blendNode->SetInput(blend::FromInput, &walk, 0);
namespace stategraph_fixtures
{
class feed_node : public stategraph::node
{
public:
    // The kind whose fresh token a feed borrows; the feed frees that kind's part itself.
    static constexpr const char* TokenKind = "lod_protect";

    explicit feed_node(std::int32_t edgeType)
        : node(nullptr, stategraph::FindKind(TokenKind)->TokenType,
               stategraph::AllocateFreshToken(*stategraph::FindKind(TokenKind)), true)
    {
        AppendOutputEdge(edgeType, "Out");
    }
    ~feed_node() override { stategraph::Free(__FILE__, __LINE__, FindTokenPart("lod_protectToken")); }

    float Duration = -1.0f;
    std::vector<float> Restarts;

    float OutputDuration(std::int32_t) override { return Duration; }
    void RestartClockAt(std::int32_t, float t) override { Restarts.push_back(t); }
};

class pose_feed final : public feed_node
{
public:
    explicit pose_feed(float value) : feed_node(stategraph::PoseEdge), Value(value) {}

    float Value;
    std::int32_t BoneCount = 0;
    bool AnswersRootMotion = true;
    std::vector<float> PoseTimes;
    std::vector<std::pair<float, float>> MotionSteps;

    anim::gr2_local_pose* PoseAt(std::int32_t, float t, float, anim::gr2_pose_cache* cache) override
    {
        PoseTimes.push_back(t);
        anim::gr2_local_pose* pose = anim::TakePooledPose(cache, BoneCount);
        for (std::int32_t b = 0; pose != nullptr && b < BoneCount; ++b)
            *anim::GetLocalPoseTransform(pose, b) = animation_fixtures::MakeTransform({Value, t, 0}, {0, 0, 0, 1});
        return pose;
    }
    bool RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool) override
    {
        MotionSteps.emplace_back(t, dt);
        if (!AnswersRootMotion)
            return false;
        for (int i = 0; i < 3; ++i)
        {
            translation[i] = i == 0 ? Value : 0.0f;
            rotation[i] = i == 2 ? Value : 0.0f;
        }
        return true;
    }
};

class scalar_feed final : public feed_node
{
public:
    explicit scalar_feed(float value) : feed_node(stategraph::ScalarEdge), Value(value) {}

    float Value;
    bool HasRange = false;
    float Minimum = 0.0f;
    float Maximum = 1.0f;

    float ScalarAt(std::int32_t, float) override { return Value; }
    bool ScalarRange(std::int32_t, float* minimum, float* maximum) override
    {
        *minimum = Minimum;
        *maximum = Maximum;
        return HasRange;
    }
};

class mask_feed final : public feed_node
{
public:
    mask_feed(float defaultWeight, std::vector<float> weights)
        : feed_node(stategraph::MaskEdge), DefaultWeight(defaultWeight), Weights(std::move(weights))
    {
    }

    float DefaultWeight;
    std::vector<float> Weights;

    bool MaskAt(std::int32_t, float, anim::track_mask* mask) override
    {
        if (mask == nullptr || mask->BoneCount != static_cast<std::int32_t>(Weights.size()))
            return false;
        mask->DefaultWeight = DefaultWeight;
        for (std::size_t b = 0; b < Weights.size(); ++b)
            mask->BoneWeights[b] = Weights[b];
        return true;
    }
};

template <typename Object>
struct GraphObjectDeleter
{
    void operator()(Object* object) const { stategraph::Destroy(__FILE__, __LINE__, object); }
};

// A chain skeleton of the named bones in a model, an instance that animates it (no graph of its own), a
// pose cache, and the feeds and fresh nodes of a test, destroyed with the rig.
class FeedRig
{
public:
    explicit FeedRig(const std::vector<std::string>& boneNames)
    {
        std::vector<animation_fixtures::BoneSpec> bones;
        for (std::size_t b = 0; b < boneNames.size(); ++b)
            bones.push_back({boneNames[b], static_cast<std::int32_t>(b) - 1});
        m_model = m_records.Model(m_records.Skeleton(bones));
        Instance.TargetModel = m_model;
        Instance.SourceModel = m_model;
        Cache = anim::MakePosePool();
    }
    ~FeedRig()
    {
        m_nodes.clear();
        anim::DestroyPosePool(Cache);
    }
    FeedRig(const FeedRig&) = delete;
    FeedRig& operator=(const FeedRig&) = delete;

    std::int32_t BoneCount() const { return m_model->Skeleton->BoneCount; }

    template <typename FeedKind, typename... Arguments>
    FeedKind& Feed(Arguments&&... arguments)
    {
        auto* made = stategraph::Create<FeedKind>(__FILE__, __LINE__, std::forward<Arguments>(arguments)...);
        if constexpr (std::is_same_v<FeedKind, pose_feed>)
            made->BoneCount = BoneCount();
        m_nodes.emplace_back(made);
        return *made;
    }

    // A node of the kind as its factory makes it fresh.
    template <typename Kind>
    Kind& Fresh()
    {
        stategraph::tokenized* made = stategraph::FindCreateNew(Kind::KindName)();
        m_nodes.emplace_back(made);
        auto* kind = dynamic_cast<Kind*>(made);
        EXPECT_NE(kind, nullptr) << Kind::KindName;
        return *kind;
    }

    // The x and y of a bone's position in a pose.
    static std::pair<float, float> XY(const anim::gr2_local_pose* pose, std::int32_t bone)
    {
        const modelfile::gr2_transform* transform = GetLocalPoseTransform(pose, bone);
        return {transform->Position[0], transform->Position[1]};
    }

    stategraph::character_instance Instance{};
    anim::gr2_pose_cache* Cache = nullptr;

private:
    animation_fixtures::AnimationRecordFixture m_records;
    const anim::model* m_model = nullptr;
    std::vector<std::unique_ptr<stategraph::tokenized, GraphObjectDeleter<stategraph::tokenized>>> m_nodes;
};
} // namespace stategraph_fixtures
