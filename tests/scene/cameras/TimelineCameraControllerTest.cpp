/*
 * Drives a timeline of camera clips and reads the outcome from its transform, its clock and the
 * controls in the fake sampler. A test adds clips with a start, a weight, a loop count and a
 * direction, then moves time either by Update, which plays and may fire end events, or by SetTime,
 * which only seeks. The cases cover blending, easing, events, seeking, clearing, and files or
 * bones that do not exist.
 */
#include "scene/cameras/TimelineCameraController.h"

#include "foundation/math/SmootherStep.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/TempHeapBlock.h"
#include "tests/scene/cameras/FakeCameraAnimation.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
const char* const kSkeleton = "[CP]/Cameras/CameraSkeleton.gr2";
const char* const kIntro = "[CP]/Cameras/Intro.gr2";
const char* const kOutro = "[CP]/Cameras/Outro.gr2";

TEST(SmootherStepTest, EasesInsideTheRangeAndClampsOutside)
{
    struct Case
    {
        float a, b, x, expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.5f, 0.5f}, {0.0f, 1.0f, -1.0f, 0.0f}, {0.0f, 1.0f, 2.0f, 1.0f},
        {3.5f, 4.0f, 3.75f, 0.5f}, {0.0f, 1.0f, 0.25f, 0.103515625f},
        // An empty range is a step at its point, never a division of 0 by 0.
        {2.0f, 2.0f, 1.9f, 0.0f}, {2.0f, 2.0f, 2.0f, 1.0f}, {2.0f, 2.0f, 3.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(SmootherStep(c.a, c.b, c.x), c.expected) << c.a << " " << c.b << " " << c.x;
    }
}

class TimelineCameraControllerTest : public testing::Test
{
protected:
    TimelineCameraControllerTest()
    {
        // The fake gives the same matrix for both bones, so the controller only needs the name to
        // be found.
        m_animation.skeletons[kSkeleton] = {"jRoot", "jCamera"};
        // The clips move along different axes, so their shares can be told apart: x equals the
        // weight of Intro, and y is twice the weight of Outro.
        m_animation.clips[kIntro] = {4.0f, Matrix4::Translation(Vector3(1.0f, 0.0f, 0.0f))};
        m_animation.clips[kOutro] = {4.5f, Matrix4::Translation(Vector3(0.0f, 2.0f, 0.0f))};
    }

    FakeCameraAnimation m_animation;
};

TEST_F(TimelineCameraControllerTest, SingleClipFollowsItsBoneAtFullWeight)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    timeline.SetTime(0.0f);
    // The clip asks for a weight of 0.25 but plays alone, so its control is expected to get 1.
    // With 0.25 the position would stop at a quarter of the way to the bone.
    timeline.AddClip(kIntro, 0.0f, 0.25f, 1, false);
    timeline.Update(0.1f);

    EXPECT_FLOAT_EQ(timeline.GetTime(), 0.1f);
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kIntro)->weight, 1.0f);
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(timeline.GetStartTime(), 0.0f);
    EXPECT_FLOAT_EQ(timeline.GetEndTime(), 4.0f);
}

TEST_F(TimelineCameraControllerTest, OverlappingClipsCrossFadeOverTheBlendTime)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    // Added out of order: the timeline sorts its clips by start.
    timeline.AddClip(kOutro, 3.5f, 0.5f, 1, false);
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.SetTime(3.7f);
    timeline.Update(0.05f);

    // The clock stands at 3.75, half way from Outro's start at 3.5 to Intro's end at 4, where the
    // smoother step is 0.5. Intro keeps 1 x (1 - 0.5) = 0.5 and Outro gets 0.5 x 0.5 = 0.25, so x
    // is 0.5 and y is 0.25 x 2 = 0.5.
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kIntro)->weight, 0.5f);
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kOutro)->weight, 0.25f);
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().y, 0.5f);

    // Without a blend time the fade is a step: the clip that ends gives way at once.
    timeline.SetBlendTime(0.0f);
    timeline.Update(0.0f);
    // The time is still 3.75, inside both clips, so each has its own full weight from AddClip: 1
    // and 0.5.
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kIntro)->weight, 1.0f);
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kOutro)->weight, 0.5f);
    timeline.SetTime(4.0f);
    timeline.Update(0.0f);
    // At exactly 4 the ended clip still has its control, only with weight 0, so ControlOf is not
    // null here.
    EXPECT_FLOAT_EQ(m_animation.ControlOf(kIntro)->weight, 0.0f);
    // With no blend time the fade's range is empty, which would make a plain division 0 by 0; one
    // NaN weight would spoil the whole blended matrix.
    EXPECT_FALSE(std::isnan(timeline.GetTransform().GetPosition().y));
}

TEST_F(TimelineCameraControllerTest, EasingSlowsTheClockAtBothEnds)
{
    struct Case
    {
        float easeIn, easeOut, time, expectedStep;
    };
    // Each step is one second times a factor taken from the time before the step. During the
    // ease-in it is 1 - (1 - u)², so 0.05 gives 1 - 0.9025 = 0.0975. During the ease-out u is the
    // part already passed, so at 3.999 the factor would be about 0.002 and is raised to 0.01.
    // Without that floor a timeline at time 0 would have a factor of 0 and never start.
    const Case cases[] = {
        {1.0f, 0.0f, 0.05f, 0.0975f},
        {1.0f, 0.0f, 0.001f, 0.01f},     // the factor never drops below 0.01
        {1.0f, 0.0f, 2.0f, 1.0f},        // past the ease-in
        {0.0f, 1.0f, 3.5f, 0.75f},       // u = 0.5: 1 - u²
        {0.0f, 1.0f, 3.999f, 0.01f},
    };
    for (const Case& c : cases)
    {
        TimelineCameraController timeline(kSkeleton, "jCamera");
        timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
        timeline.SetEaseInTime(c.easeIn);
        timeline.SetEaseOutTime(c.easeOut);
        timeline.SetTime(c.time);
        timeline.Update(1.0f);
        EXPECT_NEAR(timeline.GetTime() - c.time, c.expectedStep, 1e-5f) << c.easeIn << " " << c.easeOut << " " << c.time;
    }
}

// Receives both kinds of end event. OnEnd registers itself again while the events are firing,
// which would loop without end if the controller also fired events added during the call.
struct EndCounter
{
    TimelineCameraController* timeline = nullptr;
    int calls = 0;
    void* userValue = nullptr;
    std::vector<std::string> names;

    void OnEnd(TimelineCameraController* sender, void* value)
    {
        ++calls;
        userValue = value;
        // Registered during the call: waits for the next end.
        sender->AddEvent(TimelineCameraController::Callback(this, &EndCounter::OnEnd), nullptr);
    }
    void OnNamedEnd(const String& name) { names.emplace_back(name.GetCString()); }
};

TEST_F(TimelineCameraControllerTest, EndEventsFireOnceWhenTheLastClipEnds)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    EndCounter counter;
    int value = 0;
    // Intro runs from 0 to 4 and Outro from 3.5 to 8, so the timeline ends at 8.
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.AddClip(kOutro, 3.5f, 1.0f, 1, false);
    timeline.AddEvent(TimelineCameraController::Callback(&counter, &EndCounter::OnEnd), &value);
    timeline.AddNamedEvent(TimelineCameraController::NamedCallback(&counter, &EndCounter::OnNamedEnd), "flightDone");

    timeline.Update(4.2f); // the first clip ends, the second still plays
    EXPECT_EQ(counter.calls, 0);
    // The clock goes from 4.2 to 8.2 and passes the end at 8.
    timeline.Update(4.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.userValue, &value);
    EXPECT_EQ(counter.names, std::vector<std::string>{"flightDone"});
    // The time is already beyond the end, so the event registered during the last call must keep
    // waiting.
    timeline.Update(1.0f);
    EXPECT_EQ(counter.calls, 1);

    // The event added during the call fires at the next end.
    timeline.SetTime(0.0f);
    timeline.Update(9.0f);
    EXPECT_EQ(counter.calls, 2);
    // The named event was used up at the first end; nothing registered it again.
    EXPECT_EQ(counter.names.size(), 1u);
}

// The list of firing events is a temporary of the update: it lives in the TEMP heap while the
// callbacks run and is gone when the update returns.
TEST_F(TimelineCameraControllerTest, FiringEventsAreHeldInTheTempHeap)
{
    // The TEMP heap must exist before the update that allocates from it, and this block provides
    // 65536 bytes for the length of the test.
    const TempHeapBlock temp(1 << 16);
    const auto tempUsed = [] {
        HeapStatistics statistics{};
        Memory::GetHeapStatistics(Memory::TempHeapId, &statistics);
        return statistics.used;
    };
    struct Probe
    {
        std::function<std::size_t()> measure;
        std::size_t during = 0;
        // Measures from inside the callback, the one moment at which the list of firing events is
        // sure to be alive.
        void OnEnd(TimelineCameraController*, void*) { during = measure(); }
    } probe{tempUsed};
    TimelineCameraController timeline(kSkeleton, "jCamera");
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.AddEvent(TimelineCameraController::Callback(&probe, &Probe::OnEnd), nullptr);
    // Taken after the clip and the event were added, so whatever these use does not count as the
    // update's own.
    const std::size_t before = tempUsed();
    timeline.Update(5.0f);
    EXPECT_GT(probe.during, before);
    EXPECT_EQ(tempUsed(), before);
}

TEST_F(TimelineCameraControllerTest, SeekToTheEndShowsTheLastPoseWithoutEvents)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    EndCounter counter;
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.AddEvent(TimelineCameraController::Callback(&counter, &EndCounter::OnEnd), nullptr);
    // Seeking to 4 reaches the end without playing through it, and the zero step that follows must
    // not count as passing it either. The clip still has its control at its exact end, so the last
    // pose is shown.
    timeline.SetTime(timeline.GetEndTime());
    timeline.Update(0.0f);
    EXPECT_NE(m_animation.ControlOf(kIntro), nullptr);
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().x, 1.0f);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(TimelineCameraControllerTest, SeekDropsTheControlsOfClipsItLeaves)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.AddClip(kOutro, 5.0f, 1.0f, 1, false);
    // Adding a clip that covers the current time, here 0, creates its control at once, without an
    // update.
    ASSERT_NE(m_animation.ControlOf(kIntro), nullptr);
    timeline.SetTime(6.0f);
    // The seek alone drops the control; no update has run yet.
    EXPECT_EQ(m_animation.ControlOf(kIntro), nullptr);
    timeline.Update(0.0f);
    // Outro now plays alone at full weight. Any remainder of Intro would show in x.
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().y, 2.0f);
}

TEST_F(TimelineCameraControllerTest, ReversedClipStartsAtItsEndPlayingBackwards)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    timeline.AddClip(kIntro, 0.0f, 1.0f, 2, true);
    const FakeCameraAnimation::Control* control = m_animation.ControlOf(kIntro);
    ASSERT_NE(control, nullptr);
    EXPECT_FLOAT_EQ(control->speed, -1.0f);
    // Two loops of 4 seconds make 8. The local clock starts there and the speed of -1 carries it
    // back towards 0.
    EXPECT_FLOAT_EQ(control->localClock, 8.0f);
    EXPECT_FLOAT_EQ(timeline.GetEndTime(), 8.0f);
}

TEST_F(TimelineCameraControllerTest, ClearAnimationsKeepsTheClockAndTheLastPose)
{
    TimelineCameraController timeline(kSkeleton, "jCamera");
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.Update(1.5f);
    timeline.ClearAnimations();
    EXPECT_TRUE(m_animation.sampler->controls.empty());
    EXPECT_FLOAT_EQ(timeline.GetTime(), 1.5f);
    EXPECT_FLOAT_EQ(timeline.GetEndTime(), 0.0f);
    timeline.Update(0.5f);
    EXPECT_FLOAT_EQ(timeline.GetTime(), 2.0f);
    // An empty sampler would write a zero matrix and x would become 0, so the kept 1 shows that
    // the pose is not taken from a sample without controls.
    EXPECT_FLOAT_EQ(timeline.GetTransform().GetPosition().x, 1.0f);
}

TEST_F(TimelineCameraControllerTest, MissingFilesOrBoneLeaveTheTransformAlone)
{
    {
        CapturedLog log;
        TimelineCameraController timeline(kSkeleton, "jCamera");
        timeline.AddClip("[CP]/Cameras/Missing.gr2", 0.0f, 1.0f, 1, false);
        EXPECT_THAT(log.Messages(),
                    ::testing::Contains("Could not load animation gr2 file '[CP]/Cameras/Missing.gr2'."));
        // The clip that failed to load adds nothing, so the end stays at 0.
        EXPECT_FLOAT_EQ(timeline.GetEndTime(), 0.0f);
    }
    {
        TimelineCameraController timeline(kSkeleton, "jLens");
        timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
        timeline.Update(0.5f);
        // The count is shared by the blocks of this test. The first block never updates, so 0 here
        // also covers this one: without the bone, nothing is sampled.
        EXPECT_EQ(m_animation.samples, 0);
        EXPECT_EQ(timeline.GetTransform(), Transform());
    }
    {
        TimelineCameraController timeline("[CP]/Cameras/NoSkeleton.gr2", "jCamera");
        timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
        timeline.SetTime(1.0f);
        timeline.Update(0.5f);
        // Without a skeleton the timeline does not run at all: neither the seek to 1 nor the step
        // of 0.5 moves the clock.
        EXPECT_FLOAT_EQ(timeline.GetTime(), 0.0f);
        EXPECT_EQ(timeline.GetTransform(), Transform());
    }
}

// No fake is installed here, so the controller meets the services as they are by default. It must
// get through construction, adding and updating with a logged message and a clock that stands
// still.
TEST(TimelineCameraControllerEmptyServicesTest, HasNoFilesSoAddsNothing)
{
    CapturedLog log;
    TimelineCameraController timeline("[CP]/Cameras/CameraSkeleton.gr2", "jCamera");
    timeline.AddClip(kIntro, 0.0f, 1.0f, 1, false);
    timeline.Update(1.0f);
    EXPECT_TRUE(log.Contains("Could not load animation gr2 file"));
    EXPECT_FLOAT_EQ(timeline.GetTime(), 0.0f);
}
} // namespace
