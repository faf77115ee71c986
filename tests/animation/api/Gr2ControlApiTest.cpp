/*
 * Exercises the Gr2Api control entries from both sides: on a live control, where a setting is
 * written and then read back as one float, and on a null pointer. The first test walks a table of
 * small lambdas, builds a new control for each and compares the result with a value worked out by
 * hand, then checks that a freed control has left the global control list. The second test
 * captures the runtime log and checks that a rejected call gives a zero or null answer and leaves
 * one error entry.
 */
#include "animation/api/Gr2ControlApi.h"
#include "animation/control/Control.h"
#include "tests/animation/control/ControlPointer.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// Each row runs on a fresh control made at clock 10 with a clip of length 2.
struct EntryCase
{
    const char* name;
    // Integer and boolean answers are turned into floats so that one table and one comparison
    // serve them all.
    std::function<float(gr2_control*)> run;
    float expected;
};

TEST(Gr2ControlApiTest, EntriesForwardToTheControl)
{
    using namespace Gr2Api;
    const EntryCase cases[] = {
        {"setting the clock moves the local clock when read",
         [](gr2_control* c) { SetControlClock(c, 11.5f); return GetControlRawLocalClock(c); }, 1.5f},
        {"the clock", [](gr2_control* c) { SetControlClock(c, 12.0f); return GetControlClock(c); }, 12.0f},
        {"the weight", [](gr2_control* c) { SetControlWeight(c, 0.25f); return GetControlWeight(c); }, 0.25f},
        {"the effective weight", [](gr2_control* c) { SetControlWeight(c, 0.5f); return GetControlEffectiveWeight(c); },
         0.5f},
        {"the loop count",
         [](gr2_control* c) { SetControlLoopCount(c, 4); return static_cast<float>(GetControlLoopCount(c)); }, 4.0f},
        {"the loop index after the clock moved",
         [](gr2_control* c) {
             // With a loop count of 0 the control loops without end. Clock 15 is 5 seconds after
             // the start, and 5 / 2 gives two whole loops, so the index is 2.
             SetControlLoopCount(c, 0);
             SetControlClock(c, 15.0f);
             return static_cast<float>(GetControlLoopIndex(c));
         },
         2.0f},
        {"the loop index set", [](gr2_control* c) { SetControlLoopIndex(c, 3); return static_cast<float>(c->CurrentLoop); },
         3.0f},
        {"the speed", [](gr2_control* c) { SetControlSpeed(c, 2.0f); return GetControlSpeed(c); }, 2.0f},
        {"the total duration",
         [](gr2_control* c) {
             // Three loops of length 2 are 6 seconds of clip, which double speed plays in 3.
             SetControlLoopCount(c, 3);
             SetControlSpeed(c, 2.0f);
             return GetControlTotalDuration(c);
         },
         3.0f},
        {"an endless total duration",
         [](gr2_control* c) { SetControlLoopCount(c, 0); return GetControlTotalDuration(c); }, InfiniteControlDuration},
        {"the duration", [](gr2_control* c) { return GetControlDuration(c); }, 2.0f},
        {"the remaining duration after a second of three loops at double speed",
         [](gr2_control* c) {
             // One second at double speed uses 2 of the 6 clip seconds; the 4 that remain last 2
             // seconds.
             SetControlLoopCount(c, 3);
             SetControlSpeed(c, 2.0f);
             SetControlClock(c, 11.0f);
             return GetControlRemainingDuration(c);
         },
         2.0f},
        {"an endless remaining duration",
         [](gr2_control* c) { SetControlLoopCount(c, 0); return GetControlRemainingDuration(c); },
         InfiniteControlDuration},
        {"normalizing wraps the local clock into its loop",
         [](gr2_control* c) {
             SetControlLoopCount(c, 0);
             // Local clock 5 in a clip of length 2 is two whole loops plus 1, so the wrapped clock
             // is 1.
             c->ClipClock = 5.0f;
             NormalizeControlLoop(c);
             return c->ClipClock;
         },
         1.0f},
        {"normalizing moves to the loop reached",
         [](gr2_control* c) {
             SetControlLoopCount(c, 0);
             c->ClipClock = 5.0f;
             NormalizeControlLoop(c);
             return static_cast<float>(c->CurrentLoop);
         },
         2.0f},
        {"the clamped local clock",
         [](gr2_control* c) { SetControlClock(c, 13.0f); return GetControlClampedLocalClock(c); }, 2.0f},
        {"the raw local clock set drops pending time",
         [](gr2_control* c) {
             // Moving the clock to 11 leaves one second not yet applied to the local clock; were
             // it kept, the read would give 1.75.
             SetControlClock(c, 11.0f);
             SetControlRawLocalClock(c, 0.75f);
             return GetControlRawLocalClock(c);
         },
         0.75f},
        {"the user data", [](gr2_control* c) { return GetControlUserData(c) == c->ApplicationSlots ? 1.0f : 0.0f; },
         1.0f},
    };
    for (const EntryCase& c : cases)
    {
        ControlPointer control(MakeControl(10.0f, 2.0f));
        EXPECT_FLOAT_EQ(c.run(control.get()), c.expected) << c.name;
    }

    gr2_control* freed = MakeControl(0.0f, 1.0f);
    FreeControl(freed);
    // The freed address is only compared with the list's members and is not read through.
    for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
        EXPECT_NE(at, freed);
}

TEST(Gr2ControlApiTest, ANullControlFailsTheParameterCheck)
{
    using namespace Gr2Api;
    // Must exist before the calls below, since their entries are counted through it.
    CapturedRuntimeLog log;
    FreeControl(nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "freeing null is allowed";
    SetControlClock(nullptr, 1.0f);
    SetControlWeight(nullptr, 1.0f);
    SetControlSpeed(nullptr, 1.0f);
    EXPECT_EQ(GetControlClampedLocalClock(nullptr), 0.0f);
    EXPECT_EQ(GetControlLoopIndex(nullptr), 0);
    EXPECT_EQ(GetControlUserData(nullptr), nullptr);
    EXPECT_EQ(GetControlRemainingDuration(nullptr), 0.0f);
    NormalizeControlLoop(nullptr);
    // One entry for each of the eight calls after FreeControl; a wrong count ends the test before
    // the entries are looked at.
    ASSERT_EQ(log.Entries().size(), 8u);
    for (const CapturedRuntimeLog::Entry& entry : log.Entries())
    {
        EXPECT_EQ(entry.type, RuntimeLogType::Error);
        EXPECT_EQ(entry.origin, LogOrigin::Control);
        EXPECT_EQ(entry.message, ParameterCheckFailedMessage);
    }
}
} // namespace
