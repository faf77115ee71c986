/*
 * Exercises playing a frozen local pose on a model instance through a control, from binding it to
 * the weights it adds and the world matrices it writes. Play starts the pose and hands the control
 * to the fixture, and AccumulatedWeights runs one accumulation pass so a test can read the raw
 * weight each bone received. The pose is held by pointer, and masks belong to the test that made
 * them, so bindings are freed before the things they point to. The last tests cover refused
 * arguments and the direct path used when the pose plays alone.
 */
#include "animation/controlled/ControlledPose.h"

#include "animation/control/ControlBindingMasks.h"
#include "animation/control/ControlClock.h"
#include "animation/instance/ModelSampling.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/instance/InstanceTestFixture.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace pose_testing;

namespace
{
constexpr std::int32_t RigBones = 5;

// The five-bone instance and a frozen pose that moves every bone of it away from the rest pose.
class ControlledPoseTest : public InstanceTest
{
protected:
    ControlledPoseTest()
    {
        // The x positions run from 10 to 14, a different one for each bone, so a result that mixes
        // up bones or stays at rest cannot match.
        for (std::int32_t b = 0; b < RigBones; ++b)
            frozen->Transforms[b].Transform = MakeTransform({10.0f + b, 0, 0}, {0, 0, 0, 1});
    }

    // A null result is passed on without being recorded, which lets a test assert on a failed play
    // while the cleanup list holds real controls.
    gr2_control* Play(const gr2_local_pose* pose, track_mask* mask = nullptr)
    {
        gr2_control* control = PlayPoseOnInstance(0.0f, 1.0f, pose, instance, mask);
        if (control != nullptr)
            controls.push_back(control);
        return control;
    }

    // The weights the bindings added to each bone in an open pass (0 for a bone nothing touched).
    std::vector<float> AccumulatedWeights(float clock)
    {
        // The clock has to be set before accumulating, because the control's weight at that moment
        // depends on it. It stays set afterwards, so a caller can ask the control for the same
        // weight.
        SetModelClock(instance, clock);
        PosePointer pose = MakePose(RigBones);
        // Each entry carries the number of the traversal that last touched it. Raising the pose's
        // number first makes the stamps left in the entries stale, so a match later means this
        // pass wrote the bone.
        ++pose->TraversalID;
        BeginLocalPoseAccumulation(*pose, 0, RigBones, nullptr);
        AccumulateModelAnimationsLODSparse(instance, 0, RigBones, pose.get(), 0.0f, nullptr);
        std::vector<float> weights;
        for (std::int32_t b = 0; b < RigBones; ++b)
        {
            const local_pose_entry& entry = pose->Transforms[b];
            // A bone the pass skipped may still hold an old weight, so the stamp decides whether
            // the weight counts. Leaving the pass open keeps the values as added: a bone masked to
            // 0.5 reads 0.5.
            weights.push_back(entry.TraversalID == pose->TraversalID ? entry.Weight : 0.0f);
        }
        return weights;
    }

    PosePointer frozen = MakePose(RigBones);
};
} // namespace

TEST_F(ControlledPoseTest, SamplingGivesTheFrozenPose)
{
    gr2_control* control = Play(frozen.get());
    ASSERT_NE(control, nullptr);
    gr2_model_control_binding* binding = FirstModelBinding(*instance);
    ASSERT_NE(binding, nullptr);
    ASSERT_NE(ControlledPoseOf(*binding), nullptr);
    // The binding refers to the caller's pose and makes no copy, so the pose must outlive the
    // binding.
    EXPECT_EQ(ControlledPoseOf(*binding)->Pose, frozen.get());
    EXPECT_EQ(ThirdKindOf(*binding), nullptr);
    EXPECT_EQ(binding->KindData[KindMarkerWord], 0u);

    SetModelClock(instance, 0.5f);
    PosePointer result = MakePose(RigBones);
    SampleModelAnimationsLODSparse(instance, 0, RigBones, result.get(), 0.0f, nullptr);
    for (std::int32_t b = 0; b < RigBones; ++b)
        ExpectTransformNear(result->Transforms[b].Transform, frozen->Transforms[b].Transform);
}

// An ease-out fades the pose's contribution with the control's effective weight.
TEST_F(ControlledPoseTest, AnEaseOutFadesTheContribution)
{
    gr2_control* control = Play(frozen.get());
    ASSERT_NE(control, nullptr);
    // The blend weight caps the fade at 0.8, so the test sees the blend weight and the ease-out
    // combined and not the ease-out alone.
    control->BlendWeight = 0.8f;
    FadeControlOut(*control, 1.0f);

    for (const float clock : {0.0f, 0.25f, 0.5f, 0.75f})
    {
        const std::vector<float> weights = AccumulatedWeights(clock);
        // Read after AccumulatedWeights, which has just moved the clock. Taken before it, the
        // value would belong to the previous clock of the loop.
        const float expected = ControlContribution(*control);
        EXPECT_LT(expected, 0.8f + 1e-6f);
        for (const float weight : weights)
            EXPECT_NEAR(weight, expected, 1e-6f) << clock;
    }
    // The loop compares two views of the same weight and would also pass if that weight stood
    // still. This line proves that it falls, and the next that nothing is left once the one-second
    // fade is over.
    EXPECT_GT(AccumulatedWeights(0.25f)[0], AccumulatedWeights(0.75f)[0]);
    EXPECT_EQ(AccumulatedWeights(1.0f), std::vector<float>(RigBones, 0.0f));
}

// A pose of fewer bones adds only its own; the mask scales and removes bones.
TEST_F(ControlledPoseTest, OnlyThePosesBonesAreAddedUnderTheMask)
{
    PosePointer small = MakePose(3);
    for (std::int32_t b = 0; b < 3; ++b)
        small->Transforms[b].Transform = frozen->Transforms[b].Transform;
    // Bones 3 and 4 lie beyond the three-bone pose, so the pass leaves them unstamped and they
    // read 0.
    ASSERT_NE(Play(small.get()), nullptr);
    EXPECT_EQ(AccumulatedWeights(0.5f), (std::vector<float>{1, 1, 1, 0, 0}));

    // Without this the small pose would go on adding 1 to bones 0 to 2 in the masked half of the
    // test. It also drops the binding's pointer to a pose that is destroyed when the test body
    // ends.
    FreeModelInstanceBindings(instance);
    track_mask* mask = NewTrackMask(1.0f, RigBones);
    SetTrackMaskBoneWeight(mask, 1, 0.0f);
    SetTrackMaskBoneWeight(mask, 2, 0.5f);
    gr2_control* masked = Play(frozen.get(), mask);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(ControlBindingBoneMask(masked, instance), mask);
    EXPECT_EQ(AccumulatedWeights(0.5f), (std::vector<float>{1, 0, 0.5f, 1, 1}));
    EXPECT_TRUE(SetControlBindingBoneMask(masked, instance, nullptr));
    EXPECT_EQ(AccumulatedWeights(0.5f), std::vector<float>(RigBones, 1.0f));
    FreeModelInstanceBindings(instance);
    FreeTrackMask(mask);
}

TEST_F(ControlledPoseTest, APoseThatCannotBeBoundFreesItsControl)
{
    // The control list is walked from its first entry to the sentinel before and after the failing
    // calls. Equal counts show that a control made for a play that could not be bound was removed
    // again.
    std::int32_t before = 0;
    for (gr2_control* c = ControlListFirst(); c != ControlListSentinel(); c = ControlListNext(c))
        ++before;

    CapturedRuntimeLog log;
    EXPECT_EQ(PlayPoseOnInstance(0.0f, 1.0f, nullptr, instance, nullptr), nullptr);
    EXPECT_EQ(PlayPoseOnInstance(0.0f, 1.0f, frozen.get(), nullptr, nullptr), nullptr);
    // Two failing calls give four messages in order: each reports its own cause and then that the
    // track group could not be bound.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"CreateModelControlBinding: unable to initialize binding",
                                                        "Unable to bind track group", ParameterCheckFailedMessage,
                                                        "Unable to bind track group"}));
    std::int32_t after = 0;
    for (gr2_control* c = ControlListFirst(); c != ControlListSentinel(); c = ControlListNext(c))
        ++after;
    EXPECT_EQ(after, before);
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
}

// Alone on its instance, the pose writes the world pose directly (without its bone mask).
TEST_F(ControlledPoseTest, AloneItWritesTheWorldPoseDirectly)
{
    // A mask of zeros would hold the bones at rest if the direct path applied it. Matching the
    // frozen pose therefore shows that the mask is ignored there.
    track_mask* mask = NewTrackMask(0.0f, RigBones);
    ASSERT_NE(Play(frozen.get(), mask), nullptr);
    gr2_world_pose* world = MakeWorldPose(RigBones);
    gr2_world_pose* expected = MakeWorldPose(RigBones);
    // The seventeenth float leaves sixteen readable ones behind offset + 1, which is off the
    // 16-byte boundary. The matrix itself is the identity with the translation 4, 5, 6 in its last
    // row.
    alignas(16) float offset[17] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    PosePointer scratch = MakePose(RigBones);

    SampleModelAnimationsAccelerated(instance, RigBones, offset, scratch.get(), world, 0.0f);
    ComputeWorldPose(*rig, 0, RigBones, *frozen, offset, *expected);
    for (std::int32_t b = 0; b < RigBones; ++b)
        for (std::int32_t i = 0; i < WorldMatrixFloats; ++i)
        {
            EXPECT_NEAR(WorldMatrixOfBone(world, b)[i], WorldMatrixOfBone(expected, b)[i], 1e-5f) << b << "," << i;
            EXPECT_NEAR(CompositeMatrixOfBone(world, b)[i], CompositeMatrixOfBone(expected, b)[i], 1e-5f) << b;
        }

    // Unaligned or missing offsets and negative counts build nothing.
    const float before = WorldMatrixOfBone(world, 0)[12];
    CapturedRuntimeLog log;
    const model_control_binding_callbacks& callbacks = ControlledPoseCallbacks;
    gr2_model_control_binding& binding = *FirstModelBinding(*instance);
    callbacks.BuildWorldPoseDirect(binding, RigBones, offset + 1, *world, 0.0f);
    callbacks.BuildWorldPoseDirect(binding, RigBones, nullptr, *world, 0.0f);
    callbacks.BuildWorldPoseDirect(binding, -1, offset, *world, 0.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
    EXPECT_EQ(WorldMatrixOfBone(world, 0)[12], before);

    // The binding still refers to the mask, so it goes first.
    FreeModelInstanceBindings(instance);
    FreeTrackMask(mask);
    DestroyWorldPose(world);
    DestroyWorldPose(expected);
}
