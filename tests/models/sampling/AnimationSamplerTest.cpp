/*
 * Checks an animation sampler against a small hero model whose clips move the root by known
 * amounts, so that expected positions can be worked out by hand. A typical test adds a control for
 * a clip, moves the sampler's clock on from 10, samples, and compares positions, clocks or end
 * times within a tolerance. The order matters, because a control counts its time from the clock at
 * its adding. Further tests follow reference counts: a control holds its mask, mirror and clip
 * file while it plays and gives them back on removal.
 */
#include "models/sampling/AnimationSampler.h"

#include "animation/mirror/MirrorSetup.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/MirrorSpecification.h"
#include "models/gr2/TrackMask.h"
#include "models/sampling/AnimationControl.h"
#include "models/sampling/LocalPose.h"
#include "models/sampling/WorldPose.h"
#include "tests/models/gr2/HeroModelFile.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include "tests/foundation/math/MathExpectations.h"

#include <gtest/gtest.h>

using namespace anim;

namespace
{
constexpr float SamplerTolerance = 1e-4f;
constexpr float StartClock = 10.0f;

// The hero with a sampler whose clock stands at 10 and a pair of poses of its bone count.
class AnimationSamplerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_hero.Loaded());
        m_sampler.SetClock(StartClock);
    }
    ~AnimationSamplerTest() override
    {
        // Both poses are reference-counted, so they are released rather than deleted. This body
        // runs before the members are destroyed, while the sampler is still alive.
        m_pose->Release();
        m_world->Release();
    }

    // The local pose after sampling at the sampler's clock (one-pass sampling may write the world pose
    // alone).
    Vector3 SampledPosition(std::int32_t bone)
    {
        m_sampler.SampleLocalPose(*m_pose, true);
        Transform transform;
        m_pose->GetBoneTransform(bone, transform);
        return transform.GetPosition();
    }

    Vector3 WorldPosition(std::int32_t bone) const
    {
        Matrix4 matrix;
        m_world->GetBoneMatrix(bone, matrix);
        return matrix.GetTranslation();
    }

    HeroModelFile m_hero;
    // Built from m_hero and so declared after it; destruction in reverse order ends the sampler
    // before the model file it plays from.
    AnimationSampler m_sampler{m_hero.Model()};
    LocalPose* m_pose = new LocalPose(HeroModelFile::BoneCount);
    WorldPose* m_world = new WorldPose(HeroModelFile::BoneCount);
};
} // namespace

TEST_F(AnimationSamplerTest, ControlStartsAtTheSamplerClockOfItsAdding)
{
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
    EXPECT_EQ(slide->GetSampler(), &m_sampler);
    // The control was added at 10, so a clock of 10.5 gives it a local clock of 0.5. Slide moves
    // Root one unit along x per second.
    m_sampler.SetClock(StartClock + 0.5f);
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(0.5f, 0, 0), SamplerTolerance));
    EXPECT_NEAR(slide->GetClampedLocalClock(), 0.5f, SamplerTolerance);
    m_sampler.Sample(*m_pose, *m_world);
    // Head's animated offset (0, 0, 3) below Spine's rest (1 up y, turned about z), all moved with Root.
    EXPECT_TRUE(Near(WorldPosition(HeroModelFile::Head), Vector3(0.5f, 1, 3), SamplerTolerance));
}

// The end is in sampler seconds: when the last loop ends (in the past once it has), for ever when endless.
TEST_F(AnimationSamplerTest, SpeedLoopsAndOffsetShapeTheLocalClockAndTheEnd)
{
    // The end expected for a loop count of 0. Neighbouring floats of this size lie much further
    // apart than the tolerance, so the comparison below accepts this exact value alone.
    constexpr float Never = 1.9140881e38f;
    struct Case
    {
        const char* name;
        float speed;
        std::int32_t loops;
        float offset;
        float elapsed;
        // Clamped to the clip's 0 to 1.5 seconds. It serves as Root's expected x too, because
        // Slide moves one unit per clip second.
        float local;
        // Unclamped: past the last loop the local clock runs on beyond the clip.
        float running;
        float end;
    };
    // The local clock is offset + elapsed * speed, wrapped by loops; the end is where the
    // remaining clip seconds run out at that speed. Two loops at double speed: 1.0 * 2 = 2.0,
    // which is 0.5 into the second loop, and the end is 10 + 2 * 1.5 / 2 = 11.5. Backwards at half
    // speed from 1.0: 1.0 - 0.25 = 0.75, and the clip's start is reached after 1.0 / 0.5 = 2
    // seconds, at 12.
    const Case cases[] = {
        {"one loop", 1.0f, 1, 0.0f, 0.5f, 0.5f, 0.5f, StartClock + HeroModelFile::SlideSeconds},
        {"double speed", 2.0f, 1, 0.0f, 0.5f, 1.0f, 1.0f, StartClock + 0.75f},
        {"two loops at double speed", 2.0f, 2, 0.0f, 1.0f, 0.5f, 0.5f, StartClock + HeroModelFile::SlideSeconds},
        {"endless loops wrap", 1.0f, 0, 0.0f, 2.0f, 0.5f, 0.5f, Never},
        {"endless first loop", 1.0f, 0, 0.0f, 0.5f, 0.5f, 0.5f, Never},
        {"last loop clamps at the end", 1.0f, 1, 0.0f, 2.0f, HeroModelFile::SlideSeconds, 2.0f,
         StartClock + HeroModelFile::SlideSeconds},
        {"two loops run on into the second", 1.0f, 2, 0.0f, 2.0f, 0.5f, 0.5f, StartClock + 3.0f},
        {"local offset", 1.0f, 1, 1.0f, 0.25f, 1.25f, 1.25f, StartClock + 0.5f},
        {"backwards clamps at the start", -1.0f, 1, 0.5f, 1.0f, 0.0f, -0.5f, StartClock + 0.5f},
        {"backwards from the offset at half speed", -0.5f, 1, 1.0f, 0.5f, 0.75f, 0.75f, StartClock + 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Back to 10 before the control is added: left at the previous case's time, the clock
        // would give the new control a later start and shift its expected end.
        m_sampler.SetClock(StartClock);
        AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
        slide->SetSpeed(c.speed);
        slide->SetLoopCount(c.loops);
        slide->SetLocalClockOffset(c.offset);
        m_sampler.SetClock(StartClock + c.elapsed);
        EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(c.local, 0, 0), SamplerTolerance));
        EXPECT_NEAR(slide->GetClampedLocalClock(), c.local, SamplerTolerance);
        EXPECT_NEAR(slide->GetLocalClock(), c.running, SamplerTolerance);
        EXPECT_NEAR(m_sampler.GetEndTime(), c.end, SamplerTolerance);
        // A control left behind would blend into the next case's position. Removing the last one
        // also leaves the empty sampler that the check after the loop needs.
        m_sampler.RemoveControl(slide);
    }
    // Without controls nothing is left to run.
    EXPECT_EQ(m_sampler.GetEndTime(), m_sampler.GetClock());
}

TEST_F(AnimationSamplerTest, NormalizeLoopWrapsTheLocalClockIntoTheLoopReached)
{
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
    slide->SetLoopCount(0);
    // An offset of 2.0 in a clip of 1.5 seconds lies in the second loop, so normalizing gives loop
    // index 1 and a local clock of 2.0 - 1.5 = 0.5.
    slide->SetLocalClockOffset(2.0f);
    slide->NormalizeLoop();
    EXPECT_EQ(slide->GetLoopIndex(), 1);
    EXPECT_NEAR(slide->GetClampedLocalClock(), 0.5f, SamplerTolerance);
}

TEST_F(AnimationSamplerTest, TotalDurationCountsLoopsOverTheSpeed)
{
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
    EXPECT_FLOAT_EQ(slide->GetDuration(), HeroModelFile::SlideSeconds);
    slide->SetLoopCount(2);
    // The direction does not count: 2 loops * 1.5 seconds / 0.5 = 6 seconds.
    slide->SetSpeed(-0.5f);
    EXPECT_FLOAT_EQ(slide->GetTotalDuration(), 6.0f);
    // A standing clock never reaches the end, so speed zero reports the same duration as endless
    // looping, not the infinity of a division by zero.
    slide->SetSpeed(0.0f);
    EXPECT_EQ(slide->GetTotalDuration(), 1.9140881e38f);
    slide->SetSpeed(1.0f);
    slide->SetLoopCount(0);
    EXPECT_EQ(slide->GetTotalDuration(), 1.9140881e38f);
}

TEST_F(AnimationSamplerTest, ControlsBlendByWeight)
{
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
    AnimationControl* lift = m_sampler.AddControl(m_hero.Animation("Lift"));
    // Slide keeps its weight of 1. Weights need not add up to 1, as sampling divides by their sum,
    // here 1 + 3 = 4.
    lift->SetWeight(3.0f);
    EXPECT_FLOAT_EQ(lift->GetWeight(), 3.0f);
    EXPECT_FLOAT_EQ(lift->GetEffectiveWeight(), 3.0f);
    m_sampler.SetClock(StartClock + 1.0f);
    // Slide's (1, 0, 0) at a quarter, Lift's (0, 2, 0) at three quarters.
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(0.25f, 1.5f, 0), SamplerTolerance));

    // At weight zero Slide drops out of the sum, and Lift's 3 of 3 counts in full.
    slide->SetWeight(0.0f);
    EXPECT_FLOAT_EQ(slide->GetEffectiveWeight(), 0.0f);
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(0, 2, 0), SamplerTolerance));
}

TEST_F(AnimationSamplerTest, AnimationWithoutTheModelsTrackGroupPlaysNothing)
{
    m_sampler.AddControl(m_hero.Animation("Other"));
    m_sampler.SetClock(StartClock + 0.5f);
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(0, 0, 0), SamplerTolerance));
    m_sampler.Sample(*m_pose, *m_world);
    // Head rests at (1, 0, 0) in Spine's frame. Spine sits 1 up y and its quarter turn carries
    // that offset from x onto y, which gives 1 + 1 = 2.
    EXPECT_TRUE(Near(WorldPosition(HeroModelFile::Head), Vector3(0, 2, 0), SamplerTolerance));
}

TEST_F(AnimationSamplerTest, TrackMaskKeepsMaskedBonesAtRest)
{
    auto* rootOnly = new TrackMask(0.0f, HeroModelFile::BoneCount);
    rootOnly->SetBoneWeight(HeroModelFile::Root, 1.0f);
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"), rootOnly);
    EXPECT_EQ(slide->GetTrackMask(), rootOnly);
    EXPECT_EQ(slide->GetOwner(), slide);
    EXPECT_EQ(slide->GetSampler(), &m_sampler);
    // One reference is the test's own, the other the control's, which goes back on removal.
    EXPECT_EQ(rootOnly->GetReferenceCount(), 2);
    m_sampler.SetClock(StartClock + 0.5f);
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(0.5f, 0, 0), SamplerTolerance));
    // Slide would put Head at (0, 0, 3); with a mask weight of 0 it keeps its rest offset.
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Head), Vector3(1, 0, 0), SamplerTolerance));
    m_sampler.RemoveControl(slide);
    EXPECT_EQ(rootOnly->GetReferenceCount(), 1);
    rootOnly->Release();
}

// A damaged clip (a negative track-group count) makes no playback: the control plays nothing, hands back
// the references it took for it, and its operations are refused by the runtime with its parameter check.
TEST_F(AnimationSamplerTest, ControlOfADamagedClipPlaysNothingAndHoldsNothing)
{
    // This record sits on the test's stack, while the sampler belongs to the fixture and outlives
    // it, so the control is removed before the test returns.
    animation damaged{};
    damaged.Name = "Broken";
    damaged.TrackGroupCount = -1;
    auto* mask = new TrackMask(0.0f, HeroModelFile::BoneCount);
    auto* mirror = new MirrorSpecification(m_hero.Model().Get(), MirrorAxisX,
                                           MirrorSpecification::NameMapper(&MirrorSpecification::StandardNameMapper));
    AnimationControl* broken = m_sampler.AddControl(AnimationData(&damaged, nullptr), mask, mirror);
    // Back to the test's own reference although the control still exists, so removing the control
    // later must not release a second time.
    EXPECT_EQ(mask->GetReferenceCount(), 1);
    EXPECT_EQ(mirror->GetReferenceCount(), 1);
    EXPECT_EQ(broken->GetTrackMask(), nullptr);

    const CapturedRuntimeLog log;
    broken->NormalizeLoop();
    EXPECT_TRUE(log.Contains("Parameter check failed. (Verbose logging disabled)"));

    m_sampler.RemoveControl(broken);
    EXPECT_EQ(mask->GetReferenceCount(), 1);
    mask->Release();
    mirror->Release();
}

TEST_F(AnimationSamplerTest, MirroredControlReflectsAcrossTheAxis)
{
    auto* mirror = new MirrorSpecification(m_hero.Model().Get(), MirrorAxisX,
                                           MirrorSpecification::NameMapper(&MirrorSpecification::StandardNameMapper));
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"), nullptr, mirror);
    EXPECT_EQ(slide->GetMirrorSpecification(), mirror);
    m_sampler.SetClock(StartClock + 0.5f);
    EXPECT_TRUE(Near(SampledPosition(HeroModelFile::Root), Vector3(-0.5f, 0, 0), SamplerTolerance));
    m_sampler.RemoveAllControls();
    EXPECT_EQ(m_sampler.GetFirstControl(), nullptr);
    EXPECT_EQ(mirror->GetReferenceCount(), 1);
    mirror->Release();
}

TEST_F(AnimationSamplerTest, SamplingInTwoStepsGivesTheOnePassWorldPose)
{
    m_sampler.AddControl(m_hero.Animation("Slide"));
    m_sampler.SetClock(StartClock + 0.75f);
    m_sampler.Sample(*m_pose, *m_world);

    // Separate poses, so the two-step result cannot borrow anything from what the one-pass call
    // wrote into the fixture's.
    LocalPose local(HeroModelFile::BoneCount);
    WorldPose world(HeroModelFile::BoneCount);
    m_sampler.SampleLocalPose(local, false);
    m_sampler.ComputeWorldPose(local, world);
    for (std::int32_t bone = 0; bone < HeroModelFile::BoneCount; ++bone)
    {
        Matrix4 onePass;
        Matrix4 twoSteps;
        m_world->GetBoneMatrix(bone, onePass);
        world.GetBoneMatrix(bone, twoSteps);
        EXPECT_TRUE(Near(twoSteps, onePass, SamplerTolerance)) << bone;
    }
}

TEST_F(AnimationSamplerTest, RemovingAnotherSamplersControlChangesNothing)
{
    AnimationSampler other(m_hero.Model());
    AnimationControl* mine = m_sampler.AddControl(m_hero.Animation("Slide"));
    AnimationControl* theirs = other.AddControl(m_hero.Animation("Lift"));
    // RemoveControl nulls the caller's pointer when it removes the control. Passing a copy keeps
    // theirs intact for the comparison.
    AnimationControl* handle = theirs;
    m_sampler.RemoveControl(handle);
    EXPECT_EQ(handle, theirs);
    EXPECT_EQ(m_sampler.GetFirstControl(), mine);
    EXPECT_EQ(other.GetFirstControl(), theirs);

    AnimationControl* newer = m_sampler.AddControl(m_hero.Animation("Lift"));
    handle = mine;
    m_sampler.RemoveControl(handle);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(m_sampler.GetFirstControl(), newer);
    EXPECT_EQ(newer->GetNext(), nullptr);
}

TEST_F(AnimationSamplerTest, ControlsHoldTheirAnimationsFile)
{
    const std::int32_t before = m_hero.File()->GetReferenceCount();
    AnimationControl* slide = m_sampler.AddControl(m_hero.Animation("Slide"));
    EXPECT_EQ(m_hero.File()->GetReferenceCount(), before + 1);
    m_sampler.RemoveControl(slide);
    EXPECT_EQ(m_hero.File()->GetReferenceCount(), before);
}

TEST_F(AnimationSamplerTest, RootMotionOfTheControlsMovesThePlacement)
{
    m_sampler.AddControl(m_hero.Animation("Walk"));
    m_sampler.SetClock(StartClock + 0.5f);
    m_sampler.Sample(*m_pose, *m_world);
    const Matrix4 start = Matrix4::Translation(Vector3(0, 0, 2));
    Matrix4 moved;
    // Walk carries the root one unit along x per second, so half a second adds 0.5 and leaves z at
    // 2. The last argument set to true undoes the motion.
    m_sampler.ApplyRootMotion(0.5f, start, moved, false);
    EXPECT_TRUE(Near(moved.GetTranslation(), Vector3(0.5f, 0, 2), SamplerTolerance));
    Matrix4 back = moved;
    // The same matrix is input and output here, so the call has to finish reading the start
    // placement before it overwrites it.
    m_sampler.ApplyRootMotion(0.5f, back, back, true);
    EXPECT_TRUE(Near(back.GetTranslation(), Vector3(0, 0, 2), SamplerTolerance));
}
