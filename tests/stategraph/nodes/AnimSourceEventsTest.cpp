/*
 * Checks which timed events a looping animation source reports, both from a text track and for the
 * loop itself. The fixture builds one bound walk, and Sample turns the buffer-and-count call into
 * a list that can be compared whole, with a refusal shown as a marker entry. The clip lasts 2
 * seconds and starts at graph time 0, so graph and clip times agree through the first cycle until
 * a test restarts the clock.
 */
#include "stategraph/nodes/AnimSource.h"

#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/StateGraphLoading.h"
#include "tests/stategraph/nodes/AnimSourceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

using namespace modelfile;

using namespace stategraph;
using anim_source_fixtures::AnimSourceWorld;

namespace
{
// The outputs given to the walk are numbered from 1 in the order the constructor lists them.
// Output 0 exists besides them, so 3 is the last valid index.
constexpr std::int32_t kStrideOutput = 1;
constexpr std::int32_t kStepsOutput = 2;
constexpr std::int32_t kLoopsOutput = 3;
constexpr std::int32_t kEventCapacity = 8;

using TimedTexts = std::vector<std::pair<float, std::string>>;

// A bound looping walk at speed 1 with a footsteps output and a "Looped" output.
class AnimSourceEventsTest : public testing::Test
{
protected:
    AnimSourceEventsTest()
    {
        token = world.Add({"Walk", world.Slot(0), false, 1.0f,
                           {{ScalarEdge, "Stride", 0, "Stride", anim_source_fixtures::StrideKey},
                            {EventEdge, "Steps", 0, "Footsteps", 0},
                            {EventEdge, "Loops", 1, "", 0}}});
        // The nodes are made here from the tokens added so far: Add has to come before, and walk()
        // throws until this has run.
        world.Finish();
        walk().BindCharacter(world.Instance());
    }

    anim_source& walk() { return world.Node(token); }

    // The events of the output over (t - dt, t] within the capacity; {-1, "(failed)"} when the call fails.
    TimedTexts Sample(std::int32_t output, float t, float dt, std::int32_t capacity = kEventCapacity)
    {
        // The buffer is fixed at kEventCapacity, so a test may pass a smaller capacity but not a
        // larger one.
        std::array<event, kEventCapacity> buffer{};
        std::int32_t count = 0;
        if (!walk().SampleEventOutput(output, t, dt, buffer.data(), capacity, &count))
            return {{-1.0f, "(failed)"}};
        TimedTexts events;
        for (std::int32_t i = 0; i < count; ++i)
            events.emplace_back(buffer[static_cast<std::size_t>(i)].Time, buffer[static_cast<std::size_t>(i)].Text);
        return events;
    }

    AnimSourceWorld world;
    unsigned char* token = nullptr;
};
} // namespace

// Both ends of a window count, a window over a cycle start reads the track on both sides, and times are
// graph times (the clock offset taken out).
TEST_F(AnimSourceEventsTest, TextTrackWindowsIncludeBothEnds)
{
    EXPECT_EQ(Sample(kStepsOutput, 1.0f, 0.5f), (TimedTexts{{0.5f, "Left"}, {1.0f, "Step"}}));
    EXPECT_EQ(Sample(kStepsOutput, 1.5f, 0.5f), (TimedTexts{{1.0f, "Step"}}));
    // The window from 1.5 to 2.5 crosses the cycle start at 2: the old cycle gives End at 2, the
    // new one Step at 2 + 0 and Left at 2 + 0.5.
    EXPECT_EQ(Sample(kStepsOutput, 2.5f, 1.0f), (TimedTexts{{2.0f, "End"}, {2.0f, "Step"}, {2.5f, "Left"}}));
    // The same three events do not fit into two places, and the call fails instead of returning
    // the first two.
    EXPECT_EQ(Sample(kStepsOutput, 2.5f, 1.0f, 2), (TimedTexts{{-1.0f, "(failed)"}}));
    // Graph time 10 becomes clip time 0, so Left, 0.5 into the clip, is reported at 10.5.
    walk().RestartClockAt(0, 10.0f);
    EXPECT_EQ(Sample(kStepsOutput, 10.5f, 0.5f), (TimedTexts{{10.0f, "Step"}, {10.5f, "Left"}}));
}

TEST_F(AnimSourceEventsTest, AnimationEventOutputsReportLoops)
{
    EXPECT_EQ(Sample(kLoopsOutput, 1.0f, 0.5f), TimedTexts{});
    // The cycle ends at 2, yet the event carries the end of the window, 2.25.
    EXPECT_EQ(Sample(kLoopsOutput, 2.25f, 0.5f), (TimedTexts{{2.25f, "Looped"}}));
    // The window from 3 to 9 holds the cycle starts 4, 6 and 8 but still gives a single event.
    EXPECT_EQ(Sample(kLoopsOutput, 9.0f, 6.0f), (TimedTexts{{9.0f, "Looped"}}));
    EXPECT_EQ(Sample(kLoopsOutput, 2.25f, 0.5f, 0), (TimedTexts{{-1.0f, "(failed)"}}));
    std::array<event, 2> all{};
    std::int32_t count = 0;
    EXPECT_TRUE(walk().GetAllEvents(kLoopsOutput, all.data(), 2, &count));
    EXPECT_EQ(count, 1);
    EXPECT_STREQ(all[0].Text, "Looped");
    EXPECT_FALSE(walk().GetAllEvents(kLoopsOutput, all.data(), 0, &count));
}

TEST_F(AnimSourceEventsTest, SamplingRefusesOtherOutputsAndNegativeSteps)
{
    const std::pair<std::pair<std::int32_t, float>, const char*> cases[] = {
        {{4, 0.5f}, "GS_InRange(OutputIdx, GetNumOutputs()) was false in stategraph::anim_source::SampleEventOutput\n"},
        {{-1, 0.5f}, "GS_InRange(OutputIdx, GetNumOutputs()) was false in stategraph::anim_source::SampleEventOutput\n"},
        {{kStrideOutput, 0.5f}, "GetOutputType(OutputIdx) == EventEdge was false in stategraph::anim_source::SampleEventOutput\n"},
        {{kStepsOutput, -0.5f}, "DeltaT >= 0 was false in stategraph::anim_source::SampleEventOutput\n"},
    };
    for (const auto& [call, message] : cases)
    {
        // A capture made anew for each row limits the expectation to the one message that row's
        // call logs.
        CapturedRuntimeLog log;
        EXPECT_EQ(Sample(call.first, 1.0f, call.second), (TimedTexts{{-1.0f, "(failed)"}}));
        EXPECT_EQ(StateGraphMessages(log), std::vector<std::string>{message});
        EXPECT_EQ(StateGraphMessageSources(log), std::vector<std::string>{"stategraph_anim_source"});
    }
}

TEST_F(AnimSourceEventsTest, AllEventsNameEachTextOnce)
{
    std::array<event, kEventCapacity> buffer{};
    std::int32_t count = 0;
    ASSERT_TRUE(walk().GetAllEvents(kStepsOutput, buffer.data(), kEventCapacity, &count));
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < count; ++i)
        texts.emplace_back(buffer[static_cast<std::size_t>(i)].Text);
    // Step stands in the track at 0 and at 1 but is listed once, at its first place.
    EXPECT_EQ(texts, (std::vector<std::string>{"Step", "Left", "End"}));
    // The whole track must fit before repeats are dropped.
    EXPECT_FALSE(walk().GetAllEvents(kStepsOutput, buffer.data(), 3, &count));
}

TEST_F(AnimSourceEventsTest, EventTimesAroundTheClockLookIntoNeighbouringCycles)
{
    float previous = 0.0f;
    float next = 0.0f;
    // Step lies at 0 and 1 in the clip, so after 1.2 the next one is the start of the following
    // cycle, 2 + 0.
    ASSERT_TRUE(walk().FindEventTimes(kStepsOutput, 1.2f, "Step", &previous, &next));
    EXPECT_FLOAT_EQ(previous, 1.0f);
    EXPECT_FLOAT_EQ(next, 2.0f);
    // End lies at clip time 2, so the cycle before the first one puts its last occurrence at 2 - 2
    // = 0.
    ASSERT_TRUE(walk().FindEventTimes(kStepsOutput, 0.2f, "End", &previous, &next));
    EXPECT_FLOAT_EQ(previous, 0.0f);
    EXPECT_FLOAT_EQ(next, 2.0f);
    // 2.25 is 0.25 into the second cycle and before its Left: the previous one is 0.5 in the first
    // cycle, the next 2 + 0.5.
    ASSERT_TRUE(walk().FindEventTimes(kStepsOutput, 2.25f, "Left", &previous, &next));
    EXPECT_FLOAT_EQ(previous, 0.5f);
    EXPECT_FLOAT_EQ(next, 2.5f);
    // The text must match in case.
    EXPECT_FALSE(walk().FindEventTimes(kStepsOutput, 1.2f, "step", &previous, &next));
    EXPECT_FALSE(walk().FindEventTimes(kLoopsOutput, 1.2f, "Looped", &previous, &next));
}

// A missing buffer has no room: outputs without events still answer none, the others cannot be listed.
TEST_F(AnimSourceEventsTest, AllEventsWithoutABufferListOnlyEmptyOutputs)
{
    const struct
    {
        std::int32_t output;
        bool listed;
    } cases[] = {{0, true}, {kStrideOutput, true}, {kStepsOutput, false}, {kLoopsOutput, false}};
    for (const auto& row : cases)
    {
        // Starting at -1 lets the check below prove that the call itself writes 0, even where it
        // fails.
        std::int32_t count = -1;
        EXPECT_EQ(walk().GetAllEvents(row.output, nullptr, kEventCapacity, &count), row.listed) << row.output;
        EXPECT_EQ(count, 0) << row.output;
    }
}
