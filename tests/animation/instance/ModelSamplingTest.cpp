/*
 * Samples a model instance through its bindings and checks the local pose, the world pose, the
 * root motion and the control clocks that result. The recording bindings log the slot they were
 * called through, so `calls` shows which path was taken: "accumulate" for the way through a local
 * pose, "direct" for a world pose built by a single binding. Expected world poses come from
 * WorldFrom, which fills a local pose by hand and runs ComputeWorldPose on it. Later tests weigh
 * root motion over several bindings and apply it to a placement matrix.
 */
#include "animation/control/Control.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelInstance.h"
#include "animation/instance/ModelSampling.h"
#include "animation/math/Matrix4Math.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/instance/InstanceTestFixture.h"
#include "tests/animation/instance/RecordingBindingKind.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/animation/pose/WorldPoseMatricesTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace instance_testing;
using namespace pose_testing;
using namespace world_pose_testing;

namespace
{
// The rotation has unit length, 0.36 + 0.64 = 1, so accumulating and normalising it can give back
// the same values.
const gr2_transform MovedRoot = MakeTransform({1, 2, 3}, {0, 0, 0.6f, 0.8f});

class ModelSamplingTest : public InstanceTest
{
protected:
    // Binds without keeping the binding's initialisation in the calls.
    gr2_model_control_binding* Bind(gr2_control* control, RecordingBindingKind::Behaviour& behaviour,
                                gr2_model_instance* target = nullptr)
    {
        // The qualified call is needed because this Bind hides the inherited one. Clearing drops
        // everything recorded so far, not just this binding's "initialize" entry, so bind before
        // the calls under test.
        gr2_model_control_binding* binding = InstanceTest::Bind(control, behaviour, target);
        calls.clear();
        return binding;
    }

    void SampleAccelerated(float allowedError = 0)
    {
        SampleModelAnimationsAccelerated(instance, 9, nullptr, pose.get(), World(), allowedError);
    }

    gr2_world_pose* World() { return world.get(); }

    // The world pose built from a local pose whose first `sampled` bones hold `transform` and the others
    // their rest transforms: what sampling must leave when every contributing binding samples `transform`.
    std::vector<float> WorldFrom(std::int32_t sampled, const gr2_transform& transform = MovedRoot)
    {
        // Starts from the rest pose so that bones past `sampled` keep their rest transforms;
        // WorldFrom(0) is therefore the plain rest pose in world space.
        PosePointer local = MakePose(5);
        BuildRestLocalPose(*rig, 0, 5, *local);
        for (std::int32_t i = 0; i < sampled; ++i)
            local->Transforms[i].Transform = transform;
        WorldPosePointer built(MakeWorldPose(5));
        ComputeWorldPose(*rig, 0, 5, *local, nullptr, *built);
        return Matrix(WorldMatrixArray(built.get()), 5 * WorldMatrixFloats);
    }

    void ExpectWorld(const std::vector<float>& expected)
    {
        ExpectMatrixNear(WorldMatrixArray(World()), expected, 1e-4f);
    }

    // The instance on five bones whose level-of-detail errors fall from 4 to 0.1, with two contributing
    // bindings "A" and "B" that both sample MovedRoot.
    void BindTwoOnBonesWithLevelsOfDetail()
    {
        // Replaces `rig` as well as `instance`, because WorldFrom builds its expectation from
        // `rig`. The old instance is freed before its pointer is overwritten, since the fixture's
        // destructor frees only the one held at the end. Call this before binding anything, as
        // bindings on the old instance go with it.
        rig = records.Skeleton(FiveBones({4, 3, 1.9f, 0.5f, 0.1f}), 1);
        FreeModelInstance(instance);
        instance = InstantiateModel(records.Model(rig));
        RecordingBindingKind::Behaviour& a = Kind("A");
        RecordingBindingKind::Behaviour& b = Kind("B");
        a.sampled = b.sampled = MovedRoot;
        Bind(Control(), a);
        Bind(Control(), b);
    }

    PosePointer pose = MakePose(5);
    WorldPosePointer world{MakeWorldPose(5)};
};

TEST_F(ModelSamplingTest, SamplingRunsTheContributingBindingsInRingOrder)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& idle = Kind("idle");
    RecordingBindingKind::Behaviour& b = Kind("B");
    a.sampled = b.sampled = MovedRoot;
    Bind(Control(0.5f), a);
    Bind(Control(0.0f), idle);
    Bind(Control(0.5f), b);

    // The idle binding has weight 0 and is left out; B runs before A because the newer
    // contributing binding stands at the front.
    SampleModelAnimationsLODSparse(instance, 0, 5, pose.get(), 0, nullptr);

    EXPECT_EQ(calls, (std::vector<std::string>{"accumulate B", "accumulate A"}));
    for (std::int32_t i = 0; i < 5; ++i)
    {
        // Each of the two bindings adds one transform per bone. Both add the same one at equal
        // weight, so the blended result must equal it.
        EXPECT_EQ(pose->Transforms[i].Count, 2);
        ExpectTransformNear(pose->Transforms[i].Transform, MovedRoot);
    }
}

TEST_F(ModelSamplingTest, InstanceWithoutBindingsSamplesTheRestPoseAndStandsStill)
{
    SampleModelAnimationsLODSparse(instance, 0, 5, pose.get(), 0, nullptr);
    // A tolerance of 0 asks for the rest transforms exactly, with no rounding from blending.
    for (std::int32_t i = 0; i < 5; ++i)
        ExpectTransformNear(pose->Transforms[i].Transform, RestTransform(*rig, i), 0);

    // Filled with 9 so that the zeros read back prove that the call writes its outputs even when
    // nothing is bound.
    float translation[3] = {9, 9, 9}, rotation[3] = {9, 9, 9};
    GetModelRootMotionVectors(instance, 0.5f, translation, rotation, false);
    EXPECT_EQ(std::vector<float>(translation, translation + 3), std::vector<float>(3, 0.0f));
    EXPECT_EQ(std::vector<float>(rotation, rotation + 3), std::vector<float>(3, 0.0f));

    SampleAccelerated();
    EXPECT_TRUE(calls.empty());
    ExpectWorld(WorldFrom(0));
}

TEST_F(ModelSamplingTest, BadBoneRangesAreRefused)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    Bind(Control(), a);
    // On five bones: a negative first bone, a first bone past the last one even with a count of 0,
    // a range whose end 2 + 4 = 6 passes the last bone, and a negative count.
    const std::int32_t ranges[][2] = {{-1, 2}, {5, 0}, {2, 4}, {0, -1}};
    for (const auto& range : ranges)
    {
        CapturedRuntimeLog log;
        SampleModelAnimationsLODSparse(instance, range[0], range[1], pose.get(), 0, nullptr);
        AccumulateModelAnimationsLODSparse(instance, range[0], range[1], pose.get(), 0, nullptr);
        EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
    }
    // A refused range must be caught before a binding is called.
    EXPECT_TRUE(calls.empty());
    CapturedRuntimeLog log;
    // Here the missing local pose is what gets refused.
    SampleModelAnimationsAccelerated(instance, 5, nullptr, nullptr, World(), 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

TEST_F(ModelSamplingTest, OneBindingAtFullWeightBuildsTheWorldPoseDirectly)
{
    struct Case
    {
        float weight;
        bool retargeted;
        bool mirrored;
        bool secondInstance;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> direct = {"direct A"};
    const std::vector<std::string> sampled = {"accumulate A"};
    // A lone binding builds the world pose directly at weights 1.0 and 0.2, but samples through
    // the local pose at 0.1. Being retargeted or mirrored also sends it through the local pose,
    // while the last row, with both flags set and the control bound to a second instance too, goes
    // direct.
    const Case cases[] = {
        {1.0f, false, false, false, direct},  {0.2f, false, false, false, direct},
        {0.1f, false, false, false, sampled}, {1.0f, true, false, false, sampled},
        {1.0f, false, true, false, sampled},  {1.0f, true, true, true, direct},
    };
    for (const Case& c : cases)
    {
        RecordingBindingKind::Behaviour& a = Kind("A");
        a.retargeted = c.retargeted;
        a.mirrored = c.mirrored;
        gr2_control* control = Control(c.weight);
        Bind(control, a);
        // A second instance gives the control two bindings while the sampled instance still has
        // one.
        gr2_model_instance* other = c.secondInstance ? InstantiateModel(records.Model(rig)) : nullptr;
        if (other != nullptr)
            Bind(control, a, other);
        SampleAccelerated();
        EXPECT_EQ(calls, c.expected) << c.weight << c.retargeted << c.mirrored << c.secondInstance;
        FreeModelInstance(other);
        // Leaves the instance without bindings, so the next row again starts with exactly one; the
        // clear then drops the "release" entries this produced.
        FreeModelInstanceBindings(instance);
        calls.clear();
    }
}

TEST_F(ModelSamplingTest, TwoContributingBindingsSampleThroughTheLocalPose)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& b = Kind("B");
    a.sampled = b.sampled = MovedRoot;
    Bind(Control(), a);
    Bind(Control(), b);
    SampleAccelerated();
    // Both bindings have full weight, yet neither is called directly: one binding alone cannot
    // stand for the blend of two.
    EXPECT_EQ(calls, (std::vector<std::string>{"accumulate B", "accumulate A"}));
    ExpectWorld(WorldFrom(5));
}

TEST_F(ModelSamplingTest, LevelOfDetailLimitsTheSampledBones)
{
    BindTwoOnBonesWithLevelsOfDetail();
    // Of the errors 4, 3, 1.9, 0.5 and 0.1, the first two exceed 2.5, so two bones are sampled and
    // the other three keep their rest transforms.
    SampleAccelerated(2.5f);
    ExpectWorld(WorldFrom(2));
}

// A level of detail that keeps no bone still runs the sampling pass, for no bone, before the rest pose.
TEST_F(ModelSamplingTest, LevelOfDetailThatKeepsNoBoneStillRunsThePass)
{
    BindTwoOnBonesWithLevelsOfDetail();
    // 100 is above the largest error, 4, so no bone is kept.
    SampleAccelerated(100.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"accumulate B", "accumulate A"}));
    ExpectWorld(WorldFrom(0));
}

TEST_F(ModelSamplingTest, RootMotionIsTheWeightedMeanOfTheContributingBindings)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& b = Kind("B");
    RecordingBindingKind::Behaviour& idle = Kind("idle");
    a.translationPerSecond[0] = 2;
    b.translationPerSecond[0] = 4;
    b.rotationPerSecond[2] = 1;
    Bind(Control(0.0f), idle);
    Bind(Control(0.25f), a);
    Bind(Control(0.75f), b);
    float translation[3], rotation[3];
    GetModelRootMotionVectors(instance, 0.5f, translation, rotation, false);
    // Over half a second A moves 2 * 0.5 = 1 and B moves 4 * 0.5 = 2, so the mean is 0.25 * 1 +
    // 0.75 * 2 = 1.75. The weights add up to 1, so the division leaves this unchanged.
    EXPECT_FLOAT_EQ(translation[0], (0.25f * 1 + 0.75f * 2) / 1.0f);
    // A has no rotation but its weight still counts in the mean: 0.75 * 1 * 0.5 = 0.375.
    EXPECT_FLOAT_EQ(rotation[2], 0.75f * 0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"root B", "root A"}));

    GetModelRootMotionVectors(instance, 0.5f, translation, rotation, true);
    // The inverse flag negates the motion but not the total weight, so only the sign of the mean
    // changes.
    EXPECT_FLOAT_EQ(translation[0], -1.75f);
}

TEST_F(ModelSamplingTest, TinyTotalWeightIsNotDividedOut)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    a.translationPerSecond[1] = 1000;
    Bind(Control(0.0005f), a);
    float translation[3], rotation[3];
    GetModelRootMotionVectors(instance, 1.0f, translation, rotation, false);
    // The weighted sum is 0.0005 * 1000 = 0.5 and is returned as it is; dividing by the total
    // weight would have given 1000.
    EXPECT_FLOAT_EQ(translation[1], 0.5f);
}

TEST_F(ModelSamplingTest, UpdateModelMatrixAppliesTheRootMotion)
{
    const float placement[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    float out[16];
    UpdateModelMatrix(instance, 0.5f, placement, out, false);
    // With nothing bound the root motion is zero, and the placement must come through exactly.
    EXPECT_EQ(std::vector<float>(out, out + 16), std::vector<float>(placement, placement + 16));

    RecordingBindingKind::Behaviour& a = Kind("A");
    a.translationPerSecond[0] = 2;
    // Half a second at pi per second is the quarter turn, and 2 * 0.5 gives the one unit along x.
    a.rotationPerSecond[2] = static_cast<float>(M_PI);
    Bind(Control(), a);
    UpdateModelMatrix(instance, 0.5f, placement, out, false);
    // A quarter turn about z (x to y), then one unit along x, both before the placement.
    float expected[16];
    const float delta[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    Mat4AffineProduct(expected, delta, placement);
    for (int k = 0; k < 16; ++k)
        EXPECT_NEAR(out[k], expected[k], 1e-6f) << k;

    float inPlace[16];
    std::copy(placement, placement + 16, inPlace);
    // Input and output may be the same array: the result must match the separate-output call
    // exactly, so no input element may be overwritten before its last use.
    UpdateModelMatrix(instance, 0.5f, inPlace, inPlace, false);
    EXPECT_EQ(std::vector<float>(inPlace, inPlace + 16), std::vector<float>(out, out + 16));
}

TEST_F(ModelSamplingTest, ClockMovesEveryBoundControl)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& idle = Kind("idle");
    gr2_control* playing = Control();
    gr2_control* still = Control(0.0f);
    Bind(playing, a);
    Bind(still, idle);
    // The first call moves the clocks by 0.25 and the second by 0.5. The pending delta gathers
    // both steps, 0.75 in all, instead of keeping the latest.
    SetModelClock(instance, 0.25f);
    SetModelClock(instance, 0.75f);
    // The control at weight 0 must advance as well, so the clock cannot be set by an active-only
    // walk.
    for (gr2_control* control : {playing, still})
    {
        EXPECT_EQ(control->ControlClock, 0.75f);
        EXPECT_EQ(control->PendingClockDelta, 0.75f);
    }
}
} // namespace
