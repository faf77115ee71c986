/*
 * Checks nodes that change the time at which a pose input is sampled, or which input answers a
 * query. Scripted nodes are linked as inputs and record the time, step or error they were asked
 * with; the tests read those records back to see what was passed on. The time shift clock keeps
 * state between calls, so its steps must run in order and an expected time depends on those before
 * it. The selection rule is checked first alone, as a function over a table, and then through a
 * whole node.
 */
#include "stategraph/nodes/SelectionChoice.h"
#include "stategraph/nodes/TimeShiftClock.h"
#include "tests/stategraph/nodes/FilterGraphs.h"
#include "tests/stategraph/nodes/ScriptedInput.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace stategraph;

namespace
{
TEST(TimeShiftTest, ScaleChangesNeverMakeTheShiftedTimeJump)
{
    FreshKindNode fresh = MakeFreshKind("timeshift");
    stategraph::node* shift = fresh->AsNode();
    ASSERT_EQ(shift->GetNumInputs(), 3);
    EXPECT_STREQ(shift->GetInputName(0), "TimeScale");
    EXPECT_STREQ(shift->GetInputName(1), "TimeOffset");
    EXPECT_EQ(shift->GetInputType(2), stategraph::PoseEdge);
    EXPECT_EQ(shift->GetInputForOutput(0), 2);
    // With no pose input linked there is nothing to sample, and the node answers with null.
    EXPECT_EQ(shift->PoseAt(0, 1.0f, 0.0f, nullptr), nullptr);

    ScriptedNode pose = MakeScripted();
    ScriptedNode scale = MakeScripted();
    shift->SetInput(2, pose.get(), 0);
    // Unlinked: scale 1; the first evaluation pins the shifted time to the offset (0).
    struct Step
    {
        float t;
        float scale;
        float shifted;
    };
    // Scale 0 (and a negative scale) freezes the input where it stands; scale 1 resumes from there.
    const Step steps[] = {{4.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 1.0f}, {6.0f, 0.0f, 2.0f}, {7.0f, 0.0f, 2.0f},
                          {8.0f, 1.0f, 2.0f}, {9.0f, 1.0f, 3.0f}, {10.0f, -3.0f, 4.0f}, {11.0f, 2.0f, 4.0f}, {12.0f, 2.0f, 6.0f}};
    // The time since the last evaluation runs at the scale seen by that evaluation; a new scale
    // counts only from there on. At t 6 the scale is already 0, yet the second since t 5 still
    // runs at 1 and gives 2. At t 8 the scale is 1 again, but the second before it ran at 0, so 2
    // stands. The -3 seen at t 10 counts as 0, which keeps 4 at t 11.
    for (const Step& step : steps)
    {
        // The scale is linked between two evaluations, so the time gathered while it was unlinked
        // has to carry over.
        if (step.t == 6.0f)
            shift->SetInput(0, scale.get(), 0);
        scale->scalar = step.scale;
        shift->PoseAt(0, step.t, 0.25f, nullptr);
        EXPECT_FLOAT_EQ(pose->poseTime, step.shifted) << "t " << step.t;
        EXPECT_FLOAT_EQ(pose->poseError, 0.25f);
    }

    // Root motion and loops run over the scaled step, from the shifted time.
    float translation[3];
    float rotation[3];
    pose->motion[1] = 3.0f;
    // The clock stood at 6 for t 12 with scale 2, so t 13 maps to 6 + 1 * 2 = 8 and the step of
    // 0.5 becomes 1.
    ASSERT_TRUE(shift->RootMotionOver(0, 13.0f, 0.5f, translation, rotation, false));
    EXPECT_FLOAT_EQ(pose->motionTime, 8.0f);
    EXPECT_FLOAT_EQ(pose->motionStep, 1.0f);
    EXPECT_FLOAT_EQ(translation[1], 3.0f);
    // A backward step is refused here, unlike in the selection node, which passes it on.
    EXPECT_FALSE(shift->RootMotionOver(0, 13.0f, -0.5f, translation, rotation, false));
    pose->looped = true;
    EXPECT_TRUE(shift->LoopedWithin(0, 13.0f, 0.25f));
    EXPECT_FLOAT_EQ(pose->loopStep, 0.5f);
    shift->RestartClockAt(0, 13.0f);
    EXPECT_FLOAT_EQ(pose->restartTime, 8.0f);
}

TEST(TimeShiftTest, TheOffsetInputMovesTheShiftedTime)
{
    stategraph::time_shift_clock clock;
    // The arguments are graph time, scale and offset. The first call gives the offset alone, 3; a
    // second later 1 * 2 is added for 5. The third call has no time elapsed, so only the offset
    // changes and 2 + 4 gives 6.
    EXPECT_FLOAT_EQ(clock.ShiftedTime(10.0f, 2.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(clock.ShiftedTime(11.0f, 2.0f, 3.0f), 5.0f);
    EXPECT_FLOAT_EQ(clock.ShiftedTime(11.0f, 2.0f, 4.0f), 6.0f);
}

TEST(TimeShiftTest, OutputsComeAndGoWithTheirInputs)
{
    StateGraphTokenBuilder builder;
    LoadedFilterNode loaded(builder, AddTimeShiftToken(builder));
    stategraph::node* shift = loaded.Node();
    ASSERT_NE(shift, nullptr);
    EXPECT_STREQ(shift->GetTypeName(), "timeshift");
    // A pose output is paired with an input of the same name, placed after the scale and offset
    // inputs, so output 1 belongs to input 3.
    const std::int32_t added = shift->AppendOutputEdge(stategraph::PoseEdge, "Second");
    EXPECT_EQ(added, 1);
    ASSERT_EQ(shift->GetNumInputs(), 4);
    EXPECT_STREQ(shift->GetInputName(3), "Second");
    // Deleting output 0 takes input 2 with it, and the later pair moves down one place on both
    // sides.
    ASSERT_TRUE(shift->DeleteOutputEdge(0));
    ASSERT_EQ(shift->GetNumInputs(), 3);
    EXPECT_STREQ(shift->GetInputName(2), "Second");
    EXPECT_STREQ(shift->GetOutputName(0), "Second");
}

TEST(TimeSelectTest, SamplesItsInputAtTheTimeInputNotAtGraphTime)
{
    FreshKindNode fresh = MakeFreshKind("timeselect");
    stategraph::node* select = fresh->AsNode();
    ASSERT_EQ(select->GetNumInputs(), 2);
    EXPECT_STREQ(select->GetInputName(0), "Time");
    EXPECT_EQ(select->GetInputForOutput(0), 1);
    ScriptedNode pose = MakeScripted();
    ScriptedNode time = MakeScripted();
    select->SetInput(1, pose.get(), 0);
    // An unlinked time input counts as 0, whatever the graph time is.
    select->PoseAt(0, 7.0f, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(pose->poseTime, 0.0f);
    select->SetInput(0, time.get(), 0);
    time->scalar = 0.7f;
    select->PoseAt(0, 7.0f, 0.0f, nullptr);
    EXPECT_FLOAT_EQ(pose->poseTime, 0.7f);
    // The time input itself is still asked at graph time; only the pose input gets the selected
    // time.
    EXPECT_FLOAT_EQ(time->scalarTime, 7.0f);

    // The arrays start at 1 so that the zeros below show that the node writes them: it succeeds
    // with no motion instead of leaving them alone.
    float translation[3] = {1.0f, 1.0f, 1.0f};
    float rotation[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_TRUE(select->RootMotionOver(0, 7.0f, 0.5f, translation, rotation, false));
    EXPECT_EQ(translation[0], 0.0f);
    EXPECT_EQ(rotation[2], 0.0f);
    EXPECT_FALSE(select->RootMotionOver(0, 7.0f, -0.5f, translation, rotation, false));
}

TEST(TimeSelectTest, AUnitRelativeTimeIsAFractionOfTheInputsDuration)
{
    StateGraphTokenBuilder builder;
    LoadedFilterNode loaded(builder, AddTimeSelectToken(builder, true), PointerWidth64);
    stategraph::node* select = loaded.Node();
    ASSERT_NE(select, nullptr);
    ScriptedNode pose = MakeScripted();
    ScriptedNode time = MakeScripted();
    select->SetInput(0, time.get(), 0);
    select->SetInput(1, pose.get(), 0);
    pose->duration = 3.0f;
    struct Case
    {
        float value;
        float duration;
        float sampled;
    };
    // The fraction is held to 0 to 1: 0.5 of 3 gives 1.5, 2 stops at the end, 3, and -1 at 0. A
    // negative duration gives time 0.
    const Case cases[] = {{0.5f, 3.0f, 1.5f}, {2.0f, 3.0f, 3.0f}, {-1.0f, 3.0f, 0.0f}, {0.5f, -1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        time->scalar = c.value;
        pose->duration = c.duration;
        select->PoseAt(0, 9.0f, 0.0f, nullptr);
        EXPECT_FLOAT_EQ(pose->poseTime, c.sampled) << c.value << " of " << c.duration;
    }
}

TEST(SelectionChoiceTest, RangesAreCutIntoEqualPartsOrWholeUnits)
{
    // The inputs field counts the parameter input too, so 3 means two pose inputs; chosen is an
    // input index, with 1 as the first pose input.
    struct Case
    {
        float lo;
        float hi;
        float value;
        std::int32_t inputs;
        std::int32_t chosen;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        // Two pose inputs over [0, 1]: one unit per input after the first.
        {0.0f, 1.0f, 0.0f, 3, 1}, {0.0f, 1.0f, 0.999f, 3, 1}, {0.0f, 1.0f, 1.0f, 3, 2}, {0.0f, 1.0f, 5.0f, 3, 2},
        // Three pose inputs over [0, 1]: thirds.
        {0.0f, 1.0f, 0.3f, 4, 1}, {0.0f, 1.0f, 0.34f, 4, 2}, {0.0f, 1.0f, 0.66f, 4, 2}, {0.0f, 1.0f, 0.67f, 4, 3},
        {0.0f, 1.0f, 1.0f, 4, 3},
        // Three pose inputs over [2, 4]: whole units.
        {2.0f, 4.0f, 2.5f, 4, 1}, {2.0f, 4.0f, 3.0f, 4, 2}, {2.0f, 4.0f, 4.0f, 4, 3}, {2.0f, 4.0f, -9.0f, 4, 1},
        // A reversed range: below its minimum the first pose input, otherwise the last.
        {1.0f, 0.0f, 0.5f, 3, 1}, {1.0f, 0.0f, 1.0f, 3, 2}, {1.0f, 0.0f, 7.0f, 4, 3},
        // No choice: no pose inputs, an empty range, not a number.
        {0.0f, 1.0f, 0.5f, 1, stategraph::NoSelection}, {1.0f, 1.0f, 0.5f, 3, stategraph::NoSelection},
        {0.0f, 1.0f, nan, 3, stategraph::NoSelection},
    };
    // Whole units apply where the span is one less than the number of pose inputs: 0.999 over [0,
    // 1] with two still picks the first, where halves would have switched at 0.5. Otherwise the
    // parts are equal: 0.34 * 3 = 1.02 lies past the first third and picks input 2.
    for (const Case& c : cases)
        EXPECT_EQ(stategraph::SelectedInput(c.lo, c.hi, c.value, c.inputs), c.chosen)
            << "[" << c.lo << ", " << c.hi << "] " << c.value << " of " << c.inputs;
}

TEST(SelectionTest, QueriesReachTheChosenInput)
{
    FreshKindNode fresh = MakeFreshKind("selection");
    stategraph::node* selection = fresh->AsNode();
    ASSERT_EQ(selection->GetNumInputs(), 3);
    EXPECT_STREQ(selection->GetInputName(0), "Param");
    EXPECT_STREQ(selection->GetOutputName(0), "Selection");
    float translation[3];
    float rotation[3];
    EXPECT_FALSE(selection->RootMotionOver(0, 1.0f, 0.5f, translation, rotation, false));

    ScriptedNode parameter = MakeScripted();
    ScriptedNode walk = MakeScripted();
    ScriptedNode run = MakeScripted();
    selection->SetInput(0, parameter.get(), 0);
    selection->SetInput(1, walk.get(), 0);
    selection->SetInput(2, run.get(), 0);
    // Without a range the parameter counts over [0, 1].
    parameter->scalar = 1.0f;
    // The value 1 is the top of the range and picks the last input; the other one is not evaluated
    // at all.
    selection->PoseAt(0, 2.0f, 0.5f, nullptr);
    EXPECT_EQ(walk->poseCalls, 0);
    EXPECT_EQ(run->poseCalls, 1);
    EXPECT_FLOAT_EQ(run->poseTime, 2.0f);
    // A range of [0, 4] over two pose inputs is cut in halves.
    parameter->hasRange = true;
    parameter->high = 4.0f;
    parameter->scalar = 1.5f;
    walk->motion[0] = 2.0f;
    walk->looped = true;
    // 1.5 lies below 2, the middle of the range, so walk answers.
    ASSERT_TRUE(selection->RootMotionOver(0, 2.0f, 0.5f, translation, rotation, false));
    EXPECT_FLOAT_EQ(translation[0], 2.0f);
    // A backward step is the chosen input's to answer.
    ASSERT_TRUE(selection->RootMotionOver(0, 2.0f, -0.5f, translation, rotation, false));
    EXPECT_FLOAT_EQ(walk->motionStep, -0.5f);
    EXPECT_TRUE(selection->LoopedWithin(0, 2.0f, 0.5f));

    // A restart goes to both pose inputs, not just the chosen one.
    selection->RestartClockAt(0, 3.0f);
    EXPECT_FLOAT_EQ(walk->restartTime, 3.0f);
    EXPECT_FLOAT_EQ(run->restartTime, 3.0f);

    // The parameter input cannot be deleted, while a pose input can.
    EXPECT_FALSE(selection->DeleteInputEdge(0));
    EXPECT_TRUE(selection->DeleteInputEdge(2));
    EXPECT_EQ(selection->OutputDuration(0), -1.0f);
}
} // namespace
