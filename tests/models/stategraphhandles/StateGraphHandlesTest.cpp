/*
 * Checks the light handles through which callers reach the nodes, transitions, parameters and
 * events of a running state graph. Each test starts from the sampler's root machine, looks up a
 * node by name or index, converts it to the kind it needs, and reads or changes it through that
 * handle. A lookup or conversion that fails gives an empty handle, which can still be asked and
 * answers with neutral values. Further tests cover refused indexes with their log messages, the
 * references that handles hold on the graph's file, and the separation between characters.
 */
#include "models/stategraphhandles/StateGraphAnimation.h"
#include "models/stategraphhandles/StateGraphBlendGraph.h"
#include "models/stategraphhandles/StateGraphEventSource.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "models/stategraphhandles/StateGraphTransition.h"

#include "models/sampling/StateGraphSampler.h"
#include "stategraph/nodes/Parameters.h"
#include "tests/models/gr2/HeroGraphFile.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace stategraph;

namespace
{
// The hero's graph running in a sampler, its root machine at hand.
class StateGraphHandlesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_graph.Loaded());
        ASSERT_TRUE(m_graph.BindBase());
        // Members are initialised before SetUp, so the sampler and this handle already existed
        // when the animations were bound above.
        ASSERT_TRUE(m_root.IsValid());
    }

    std::int32_t GraphFileReferences() const { return m_graph.Data().GetFile()->GetReferenceCount(); }

    // The order of these three matters: the sampler is built from the graph and the root handle
    // from the sampler, and they are destroyed in reverse.
    HeroGraphFile m_graph;
    StateGraphSampler m_sampler{m_graph.Data(), m_graph.Hero().Model(), "Base"};
    StateGraphMachine m_root = m_sampler.GetStateMachine();
};
} // namespace

TEST_F(StateGraphHandlesTest, NodesAreFoundByPathOrNameAndEmptyWhenNothingMatches)
{
    EXPECT_STREQ(m_root.GetName(), "Root");
    EXPECT_EQ(m_root.GetChildCount(), 5);
    EXPECT_STREQ(m_root.GetChild(3).GetName(), "Lifting");
    // Five children have the indexes 0 to 4, so 5 is the first one outside and gives an empty
    // handle.
    EXPECT_FALSE(m_root.GetChild(5).IsValid());
    // Child names match regardless of case, unlike the transition and parameter names tested
    // below.
    EXPECT_EQ(m_root.FindChildIndex("lifting"), 3);
    EXPECT_TRUE(m_root.HasChild("STILL"));
    EXPECT_STREQ(m_root.FindNode("Sliding").GetName(), "Sliding");
    EXPECT_TRUE(m_root.HasNode("Inputs"));
    {
        CapturedLog log;
        EXPECT_FALSE(m_root.FindNode("Nobody").IsValid());
        EXPECT_FALSE(m_root.FindChild("Nobody").IsValid());
        EXPECT_EQ(m_root.FindChildIndex("Nobody"), -1);
    }

    const StateGraphNode sliding = m_root.FindChild("Sliding");
    EXPECT_EQ(sliding.GetParent().Get(), m_root.Get());
    EXPECT_FALSE(m_root.GetParent().IsValid());
    EXPECT_EQ(sliding.AsNode().Get(), sliding.Get());
    EXPECT_TRUE(sliding.AsAnimation().IsValid());
    EXPECT_TRUE(m_root.AsMachine().IsValid());
    EXPECT_TRUE(m_root.FindNode("Inputs").AsParameters().IsValid());
    EXPECT_TRUE(m_root.FindNode("Signals").AsEventSource().IsValid());
    // Neither an animation nor a parameters node is any of these four kinds. AsParameters is
    // checked on sliding alone, because Inputs would pass it.
    for (const StateGraphNode& other : {sliding.AsNode(), m_root.FindNode("Inputs")})
    {
        EXPECT_FALSE(other.AsMachine().IsValid());
        EXPECT_FALSE(other.AsBlendGraph().IsValid());
        EXPECT_FALSE(other.AsEventSource().IsValid());
        EXPECT_FALSE(other.AsTransition().IsValid());
        // Asking an empty handle is allowed: it counts no children.
        EXPECT_EQ(other.AsMachine().GetChildCount(), 0);
    }
    EXPECT_FALSE(sliding.AsParameters().IsValid());
    EXPECT_FLOAT_EQ(sliding.OutputDuration(0), HeroModelFile::SlideSeconds);
    // An empty handle answers -1, which cannot be mistaken for a real duration.
    EXPECT_FLOAT_EQ(StateGraphNode().OutputDuration(0), -1.0f);
}

// Handles hold the graph's file; empty ones hold nothing.
TEST_F(StateGraphHandlesTest, HandlesHoldTheGraphsFile)
{
    // The graph data and the root handle may already hold the file, so the counts are compared
    // with this start value.
    const std::int32_t before = GraphFileReferences();
    {
        const StateGraphNode sliding = m_root.FindChild("Sliding");
        const StateGraphAnimation copy = sliding.AsAnimation();
        // One reference for each of the two living handles; the temporaries made on the way have
        // given theirs back.
        EXPECT_EQ(GraphFileReferences(), before + 2);
        const StateGraphParameters none = sliding.AsParameters();
        EXPECT_EQ(none.GetFile(), nullptr);
        EXPECT_EQ(GraphFileReferences(), before + 2);
    }
    EXPECT_EQ(GraphFileReferences(), before);
}

TEST_F(StateGraphHandlesTest, TransitionsAreFoundByTheirExactName)
{
    const StateGraphNode sliding = m_root.FindChild("Sliding");
    EXPECT_EQ(sliding.GetTransitionCount(), 2);
    EXPECT_STREQ(sliding.GetTransition(1).GetName(), "SlideToStill");
    EXPECT_FALSE(sliding.GetTransition(2).IsValid());
    EXPECT_EQ(sliding.FindTransitionIndex("SlideToStill"), 1);
    EXPECT_TRUE(sliding.HasTransition("SlideToLift"));
    EXPECT_FALSE(sliding.HasTransition("slidetolift"));
    EXPECT_FALSE(sliding.FindTransition("LiftToSlide").IsValid());
    const StateGraphTransition toLift = sliding.FindTransition("SlideToLift");
    EXPECT_STREQ(toLift.GetName(), "SlideToLift");
    // Two handles obtained in different ways lead to the same transition object.
    EXPECT_EQ(toLift.GetTransition(), sliding.GetTransition(0).GetTransition());
}

TEST_F(StateGraphHandlesTest, ParametersAreSetByTheExactNameOfTheirOutput)
{
    StateGraphParameters inputs = m_root.FindNode("Inputs").AsParameters();
    EXPECT_EQ(inputs.GetCount(), 2);
    EXPECT_EQ(inputs.FindIndex("Lean"), 1);
    EXPECT_EQ(inputs.FindIndex("lean"), -1);
    EXPECT_TRUE(inputs.SetValueByName("Lean", 0.5f));
    EXPECT_FALSE(inputs.SetValueByName("lean", 0.75f));
    // The misspelt name changed nothing, so the value is still 0.5 and not 0.75.
    EXPECT_FLOAT_EQ(inputs.GetParameters()->GetParameterValue(1), 0.5f);
    EXPECT_TRUE(inputs.SetValue(0, 5.0f));
    // The 5.0 was accepted but reads as the maximum of 2.0. The limit applies on reading and the
    // stored value is kept, which is why 5.0 appears at the end, once the range is widened to 10.
    EXPECT_FLOAT_EQ(inputs.GetParameters()->ScalarAt(0, 0.0f), 2.0f);

    EXPECT_FLOAT_EQ(inputs.GetMax(0), 2.0f);
    EXPECT_TRUE(inputs.SetRange(0, -1.0f, 10.0f));
    float minimum = 0.0f;
    float maximum = 0.0f;
    EXPECT_TRUE(inputs.GetRange(0, minimum, maximum));
    EXPECT_FLOAT_EQ(minimum, -1.0f);
    EXPECT_FLOAT_EQ(maximum, 10.0f);
    EXPECT_FLOAT_EQ(inputs.GetMin(0), -1.0f);
    EXPECT_FLOAT_EQ(inputs.GetParameters()->ScalarAt(0, 0.0f), 5.0f);
}

// Every call that takes an index refuses one outside the parameters, reported by the graph's parameter
// node under its own operation, and leaves the node and the out values as they were.
TEST_F(StateGraphHandlesTest, ParameterIndexesOutsideTheParametersAreRefused)
{
    StateGraphParameters inputs = m_root.FindNode("Inputs").AsParameters();
    // Start values that no call below would write, so that an overwritten one shows.
    float minimum = 3.0f;
    float maximum = 4.0f;
    struct Case
    {
        const char* function;
        const char* reportedBy;
        // True means the call was accepted. GetMin and GetMax return numbers, so their entries
        // compare with 0, the answer to a refused index.
        std::function<bool(std::int32_t)> call;
    };
    const Case cases[] = {
        {"SetValue", "SetParameterValue", [&](std::int32_t index) { return inputs.SetValue(index, 1.0f); }},
        {"GetMin", "ScalarRange", [&](std::int32_t index) { return inputs.GetMin(index) != 0.0f; }},
        {"GetMax", "ScalarRange", [&](std::int32_t index) { return inputs.GetMax(index) != 0.0f; }},
        {"GetRange", "ScalarRange", [&](std::int32_t index) { return inputs.GetRange(index, minimum, maximum); }},
        {"SetRange", "SetParameterRange", [&](std::int32_t index) { return inputs.SetRange(index, 0.0f, 1.0f); }},
    };
    for (const Case& c : cases)
    {
        // The nearest indexes outside on either side: two parameters occupy 0 and 1.
        for (const std::int32_t index : {-1, 2})
        {
            SCOPED_TRACE(std::string(c.function) + " " + std::to_string(index));
            // A fresh log for each call, so that the count of one message belongs to this call
            // alone.
            CapturedLog log;
            EXPECT_FALSE(c.call(index));
            EXPECT_EQ(log.Messages().size(), 1u);
            EXPECT_TRUE(log.Contains(std::string("ParameterIndex out of bounds in stategraph::parameters::") + c.reportedBy))
                << testing::PrintToString(log.Messages());
        }
    }
    EXPECT_FLOAT_EQ(minimum, 3.0f);
    EXPECT_FLOAT_EQ(maximum, 4.0f);
    // The refused SetRange calls would have set a maximum of 1.0; it is still 2.0.
    EXPECT_FLOAT_EQ(inputs.GetMax(0), 2.0f);
    EXPECT_FLOAT_EQ(StateGraphParameters().GetMax(0), 0.0f);
}

TEST_F(StateGraphHandlesTest, EventSourceRefusesIndexesOutsideItsEvents)
{
    StateGraphEventSource signals = m_root.FindNode("Signals").AsEventSource();
    EXPECT_EQ(signals.GetEventCount(), 2);
    EXPECT_STREQ(signals.GetEventName(1), "Stop");
    EXPECT_TRUE(signals.QueueEvent("wave"));
    EXPECT_FALSE(signals.QueueEvent("Jump"));
    EXPECT_TRUE(signals.QueueEventByIndex(1));
    // Started after the calls above, so that the count of two covers just the two refused indexes
    // below.
    CapturedLog log;
    // A refused index gives an empty string, not null, so the result can be used as text without a
    // check.
    EXPECT_STREQ(signals.GetEventName(2), "");
    EXPECT_FALSE(signals.QueueEventByIndex(-1));
    EXPECT_EQ(log.Messages().size(), 2u);
    EXPECT_TRUE(log.Contains("EventIndex out of bounds in stategraph::event_source::GetEventName"))
        << testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("EventIndex out of bounds in stategraph::event_source::QueueEventByIndex"));
    EXPECT_STREQ(StateGraphEventSource().GetEventName(0), "");
}

// Setting a speed makes the node's token its own: another character of the same data keeps the file's.
TEST_F(StateGraphHandlesTest, AnimationSpeedChangesOnlyThisCharactersNode)
{
    StateGraphAnimation sliding = m_root.FindNode("Sliding").AsAnimation();
    EXPECT_FLOAT_EQ(sliding.GetSpeed(), 1.0f);
    EXPECT_FALSE(sliding.IsClampedLooping());
    sliding.SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(sliding.GetSpeed(), 2.0f);
    // Made after the speed was changed, yet it plays at 1.0. The change therefore went into the
    // first character's node and not into the data both share.
    StateGraphSampler other(m_graph.Data(), m_graph.Hero().Model(), "Base");
    EXPECT_FLOAT_EQ(other.GetStateMachine().FindNode("Sliding").AsAnimation().GetSpeed(), 1.0f);
}
