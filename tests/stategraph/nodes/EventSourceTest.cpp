/*
 * Checks the event source node, which holds a list of declared events, lets callers queue them by
 * name or by index and gives the queued ones out at the next new sample time. The fixture writes a
 * token declaring "Jump" and "Land" and makes the node from it. Queueing and sampling work on the
 * same node state, so the order of calls within a test decides what each sample answers.
 */
#include "stategraph/nodes/EventSource.h"

#include "stategraph/context/TokenContext.h"
#include "stategraph/factory/CreateFromToken.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/NodeEvent.h"
#include "stategraph/runtime/StateGraphMemory.h"
#include "stategraph/tokens/TokenRecords.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/nodes/OwnedGraphObject.h"
#include "tools/stategraphwriter/NodeKindTokens.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using namespace modelfile;

using namespace stategraph;

namespace
{
using EventSourceNode = OwnedGraphObject<event_source>;

// Gives each test its own node with "Jump" at index 0 and "Land" at index 1, so posts and the last
// sample time do not carry over between tests.
class EventSourceTest : public testing::Test
{
protected:
    EventSourceTest()
    {
        unsigned char* token = AddEventSourceToken(graph, "Signals", {"Jump", "Land"});
        graph.CharacterInfo();
        tokenized* made = CreateFromToken(&context, graph.TokenTypeOf(token), token);
        // If no object was made, source stays null, which a test can assert before using it.
        source.reset(made != nullptr ? made->AsEventSource() : nullptr);
    }

    // The events of a sample at t ("(failed)" when it fails), checked to carry t and the node's own texts.
    std::vector<std::string> Sample(float t)
    {
        // Room for eight is twice what the node can have queued here, so a failed sample does not
        // come from a short buffer.
        std::array<event, 8> buffer{};
        std::int32_t count = 0;
        if (!source->SampleEventOutput(0, t, 0.1f, buffer.data(), static_cast<std::int32_t>(buffer.size()), &count))
            return {"(failed)"};
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < count; ++i)
        {
            const event& delivered = buffer[static_cast<std::size_t>(i)];
            EXPECT_EQ(delivered.Time, t);
            // Compares pointers, not characters: the delivered text must be the node's own
            // declared string, not the one the caller passed to QueueEvent.
            EXPECT_TRUE(delivered.Text == source->GetEventName(0) || delivered.Text == source->GetEventName(1));
            names.emplace_back(delivered.Text);
        }
        return names;
    }

    // The order of these members matters: they are destroyed in reverse, so the node goes before
    // the context and the builder it was made from.
    StateGraphTokenBuilder graph;
    token_context context{0};
    EventSourceNode source;
};
} // namespace

// Only declared events queue, in the declared spelling; two declared events leave room for four posts.
TEST_F(EventSourceTest, QueuesDeclaredEventsUpToItsRoom)
{
    ASSERT_NE(source, nullptr);
    CapturedRuntimeLog log;
    // An undeclared name is refused without a log message, unlike the refusals further down.
    EXPECT_FALSE(source->QueueEvent("Fall"));
    EXPECT_TRUE(source->QueueEvent("jump"));
    EXPECT_TRUE(source->QueueEvent("Jump"));
    EXPECT_TRUE(source->QueueEventByIndex(1));
    EXPECT_TRUE(source->QueueEvent("LAND"));
    // The four accepted posts have used up the room, so a declared name is now refused too, and
    // this refusal is logged.
    EXPECT_FALSE(source->QueueEvent("Jump"));
    // Index 2 is one past the last declared event. The message is about the bounds, although the
    // queue is full as well.
    EXPECT_FALSE(source->QueueEventByIndex(2));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Event: 'Jump' not registered, no open queue slots",
                                  "EventIndex out of bounds in stategraph::event_source::QueueEventByIndex\n",
                              }));
    EXPECT_EQ(Sample(1.0f), (std::vector<std::string>{"Jump", "Jump", "Land", "Land"}));
}

// Events come out at the next new time, once; the same time answers them again.
TEST_F(EventSourceTest, DeliversPostsAtTheNextNewTime)
{
    source->QueueEvent("Jump");
    EXPECT_EQ(Sample(0.5f), std::vector<std::string>{"Jump"});
    EXPECT_EQ(Sample(0.5f), std::vector<std::string>{"Jump"});
    EXPECT_EQ(Sample(0.6f), std::vector<std::string>{});
}

TEST_F(EventSourceTest, AnswersItsDeclaredEventsAndNoFutureOnes)
{
    std::array<event, 2> buffer{};
    std::int32_t count = 0;
    // Nothing has been queued, yet both events are listed: this query answers the declared events,
    // with time 0, and not the pending posts. Room for one is too little for the two and fails.
    ASSERT_TRUE(source->GetAllEvents(0, buffer.data(), 2, &count));
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(buffer[1].Text, "Land");
    EXPECT_EQ(buffer[1].Time, 0.0f);
    EXPECT_FALSE(source->GetAllEvents(0, buffer.data(), 1, &count));

    CapturedRuntimeLog log;
    event next{};
    // A source cannot tell what will be posted later, so it answers false even with a valid event
    // to fill. That is no misuse and logs nothing, which is why five refused calls and queries
    // leave just four messages.
    EXPECT_FALSE(source->GetNextEvent(0, 0.0f, &next));
    EXPECT_FALSE(source->GetNextEvent(0, 0.0f, nullptr));
    EXPECT_FALSE(source->SampleEventOutput(0, 1.0f, 0.0f, nullptr, 4, &count));
    EXPECT_FALSE(source->GetAllEvents(0, buffer.data(), 2, nullptr));
    EXPECT_EQ(source->GetEventName(-1), nullptr);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Event is NULL in stategraph::event_source::GetNextEvent\n",
                                  "EventBuffer is NULL in stategraph::event_source::SampleEventOutput\n",
                                  "NumEvents is NULL in stategraph::event_source::GetAllEvents\n",
                                  "EventIndex out of bounds in stategraph::event_source::GetEventName\n",
                              }));
}

// The event output carries the node's name; a fresh node's output is "Events".
TEST_F(EventSourceTest, ItsOutputFollowsTheNodesName)
{
    ASSERT_TRUE(source->SetName("Triggers"));
    EXPECT_STREQ(source->GetOutputName(0), "Triggers");

    // Made without the builder, so it has no declared events and still carries the default output
    // name.
    tokenized* made = CreateNewKind<event_source>();
    ASSERT_NE(made, nullptr);
    EventSourceNode fresh(made->AsEventSource());
    EXPECT_EQ(fresh->GetNumOutputs(), 1);
    EXPECT_STREQ(fresh->GetOutputName(0), "Events");
    EXPECT_EQ(fresh->GetOutputType(0), EventEdge);
    EXPECT_EQ(fresh->GetPossibleEventCount(), 0);
}
