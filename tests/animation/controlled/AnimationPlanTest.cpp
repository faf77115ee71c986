/*
 * Plays an animation on a model instance, either in one call or through a plan. A plan holds one
 * entry per track group; setters fill in the entries, and closing it makes or takes a control,
 * binds the entries that have a target instance and returns the control, or null if the control
 * does not fit the clip. Order matters, as the mirror and the track-to-bone map are refused until
 * the entry has its target. Bindings count their uses, and controls passed through Keep are left
 * to the fixture to destroy.
 */
#include "animation/binding/AnimationBinding.h"
#include "animation/control/ControlBindings.h"
#include "animation/control/ControlClock.h"
#include "animation/control/ControlWeight.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/mirror/MirrorSetup.h"
#include "tests/animation/controlled/ControlledAnimationFixture.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// Index in walk of the group named like the hero model; walk's other group has index 0.
constexpr std::int32_t HeroGroup = 1;
const std::vector<std::string> ParameterCheck = {ParameterCheckFailedMessage};
} // namespace

TEST_F(ControlledAnimationTest, PlayingOnAnInstanceBindsTheGroupNamedLikeItsModel)
{
    gr2_control* control = Keep(PlayAnimationOnInstance(3.0f, walk, instance));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ControlClock, 3.0f);
    EXPECT_EQ(ControlClipLength(*control), 2.0f);
    EXPECT_EQ(control->LoopTotal, 1);

    const gr2_model_control_binding* binding = FirstModelBinding(*instance);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->KindData[KindMarkerWord], ControlledAnimationKindMarker);
    EXPECT_EQ(binding->ControlLinks.Control, control);
    EXPECT_EQ(NextModelBinding(*binding), nullptr);
    const animation_binding* shared = AnimationBindingOfControlBinding(binding);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Key.TrackGroupIndex, HeroGroup);
    EXPECT_EQ(shared->Key.Model, hero);
    // Error scale 1: the group's errors, by each bone's track.
    EXPECT_EQ(shared->BoundTracks[1].LODError, 0.25f);
    EXPECT_EQ(shared->BoundTracks[2].LODError, 0.5f);
    EXPECT_EQ(FirstPlayed()->AccumulationMode, RootMotionMode::None);
    EXPECT_EQ(FirstPlayed()->Mirror, nullptr);

    // The binding's use goes with the control.
    DestroyControl(control);
    // The control was destroyed by hand, so the fixture must not hold it any longer. The local
    // binding pointer is dangling from here on.
    controls.clear();
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
    EXPECT_FALSE(AnimationHasBindingInUse(walk));
}

TEST_F(ControlledAnimationTest, AnAnimationWithoutTheModelsGroupPlaysNothing)
{
    // Holds just a group that is not named like the model, so the lookup by name finds nothing to
    // bind.
    animation* jump = records.Animation("Jump", {otherGroup});
    CapturedRuntimeLog log;
    EXPECT_EQ(PlayAnimationOnInstance(0.0f, jump, instance), nullptr);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"Unable to find matching track_group for Model: \"Hero\" in Animation: \"Jump\"\n"});
    EXPECT_EQ(log.Entries()[0].type, RuntimeLogType::Warning);
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
}

TEST_F(ControlledAnimationTest, AnExplicitBindingIsPlayedWithOneMoreUse)
{
    animation_binding_key key;
    InitAnimationBindingKey(key, walk, HeroGroup);
    key.Model = hero;
    // The test holds the first use of this binding and playing it adds the second, hence the 2
    // below. The release at the end gives back the test's use and leaves the control's.
    animation_binding* binding = AcquireAnimationBinding(key);
    gr2_control* control = Keep(PlayBindingOnInstance(0.0f, walk, binding, instance));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(AnimationBindingOfControlBinding(FirstModelBinding(*instance)), binding);
    EXPECT_EQ(binding->UseCount, 2);
    ReleaseAnimationBinding(binding);
}

TEST_F(ControlledAnimationTest, WithoutAnExplicitBindingTheGroupIsBoundAsUsual)
{
    gr2_control* control = Keep(PlayBindingOnInstance(0.0f, walk, nullptr, instance));
    ASSERT_NE(control, nullptr);
    const animation_binding* shared = AnimationBindingOfControlBinding(FirstModelBinding(*instance));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Key.Model, hero);
    EXPECT_EQ(shared->UseCount, 1);
}

TEST_F(ControlledAnimationTest, ThePlanCarriesEverySettingIntoTheBinding)
{
    track_mask* tracks = NewTrackMask(1.0f, 2);
    track_mask* bones = NewTrackMask(0.5f, 3);
    gr2_mirror_specification* mirror = MakeMirrorSetup(3, MirrorAxisX);
    // Made 2.0 long to fit walk; closing a plan refuses a control of another length, such as 2.5.
    gr2_control* own = MakeControl(1.0f, 2.0f);
    animation_plan* plan = OpenAnimationPlan(0.0f, walk);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->EntryCount, 2);
    PlanUseControl(plan, own);
    // Comes before the mirror, which is refused for an entry without a target instance.
    PlanTargetInstance(plan, HeroGroup, instance);
    PlanRootMotionMode(plan, HeroGroup, RootMotionMode::SampledRootDelta);
    PlanTrackMask(plan, HeroGroup, tracks);
    PlanBoneMask(plan, HeroGroup, bones);
    PlanMirror(plan, HeroGroup, mirror);
    PlanLODErrorScale(plan, HeroGroup, true, 2.0f);
    EXPECT_EQ(Keep(ClosePlanToControl(plan)), own);

    const controlled_animation* played = FirstPlayed();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->AccumulationMode, RootMotionMode::SampledRootDelta);
    EXPECT_EQ(played->TrackMask, tracks);
    EXPECT_EQ(played->BoneMask, bones);
    EXPECT_EQ(played->Mirror, mirror);
    EXPECT_NE(instance->MirrorTransformCache, nullptr);
    // The scale multiplies the group's error for this bone: 0.5 * 2 = 1.0.
    EXPECT_EQ(played->Binding->BoundTracks[2].LODError, 1.0f);
    EXPECT_TRUE(OnlyBindingMirrored(*own));
    EXPECT_EQ(OnlyBindingAnimation(*own), played);

    // The played animation points at the masks and the mirror setup, so the control goes first and
    // they are freed after it.
    DestroyControl(own);
    controls.clear();
    DestroyMirrorSetup(mirror);
    FreeTrackMask(bones);
    FreeTrackMask(tracks);
}

TEST_F(ControlledAnimationTest, GroupsTakeTheirRootMotionModeFromTheirFlags)
{
    // Flag 1 wins over flag 4, so 5 gives the same mode as 1. Flag 2 alone selects no mode.
    const struct
    {
        std::int32_t flags;
        std::int32_t mode;
    } cases[] = {{0, RootMotionMode::None},
                 {1, RootMotionMode::FixedLoopMotion},
                 {4, RootMotionMode::SampledRootDelta},
                 {5, RootMotionMode::FixedLoopMotion},
                 {2, RootMotionMode::None}};
    for (const auto& row : cases)
    {
        track_group* group = records.Group("Hero", {}, row.flags);
        EXPECT_EQ(RootMotionModeOfTrackGroup(*group), row.mode) << row.flags;
        animation_plan* plan = OpenAnimationPlan(0.0f, records.Animation("Clip", {group}));
        EXPECT_EQ(plan->Entries[0].AccumulationMode, row.mode);
        EXPECT_EQ(plan->Entries[0].LODErrorScale, -1.0f);
        // Closing a plan whose entries have no target instance still yields a control.
        EXPECT_NE(Keep(ClosePlanToControl(plan)), nullptr);
    }
}

TEST_F(ControlledAnimationTest, TheDefaultLoopCountAppliesWhenTheClipAsksForIt)
{
    // The first number asks for the default count and the second is that count. With 1 the total
    // becomes 3; with 0 the 3 is ignored and the total is 1.
    records.DefaultLoops(walk, 1, 3);
    gr2_control* looped = Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    ASSERT_NE(looped, nullptr);
    EXPECT_EQ(looped->LoopTotal, 3);

    records.DefaultLoops(walk, 0, 3);
    EXPECT_EQ(Keep(PlayAnimationOnInstance(0.0f, walk, instance))->LoopTotal, 1);
}

TEST_F(ControlledAnimationTest, AControlThatDoesNotFitTheClipIsFreedAndNothingIsPlayed)
{
    auto controlCount = [] {
        std::size_t count = 0;
        for (gr2_control* c = ControlListFirst(); c != ControlListSentinel(); c = ControlListNext(c))
            ++count;
        return count;
    };
    // Compared with the count at the end, since the list is process-wide and may hold other
    // controls. An equal count shows that neither failed attempt left its control behind.
    const std::size_t controlsBefore = controlCount();
    {
        CapturedRuntimeLog log;
        records.DefaultLoops(walk, 1, -2);
        EXPECT_EQ(PlayAnimationOnInstance(0.0f, walk, instance), nullptr);
        EXPECT_EQ(log.Messages(), ParameterCheck);
        // Puts the loop settings back, so the next failure comes from the control's length and not
        // from the loop count.
        records.DefaultLoops(walk, 0, 0);
    }
    {
        CapturedRuntimeLog log;
        animation_plan* plan = OpenAnimationPlan(0.0f, walk);
        // The plan takes over this control. Its 2.5 does not match the clip's 2.0, so closing
        // frees it, which is why the test keeps no pointer to it.
        PlanUseControl(plan, MakeControl(0.0f, 2.5f));
        PlanTargetInstance(plan, HeroGroup, instance);
        EXPECT_EQ(ClosePlanToControl(plan), nullptr);
        EXPECT_EQ(log.Messages(), ParameterCheck);
    }
    EXPECT_EQ(controlCount(), controlsBefore);
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
}

TEST_F(ControlledAnimationTest, AnEntryThatCannotBeBoundIsSkipped)
{
    // A group whose track array is unsound cannot be bound; the next group still plays.
    track_group* broken = records.Group("Hero", {{"Spine", records.Position({0}, {1, 1, 1})}});
    broken->TransformTrackCount = -1;
    animation* clip = records.Animation("Broken", {broken, heroGroup}, 2.0f);
    animation_plan* plan = OpenAnimationPlan(0.0f, clip);
    PlanTargetInstance(plan, 0, instance);
    PlanTargetInstance(plan, 1, instance);
    CapturedRuntimeLog log;
    // Entry 0 fails inside this call and is logged at both the track group and the binding step,
    // but closing goes on to entry 1. A failed entry does not cost the control, unlike a control
    // that does not fit the clip.
    gr2_control* control = Keep(ClosePlanToControl(plan));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(log.Contains("Unable to bind track group"));
    EXPECT_TRUE(log.Contains("CreateModelControlBinding: unable to initialize binding"));
    ASSERT_NE(FirstModelBinding(*instance), nullptr);
    EXPECT_EQ(AnimationBindingOfControlBinding(FirstModelBinding(*instance))->Key.TrackGroupIndex, 1);
    EXPECT_EQ(NextModelBinding(*FirstModelBinding(*instance)), nullptr);
}

TEST_F(ControlledAnimationTest, SettersRefuseEntriesOutsideTheClipAndMapsThatDoNotFit)
{
    animation_plan* plan = OpenAnimationPlan(0.0f, walk);
    const std::int32_t fits[] = {1, 2};
    // Hero's bones are 0 to 2 and its group has two tracks, so bone 3 is out of range and a map of
    // three entries is too long.
    const std::int32_t tooFar[] = {1, 3};
    const std::int32_t tooMany[] = {1, 2, 0};
    CapturedRuntimeLog log;
    PlanTargetInstance(plan, 2, instance);
    PlanBoneMask(plan, -1, nullptr);
    PlanLODErrorScale(nullptr, 0, true, 1.0f);
    PlanTrackToBoneMap(plan, HeroGroup, fits, 2); // no target instance yet
    PlanMirror(plan, HeroGroup, nullptr);         // no target instance yet
    PlanTargetInstance(plan, HeroGroup, instance);
    PlanTrackToBoneMap(plan, HeroGroup, tooFar, 2);
    PlanTrackToBoneMap(plan, HeroGroup, tooMany, 3);
    PlanTrackToBoneMap(plan, HeroGroup, nullptr, 2);
    // Eight refused calls, one message each; the valid target set in between logs nothing.
    EXPECT_EQ(log.Messages().size(), 8u);
    EXPECT_EQ(plan->Entries[HeroGroup].Key.TrackToBoneMap, nullptr);
    log.Clear();
    PlanTrackToBoneMap(plan, HeroGroup, fits, 2);
    // The plan keeps the pointer and not a copy, so the array must stay alive while the plan uses
    // it.
    EXPECT_EQ(plan->Entries[HeroGroup].Key.TrackToBoneMap, fits);
    EXPECT_TRUE(log.Messages().empty());
    Keep(ClosePlanToControl(plan));
    EXPECT_EQ(OpenAnimationPlan(0.0f, nullptr), nullptr);
}
