/*
 * Checks the conditional that holds when a watched node's output reports a named event in the step
 * since the last evaluation. A probe node plays the watched node: tests set the events it reports,
 * evaluate the conditional at rising times and look at both the answer and what the probe was
 * asked. The last test edits the watched node and follows how the target's index, name and node
 * change.
 */
#include "stategraph/nodes/EventTriggered.h"

#include "stategraph/tokens/KindPartRecords.h"
#include "tests/stategraph/nodes/ConditionalProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stategraph;
using conditional_fixtures::ConditionalGraph;

namespace
{
// Texts "Noise 1" .. "Noise n".
std::vector<std::string> Noise(std::int32_t count)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= count; ++i)
        texts.push_back("Noise " + std::to_string(i));
    return texts;
}

// The conditional watches output 2 of the probe for "Jump". Its token goes in before Finish and is
// kept, because Jumped() finds the conditional by it.
class EventTriggeredTest : public testing::Test
{
protected:
    EventTriggeredTest()
    {
        jumped = graph.Add(AddEventTriggeredToken(graph.builder, graph.machine, "Jumped", graph.probe, 2, "Jump"));
        graph.Finish();
    }

    // The cast is unchecked and relies on the token having been added as an event-triggered one.
    event_triggered& Jumped() { return static_cast<event_triggered&>(graph.Conditional(jumped)); }

    ConditionalGraph graph;
    unsigned char* jumped = nullptr;
};
} // namespace

// The named event (case-sensitive) among those of the step since the last evaluation.
TEST_F(EventTriggeredTest, HoldsInAStepThatReportedTheEvent)
{
    graph.Probe().events = {"Land", "jump"};
    EXPECT_FALSE(Jumped().GetValue(1.0f));
    EXPECT_EQ(graph.Probe().lastOutput, 2);
    graph.Probe().events = {"Land", "Jump"};
    EXPECT_TRUE(Jumped().GetValue(1.25f));
    // The step asked for is the time since the last evaluation, 1.25 - 1.0.
    EXPECT_FLOAT_EQ(graph.Probe().lastStep, 0.25f);
    // A repeated time gives the same answer without asking the probe again: three evaluations so
    // far, two queries.
    EXPECT_TRUE(Jumped().GetValue(1.25f));
    EXPECT_EQ(graph.Probe().eventQueries, 2);
    // When the watched node cannot answer, the condition is false; the earlier true is not carried
    // on.
    graph.Probe().refuseEvents = true;
    EXPECT_FALSE(Jumped().GetValue(1.5f));
}

TEST_F(EventTriggeredTest, OnlyTheFirstSixteenEventsOfAStepAreSeen)
{
    // Fifteen noise texts put "Jump" in sixteenth place, the last one seen. One more in front
    // moves it to seventeenth, and the later time makes the conditional ask again.
    std::vector<std::string> events = Noise(15);
    events.emplace_back("Jump");
    graph.Probe().events = events;
    EXPECT_TRUE(Jumped().GetValue(1.0f));
    events.insert(events.begin(), "Noise 0");
    graph.Probe().events = events;
    EXPECT_FALSE(Jumped().GetValue(2.0f));
}

// Retargeting copies the name; removing the watched output or forgetting the node clears the target, and
// removing an earlier output moves it down.
TEST_F(EventTriggeredTest, TargetsFollowEditsOfTheWatchedNode)
{
    graph.Probe().events = {"Wave"};
    event_triggered& trigger = Jumped();
    std::string name = "Wave";
    trigger.SetTarget(&graph.Probe(), 3, name.c_str());
    name = "Gone";
    EXPECT_STREQ(trigger.Part().EventName, "Wave");
    EXPECT_TRUE(trigger.GetValue(1.0f));
    // The part in the file data must still say "Jump": retargeting changes the conditional's own
    // copy.
    const auto* filePart = reinterpret_cast<const event_triggered_part*>(graph.builder.KindPart(jumped));
    EXPECT_STREQ(filePart->EventName, "Jump");
    trigger.NodeOutputRemoved(&graph.Probe(), 1);
    EXPECT_EQ(trigger.Part().OutputIndex, 2);
    // Index 0 lies below the watched index 2, but it was removed from another node, so nothing
    // moves.
    trigger.NodeOutputRemoved(graph.Machine(), 0);
    EXPECT_EQ(trigger.Part().OutputIndex, 2);
    trigger.NodeOutputRemoved(&graph.Probe(), 2);
    EXPECT_EQ(trigger.Part().OutputIndex, -1);
    EXPECT_EQ(trigger.Part().EventName, nullptr);
    EXPECT_EQ(trigger.TargetNode(), nullptr);
    EXPECT_FALSE(trigger.GetValue(2.0f));

    // A null node stands for the state machine itself.
    trigger.SetTarget(nullptr, 0, "Wave");
    EXPECT_EQ(trigger.TargetNode(), graph.Machine());
    trigger.SetTarget(&graph.Probe(), 0, "Wave");
    trigger.ForgetNode(&graph.Probe());
    EXPECT_EQ(trigger.TargetNode(), nullptr);
    EXPECT_EQ(trigger.Part().OutputNodeToken.Object, nullptr);
    EXPECT_FALSE(trigger.GetValue(3.0f));
    // Just the evaluation at 1.0 reached the probe; those at 2.0 and 3.0 had no target to ask.
    EXPECT_EQ(graph.Probe().eventQueries, 1);
}
