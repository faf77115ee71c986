/*
 * Checks the arithmetic that turns graph time into a clip's local time, phase and loop flag, and
 * the removal of repeated event texts. The clock tests walk tables whose rows hold a clock (speed,
 * offset, clamped or not), the inputs and the expected results.
 */
#include "stategraph/nodes/SourceClock.h"

#include "stategraph/nodes/EventDeduplication.h"
#include "stategraph/nodes/NodeEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stategraph;

namespace
{
struct ClockCase
{
    const char* what;
    source_clock clock;
    float duration;
    float t;
    // Only a clamped clock is limited: the first row keeps 3.5 although the clip lasts 2.
    float clamped;
    // Measured in clip time, not as a fraction. A looping clock stays below the duration, while a
    // clamped one may reach it.
    float phase;
};

// First row: 2 * 1.5 + 0.5 = 3.5, less one cycle of 2 leaves 1.5. A duration of zero or less has
// no cycle to wrap by, so the phase is 0.
const ClockCase kClockCases[] = {
    {"looping at speed 2 wraps (2t + offset) mod D", {2.0f, 0.5f, false}, 2.0f, 1.5f, 3.5f, 1.5f},
    {"a negative local time wraps into [0, D)", {1.0f, 0.0f, false}, 2.0f, -0.5f, -0.5f, 1.5f},
    {"a whole negative cycle lands on 0", {1.0f, 0.0f, false}, 2.0f, -4.0f, -4.0f, 0.0f},
    {"a clamped clock holds the last frame after D", {1.0f, 0.0f, true}, 2.0f, 5.0f, 2.0f, 2.0f},
    {"a clamped clock holds the first frame before 0", {2.0f, -1.0f, true}, 2.0f, 0.25f, 0.0f, 0.0f},
    {"a clamped clock runs between the ends", {0.5f, 0.25f, true}, 2.0f, 1.0f, 0.75f, 0.75f},
    {"a clip without length has phase 0", {1.0f, 0.0f, false}, 0.0f, 1.25f, 1.25f, 0.0f},
    {"a negative length has phase 0", {1.0f, 0.0f, false}, -1.0f, 1.25f, 1.25f, 0.0f},
};

struct LoopCase
{
    const char* what;
    source_clock clock;
    float duration;
    float t;
    // The step ends at t and starts at t - dt.
    float dt;
    bool looped;
};

// From 1.75 to 2.25 the clock passes 2 and loops; from 1.5 to 2.0 it loops too, as the end of the
// step counts. Running backwards from -1.75 to -2.25 passes -2 but is no loop.
const LoopCase kLoopCases[] = {
    {"a step within a cycle", {1.0f, 0.0f, false}, 1.0f, 1.75f, 0.5f, false},
    {"a step over a cycle start", {1.0f, 0.0f, false}, 1.0f, 2.25f, 0.5f, true},
    {"a step ending on a cycle start", {1.0f, 0.0f, false}, 1.0f, 2.0f, 0.5f, true},
    {"a step over several cycle starts", {1.0f, 0.0f, false}, 1.0f, 5.5f, 3.0f, true},
    {"the clock running backwards over a start", {-1.0f, 0.0f, false}, 1.0f, 2.25f, 0.5f, false},
    {"a clip without length", {1.0f, 0.0f, false}, 0.0f, 2.25f, 0.5f, false},
    {"a stopped clock", {0.0f, 3.5f, false}, 1.0f, 2.25f, 0.5f, false},
};

// Takes the count separately because removal leaves the vector's size as it was, with leftovers
// behind the kept events.
std::vector<std::string> Texts(const std::vector<event>& events, std::int32_t count)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < count; ++i)
        texts.emplace_back(events[static_cast<std::size_t>(i)].Text);
    return texts;
}
} // namespace

TEST(SourceClockTest, LocalTimesAndPhases)
{
    for (const ClockCase& c : kClockCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(UnclampedLocalTime(c.clock, c.t), c.t * c.clock.Speed + c.clock.Offset);
        EXPECT_FLOAT_EQ(ClampedLocalTime(c.clock, c.t, c.duration), c.clamped);
        EXPECT_FLOAT_EQ(PhaseAt(c.clock, c.t, c.duration), c.phase);
    }
}

TEST(SourceClockTest, LoopsAreSeenOnlyForForwardStepsOverCycleStarts)
{
    for (const LoopCase& c : kLoopCases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoopedWithin(c.clock, c.t, c.dt, c.duration), c.looped);
    }
}

// Later repeats go, the buffer's last event filling each gap; the first of each text stays.
TEST(SourceClockTest, RepeatedEventTextsAreKeptOnce)
{
    // The second "Step" is replaced by the last event, "Left", which is itself a repeat. That slot
    // has to be looked at again and then takes "Right", leaving three events.
    std::vector<event> events = {{0.0f, "Step"}, {0.5f, "Left"}, {1.0f, "Step"}, {1.5f, "Right"}, {2.0f, "Left"}};
    const std::int32_t kept = RemoveRepeatedEventTexts(events.data(), static_cast<std::int32_t>(events.size()));
    EXPECT_EQ(Texts(events, kept), (std::vector<std::string>{"Step", "Left", "Right"}));
    // Time 0 shows that the first "Step" survived, not the one at 1.0.
    EXPECT_EQ(events[0].Time, 0.0f);
    EXPECT_EQ(RemoveRepeatedEventTexts(events.data(), 0), 0);
}
