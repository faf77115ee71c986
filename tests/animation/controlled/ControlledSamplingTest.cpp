/*
 * Checks what an animation played through a control does to an instance: the local pose it
 * samples, the world pose it builds directly, and the root motion it reports. The basic pattern is
 * to play a clip, set the model clock, sample, and compare with values worked out from the clip's
 * knots. Further tests vary one influence at a time, such as allowed error, masks, mirroring,
 * retargeting or the looping mode. The root motion tests add a step between two clocks, and the
 * final suite repeats playback with a clip written to a file and read back.
 */
#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/instance/ModelSampling.h"
#include "animation/lod/LodFade.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/mirror/MirrorSetup.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "tests/animation/controlled/ControlledAnimationFixture.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{

// Lets a unique_ptr release a world pose with DestroyWorldPose, so the pose is freed however the
// test body is left.
struct WorldDeleter
{
    void operator()(gr2_world_pose* pose) const { DestroyWorldPose(pose); }
};
using WorldPointer = std::unique_ptr<gr2_world_pose, WorldDeleter>;

// The pose member is shared by the helpers: SampleAt overwrites it and Position reads whatever the
// last sampling left there. Tests that sample another instance write into it too.
class ControlledSamplingTest : public ControlledAnimationTest
{
protected:
    // The instance's animations at the clock into the pose (all bones).
    const gr2_local_pose& SampleAt(float clock, float allowedError = 0.0f)
    {
        // The control takes its clip time from the model clock, so the clock has to move before
        // the pose is sampled.
        SetModelClock(instance, clock);
        SampleModelAnimationsLODSparse(instance, 0, 3, pose.get(), allowedError, nullptr);
        return *pose;
    }

    const float* Position(std::int32_t bone) const { return pose->Transforms[bone].Transform.Position; }

    pose_testing::PosePointer pose = pose_testing::MakePose(3);
};

// The length of the expected list decides how many components are compared, so a list of three
// checks the translation of a six-value motion and ignores its rotation. The actual array must
// hold at least that many values.
void ExpectVectorNear(const float* actual, std::vector<float> expected, float tolerance = 1e-5f)
{
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
}
} // namespace

TEST_F(ControlledSamplingTest, TheClipIsSampledAtItsControlsClock)
{
    Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    SampleAt(1.0f);
    // The clip has no track for the root, so it keeps its rest position. The spine goes from x 0
    // to x 2 in two seconds and stands at x 1 after one.
    ExpectVectorNear(Position(0), {0, 0, 0});
    ExpectVectorNear(Position(1), {1, 1, 0});
    // Halfway between the identity and 0.6 z, 0.8 w, normalised.
    const float length = std::sqrt(0.3f * 0.3f + 0.9f * 0.9f);
    // The plain average of the two rotations is 0.3 z, 0.9 w, whose length is about 0.949.
    // Dividing by it gives about 0.316 and 0.949, a unit quaternion again.
    ExpectVectorNear(pose->Transforms[2].Transform.Orientation, {0, 0, 0.3f / length, 0.9f / length});
    // Past the end of a clip that does not loop, the last frame holds.
    SampleAt(5.0f);
    ExpectVectorNear(Position(1), {2, 1, 0});
}

TEST_F(ControlledSamplingTest, LevelOfDetailReplacesTracksByTheirConstantsBelowTheAllowedError)
{
    Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    // The spine's track has error 0.25: sampled in full below it, its first knot from the fade start up.
    const struct
    {
        float allowedError;
        float spineX;
    } cases[] = {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.3f, 1.0f / 6.0f}, {1.0f, 0.0f}};
    // With an error of 0.25, an allowed 0.2 samples the track in full and an allowed 1.0 gives its
    // constant x 0. At 0.3 the two are blended: the expected 1/6 fits a fade from 0.24 to 0.3, as
    // (0.25 - 0.24) / 0.06 = 1/6 of the sampled x 1 remains.
    for (const auto& row : cases)
    {
        SampleAt(1.0f, row.allowedError);
        EXPECT_NEAR(Position(1)[0], row.spineX, 1e-4f) << row.allowedError;
    }
    // With a start ratio of 0 the fade runs over the whole range from 0 to the allowed error. The
    // constant's share is then 0.05 / 0.3, and x is about 0.833.
    SetLODBlendStartRatio(0.0f);
    SampleAt(1.0f, 0.3f);
    EXPECT_NEAR(Position(1)[0], 1.0f - 0.05f / 0.3f, 1e-4f);
    // The ratio is set without naming an instance or control, so it would carry over into later
    // tests if it were not put back.
    SetLODBlendStartRatio(DefaultLODBlendStartRatio);
}

TEST_F(ControlledSamplingTest, MasksAndWeightLeaveBonesAtRest)
{
    gr2_control* control = Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    // The two masks are indexed differently: this one by bone, with three entries, and the next by
    // track of the group, with two. Entry 1 is therefore the spine in the first and the arm in the
    // second.
    track_mask* bones = NewTrackMask(1.0f, 3);
    track_mask* tracks = NewTrackMask(1.0f, 2);
    SetTrackMaskBoneWeight(bones, 1, 0.0f);
    // A weight this small counts as none, so the arm keeps its exact rest rotation and does not
    // move by a tiny share.
    SetTrackMaskBoneWeight(tracks, 1, 0.0005f);
    FirstPlayed()->BoneMask = bones;
    FirstPlayed()->TrackMask = tracks;
    SampleAt(1.0f);
    ExpectVectorNear(Position(1), {0, 1, 0});
    ExpectVectorNear(pose->Transforms[2].Transform.Orientation, {0, 0, 0, 1});

    // Both masks come off the controlled animation so that the control's own weight is tested
    // alone, and so that no pointer to them remains when they are freed below.
    FirstPlayed()->BoneMask = nullptr;
    FirstPlayed()->TrackMask = nullptr;
    SetControlBlendWeight(*control, 0.0005f);
    SampleAt(1.0f);
    ExpectVectorNear(Position(1), {0, 1, 0});
    FreeTrackMask(tracks);
    FreeTrackMask(bones);
}

TEST_F(ControlledSamplingTest, TheDirectWorldPoseMatchesTheLocalPath)
{
    Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    alignas(16) const float offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    // An allowed error of 0.3 puts the spine's track, with its error of 0.25, inside the fade, so
    // both paths must blend it alike. The clock set here also serves the accelerated calls that
    // follow.
    SampleAt(1.5f, 0.3f);
    WorldPointer expected(MakeWorldPose(3));
    // The reference goes the long way, from the sampled local pose to world matrices, with the
    // same offset the direct path is given.
    ComputeWorldPose(*rig, 0, 3, *pose, offset, *expected);

    WorldPointer direct(MakeWorldPose(3));
    const pose_testing::PosePointer scratch = pose_testing::MakePose(3);
    SampleModelAnimationsAccelerated(instance, 3, offset, scratch.get(), direct.get(), 0.3f);
    for (std::int32_t b = 0; b < 3; ++b)
        for (std::int32_t k = 0; k < 16; ++k)
        {
            EXPECT_NEAR(WorldMatrixOfBone(direct.get(), b)[k], WorldMatrixOfBone(expected.get(), b)[k], 1e-4f)
                << "bone " << b << " entry " << k;
            EXPECT_NEAR(CompositeMatrixOfBone(direct.get(), b)[k], CompositeMatrixOfBone(expected.get(), b)[k], 1e-4f)
                << "bone " << b << " entry " << k;
        }

    // A bone masked out takes its rest transform on the direct path too.
    track_mask* bones = NewTrackMask(1.0f, 3);
    SetTrackMaskBoneWeight(bones, 1, 0.0f);
    FirstPlayed()->BoneMask = bones;
    SampleModelAnimationsAccelerated(instance, 3, offset, scratch.get(), direct.get(), 0.0f);
    // Entries 12 to 15 hold the translation row. The root stays at the origin, so the spine's rest
    // (0, 1, 0) plus the offset's x 5 gives (5, 1, 0); sampled at 1.5 seconds it would stand at x
    // 6.5.
    ExpectVectorNear(WorldMatrixOfBone(direct.get(), 1) + 12, {5, 1, 0, 1});
    FirstPlayed()->BoneMask = nullptr;

    // Masks that are low but not below the floor each, though their product is, leave the bone sampled.
    SampleModelAnimationsAccelerated(instance, 3, offset, scratch.get(), direct.get(), 0.0f);
    // Copied out because the next build overwrites the matrices in place.
    const std::vector<float> sampled(WorldMatrixOfBone(direct.get(), 2), WorldMatrixOfBone(direct.get(), 2) + 16);
    track_mask* tracks = NewTrackMask(1.0f, 2);
    // The spine's weight is restored first, since the arm hangs from it and its world matrix would
    // change with a spine at rest.
    SetTrackMaskBoneWeight(bones, 1, 1.0f);
    SetTrackMaskBoneWeight(bones, 2, 0.03f);
    // Track 1 drives bone 2, so the arm meets both masks. Their product is 0.03 * 0.03 = 0.0009,
    // while neither 0.03 is small enough by itself to put the bone at rest.
    SetTrackMaskBoneWeight(tracks, 1, 0.03f);
    FirstPlayed()->BoneMask = bones;
    FirstPlayed()->TrackMask = tracks;
    SampleModelAnimationsAccelerated(instance, 3, offset, scratch.get(), direct.get(), 0.0f);
    ExpectVectorNear(WorldMatrixOfBone(direct.get(), 2), sampled);
    FirstPlayed()->BoneMask = nullptr;
    FirstPlayed()->TrackMask = nullptr;
    FreeTrackMask(tracks);
    FreeTrackMask(bones);

    CapturedRuntimeLog log;
    gr2_model_control_binding& binding = *FirstModelBinding(*instance);
    binding.Callbacks->BuildWorldPoseDirect(binding, 3, offset + 1, *direct, 0.0f);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
}

TEST_F(ControlledSamplingTest, ABindingWithoutAnAnimationSamplesItsCurvesFromFrameZero)
{
    Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    SetModelClock(instance, 1.5f);
    alignas(16) const float offset[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    gr2_model_control_binding& binding = *FirstModelBinding(*instance);
    WorldPointer withClip(MakeWorldPose(3));
    binding.Callbacks->BuildWorldPoseDirect(binding, 3, offset, *withClip, 0.0f);

    // The clip's curves are splines, sampled by clock: only the frame index depends on the animation.
    animation_binding_key& key = FirstPlayed()->Binding->Key;
    // The key is edited inside the live binding, so the clip is put back right after the build,
    // before teardown or other code meets the binding without it.
    key.Animation = nullptr;
    WorldPointer without(MakeWorldPose(3));
    binding.Callbacks->BuildWorldPoseDirect(binding, 3, offset, *without, 0.0f);
    key.Animation = walk;
    for (std::int32_t b = 0; b < 3; ++b)
        ExpectVectorNear(WorldMatrixOfBone(without.get(), b),
                         std::vector<float>(WorldMatrixOfBone(withClip.get(), b), WorldMatrixOfBone(withClip.get(), b) + 16));
}

TEST_F(ControlledSamplingTest, AMirroredAnimationSamplesEveryBoneForAnyRange)
{
    skeleton* body = records.Skeleton({{"Root", -1, MakeTransform({0, 1, 0}, {0, 0, 0, 1})},
                                       {"LeftArm", 0, MakeTransform({1, 0, 0}, {0, 0, 0, 1})},
                                       {"RightArm", 0, MakeTransform({-1, 0, 0}, {0, 0, 0, 1})}},
                                      NoSkeletonLOD, "Body");
    model* dancer = records.Model(body, "Dancer");
    track_group* group = records.Group("Dancer", {{"LeftArm", records.Position({0, 1}, {1, 0, 0, 1, 2, 0})}});
    animation* wave = records.Animation("Wave", {group});
    gr2_model_instance* mirrored = InstantiateModel(dancer);
    gr2_mirror_specification* mirror = MakeMirrorSetup(3, MirrorAxisX);
    ASSERT_TRUE(PairMirrorBones(mirror, body,
                                [](const char* name, char* buffer, std::int32_t size, void*) {
                                    const std::string text = name;
                                    // Swaps the names of the two arms and maps other names to
                                    // themselves, so the root is its own partner.
                                    const std::string partner = text == "LeftArm"    ? "RightArm"
                                                                : text == "RightArm" ? "LeftArm"
                                                                                     : text;
                                    snprintf(buffer, static_cast<std::size_t>(size), "%s", partner.c_str());
                                    return true;
                                },
                                nullptr));
    // The target instance and the mirror are set on the open plan, because closing it turns it
    // into the control.
    animation_plan* plan = OpenAnimationPlan(0.0f, wave);
    PlanTargetInstance(plan, 0, mirrored);
    PlanMirror(plan, 0, mirror);
    Keep(ClosePlanToControl(plan));

    // Only the right arm is asked for: it takes the left arm's motion, mirrored.
    SetModelClock(mirrored, 0.5f);
    // The range starts at bone 2 and holds one bone, while the motion comes from bone 1 outside
    // it. Sampling just the requested range would miss it. At 0.5 seconds the left arm is at (1,
    // 1, 0), and mirroring along x gives (-1, 1, 0).
    SampleModelAnimationsLODSparse(mirrored, 2, 1, pose.get(), 0.0f, nullptr);
    ExpectVectorNear(Position(2), {-1, 1, 0});
    SampleModelAnimationsLODSparse(mirrored, 1, 1, pose.get(), 0.0f, nullptr);
    // The right arm has no track, so its rest position (-1, 0, 0) is what arrives here, mirrored
    // to x 1.
    ExpectVectorNear(Position(1), {1, 0, 0});

    // The instance goes first, as its animation was planned with a pointer to the mirror
    // specification.
    FreeModelInstance(mirrored);
    DestroyMirrorSetup(mirror);
}

TEST_F(ControlledSamplingTest, ARetargetedAnimationMovesTheTargetsBones)
{
    skeleton* shorter = records.Skeleton({{"Root", -1}, {"Spine", 0, MakeTransform({0, 0.5f, 0}, {0, 0, 0, 1})}},
                                         NoSkeletonLOD, "Shorter");
    model* author = records.Model(shorter, "Author");
    track_group* group = records.Group("Hero", {{"Spine", records.Position({0, 2}, {0, 0.5f, 0, 2, 0.5f, 0})}});
    animation* stretch = records.Animation("Stretch", {group}, 2.0f);
    animation_plan* plan = OpenAnimationPlan(0.0f, stretch);
    PlanTargetInstance(plan, 0, instance);
    // The author is the model the clip was made for and the hero the one it is to move.
    PlanRetargetModels(plan, 0, author, hero);
    gr2_control* control = Keep(ClosePlanToControl(plan));
    const gr2_model_control_binding& binding = *FirstModelBinding(*instance);
    EXPECT_TRUE(binding.Callbacks->IsRetargeted(binding));
    EXPECT_FALSE(OnlyBindingMirrored(*control));

    // The author's spine stood 0.5 above its root, the hero's stands 1 above.
    SampleAt(1.0f);
    // At one second the clip puts the author's spine at (1, 0.5, 0), which is (1, 0, 0) away from
    // its rest. The expected value is that departure added to the hero's rest (0, 1, 0); scaling
    // by the ratio of the heights would give x 2.
    ExpectVectorNear(Position(1), {1, 1, 0});
}

namespace
{
// Root motion of a two-second clip whose root runs from x 0 to x 2 (whole-loop motion (2, 0, 0)).
class RootMotionTest : public ControlledSamplingTest
{
protected:
    // The root covers 0.5 in the first second and 1.5 in the second, so sampled motion differs
    // from motion spread evenly over the loop.
    gr2_control* PlayRoot(std::int32_t flags, std::int32_t loops)
    {
        track_group* group = records.Group(
            "Hero", {{"Root", records.Position({0, 1, 2}, {0, 0, 0, 0.5f, 0, 0, 2, 0, 0})},
                     {"Spine", records.Position({0, 2}, {0, 1, 0, 0, 3, 0})}},
            flags);
        // Deliberately unlike the 2 units the root's curve covers, so a test can tell from the
        // size of the motion which of the two it came from.
        records.LoopTranslation(group, 4, 0, 0);
        animation* run = records.Animation("Run", {group}, 2.0f);
        gr2_control* control = Keep(PlayAnimationOnInstance(0.0f, run, instance));
        SetControlLoopTotal(*control, loops);
        return control;
    }

    // The motion of the step from the clock to the clock plus the seconds.
    std::vector<float> Step(float from, float seconds, bool inverse = false)
    {
        SetModelClock(instance, from);
        ReadControlClipClock(*FirstModelBinding(*instance)->ControlLinks.Control);
        // The motion is measured back from the current clock, so the clock must stand at the end
        // of the step and the seconds passed below must equal the distance from its start.
        SetModelClock(instance, from + seconds);
        float moved[3];
        float turned[3];
        GetModelRootMotionVectors(instance, seconds, moved, turned, inverse);
        // Translation first, then the rotation vector.
        return {moved[0], moved[1], moved[2], turned[0], turned[1], turned[2]};
    }
};

// The first two are track group flags that choose where root motion comes from; the last is a loop
// total, for which 0 means the control does not end.
constexpr std::int32_t FixedLoop = 1;
constexpr std::int32_t SampledRootDelta = 4;
constexpr std::int32_t Endless = 0;
} // namespace

TEST_F(RootMotionTest, SampledRootDeltaKeepsTheRootInPlaceAndReportsItsMotion)
{
    PlayRoot(SampledRootDelta, Endless);
    SampleAt(0.5f);
    // Sampled, the root would stand at x 0.25.
    ExpectVectorNear(Position(0), {0, 0, 0});
    ExpectVectorNear(pose->Transforms[0].Transform.Orientation, {0, 0, 0, 1});
    // The root's curve goes from x 0.25 at 0.5 seconds to x 0.5 at 1 second.
    ExpectVectorNear(Step(0.5f, 0.5f).data(), {0.25f, 0, 0, 0, 0, 0});
    // From x 0.5 to x 1.25 is 0.75, negated because the inverse motion is asked for.
    ExpectVectorNear(Step(1.0f, 0.5f, true).data(), {-0.75f, 0, 0});
    // Over two loop seams: twice the whole loop, the parts within the loop cancelling.
    ExpectVectorNear(Step(0.5f, 4.0f).data(), {4, 0, 0});
}

TEST_F(RootMotionTest, AClampedControlReportsNoMotionPastItsEnd)
{
    PlayRoot(SampledRootDelta, 1);
    // The single loop ends at 2 seconds, so of the step from 1.5 to 2.5 the part from x 1.25 to x
    // 2 counts. In the next step both ends are past the end.
    ExpectVectorNear(Step(1.5f, 1.0f).data(), {0.75f, 0, 0});
    ExpectVectorNear(Step(2.5f, 0.5f).data(), {0, 0, 0, 0, 0, 0});
}

TEST_F(RootMotionTest, FixedLoopMotionSpreadsTheLoopTranslationOverTheLoop)
{
    PlayRoot(FixedLoop, Endless);
    // The loop translation of 4 over 2 seconds is 2 units a second, so half a second gives 1
    // wherever the step starts. The curve itself would give 0.25 here.
    ExpectVectorNear(Step(0.5f, 0.5f).data(), {1, 0, 0});
    ExpectVectorNear(Step(1.0f, 0.5f, true).data(), {-1, 0, 0});
    // The bones themselves keep their sampled motion.
    SampleAt(1.0f);
    ExpectVectorNear(Position(0), {0.5f, 0, 0});
}

TEST_F(RootMotionTest, APeriodicLoopReplacesTheLoopTranslation)
{
    const periodic_loop loop = {1, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The root's curve is constant and the loop translation is set as well, so a motion that
    // matches neither zero nor a share of 4 has to come from the periodic loop.
    track_group* group = records.Group("Hero", {{"Root", records.Position({0}, {0, 0, 0})}}, FixedLoop);
    records.PeriodicLoop(group, loop);
    records.LoopTranslation(group, 4, 0, 0);
    SetControlLoopTotal(*Keep(PlayAnimationOnInstance(0.0f, records.Animation("Circle", {group}), instance)), Endless);
    float moved[3];
    float turned[3];
    // The expected motion comes from the periodic loop functions themselves, so this checks which
    // source is chosen and not the arithmetic of the loop.
    ComputePeriodicLoopVector(loop, 0.25f, moved);
    ComputePeriodicLoopLog(loop, 0.25f, turned);
    ExpectVectorNear(Step(0.25f, 0.25f).data(), {moved[0], moved[1], moved[2], turned[0], turned[1], turned[2]});
}

namespace
{
// Runs once for each file format and builds its own records, so the test has to do the cleanup
// that the other fixture does in its destructor.
class ControlledFileTest : public ::testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST_P(ControlledFileTest, AClipReadFromAFilePlaysAndMovesItsRoot)
{
    AnimationRecordFixture records;
    skeleton* rig = records.Skeleton({{"Root", -1}, {"Spine", 0, MakeTransform({0, 1, 0}, {0, 0, 0, 1})}});
    model* hero = records.Model(rig, "Hero");
    track_group* group = records.Group("Hero",
                                       {{"Root", records.Position({0, 2}, {0, 0, 0, 2, 0, 0})},
                                        {"Spine", records.Position({0, 2}, {0, 1, 0, 2, 1, 0})}},
                                       FixedLoop);
    records.LoopTranslation(group, 4, 0, 0);
    const LoadedAnimationFile file(
        WriteAnimationFile(GetParam(), records.FileRoot({rig}, {hero}, {records.Animation("Run", {group}, 2.0f)})));
    ASSERT_TRUE(file.Loaded());

    // From here on the model and clip are those read from the file, not the records it was written
    // from.
    gr2_model_instance* instance = InstantiateModel(file.Model(0));
    gr2_control* control = PlayAnimationOnInstance(0.0f, file.Animation(0), instance);
    ASSERT_NE(control, nullptr);
    const pose_testing::PosePointer pose = pose_testing::MakePose(2);
    SetModelClock(instance, 1.0f);
    SampleModelAnimationsLODSparse(instance, 0, 2, pose.get(), 0.0f, nullptr);
    ExpectVectorNear(pose->Transforms[1].Transform.Position, {1, 1, 0});
    SetModelClock(instance, 1.5f);
    float moved[3];
    float turned[3];
    GetModelRootMotionVectors(instance, 0.5f, moved, turned, false);
    // Half of a second at 4 units per 2 seconds gives x 1, which shows that the flag and the loop
    // translation survived the file. The curve alone would have given 0.5.
    ExpectVectorNear(moved, {1, 0, 0});

    FreeModelInstance(instance);
    DestroyControl(control);
    // A binding's key points to its clip, so idle bindings are dropped here, before the loaded
    // file goes out of scope.
    FlushIdleAnimationBindings();
}

INSTANTIATE_TEST_SUITE_P(Formats, ControlledFileTest, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
