/*
 * Checks event nodes that rewrite or merge what their inputs report: a renamer that swaps event
 * texts through a flat list of name pairs, and a mixer that interleaves two inputs by time.
 * Scripted nodes serve as inputs, so a test sets the events or event times they answer and then
 * compares what the node under test gives back. One renamer test reads its node back from a
 * written graph; the other node tests make fresh ones. Null arguments are checked through the
 * captured runtime log, and a loop of the two nodes has to fail.
 */
#include "stategraph/nodes/EventRenames.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/stategraph/nodes/FilterGraphs.h"
#include "tests/stategraph/nodes/ScriptedInput.h"
#include "tools/stategraphwriter/FilterNodeTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
// Copies the texts of the first count events so that a whole buffer compares in one check. A null
// text becomes "(null)" because a std::string cannot be built from a null pointer; a count of zero
// or less gives an empty list.
std::vector<std::string> EventTexts(const stategraph::event* events, std::int32_t count)
{
    std::vector<std::string> texts;
    for (std::int32_t i = 0; i < count; ++i)
        texts.push_back(events[i].Text != nullptr ? events[i].Text : "(null)");
    return texts;
}

TEST(EventRenamesTest, EachEventTakesTheFirstPairNamingItOnce)
{
    char step[] = "Step", footstep[] = "Footstep", stomp[] = "Stomp", empty[] = "", lost[] = "Lost", jump[] = "Jump",
         odd[] = "Odd";
    // "Footstep" -> "Stomp" must not apply to an event that just became "Footstep"; the pair with an
    // empty first entry, the pair without a new name and the unpaired last entry are ignored.
    char* renames[] = {step, footstep, footstep, stomp, empty, lost, jump, nullptr, odd};
    // The list is flat, old name first and new name after it, so its nine entries are four pairs
    // and one leftover. "Step" matches the first pair and stops there as "Footstep", while "step"
    // stays as it is because the match is case-sensitive.
    struct Case
    {
        const char* text;
        const char* renamed;
    };
    const Case cases[] = {{"Step", "Footstep"}, {"Footstep", "Stomp"}, {"step", "step"},
                          {"", ""},           {"Jump", "Jump"},       {"Odd", "Odd"}};
    for (const Case& c : cases)
    {
        stategraph::event e{1.0f, c.text};
        stategraph::RenameEvent(e, renames, 9);
        EXPECT_STREQ(e.Text, c.renamed) << c.text;
    }
    // With a null table and a count of zero there is nothing to look up, and the text stays.
    stategraph::event withoutTable{1.0f, "Step"};
    stategraph::RenameEvent(withoutTable, nullptr, 0);
    EXPECT_STREQ(withoutTable.Text, "Step");
    // The reverse lookup searches the new names: "Footstep" is the new name of the first pair and
    // gives "Step", although it is also the old name of the second. A name that no pair produces
    // comes back unchanged.
    EXPECT_STREQ(stategraph::OriginalEventName("Footstep", renames, 9), "Step");
    EXPECT_STREQ(stategraph::OriginalEventName("Other", renames, 9), "Other");
}

TEST(EventRenamerTest, ALoadedRenamerPassesItsInputsEventsThroughItsPairs)
{
    StateGraphTokenBuilder builder;
    LoadedFilterNode loaded(builder, AddEventRenamerToken(builder, {"Step", "Footstep", "Footstep", "Stomp"}));
    stategraph::node* renamer = loaded.Node();
    ASSERT_NE(renamer, nullptr);
    EXPECT_STREQ(renamer->GetTypeName(), "event_renamer");

    stategraph::event events[4];
    // Starts at -1 so that the zero below must have been written by the node. A renamer without an
    // input succeeds with no events rather than failing.
    std::int32_t count = -1;
    ASSERT_TRUE(renamer->SampleEventOutput(0, 1.0f, 0.5f, events, 4, &count));
    EXPECT_EQ(count, 0);

    ScriptedNode source = MakeScripted();
    source->events = {{0.25f, "Step"}, {0.5f, "Jump"}, {0.75f, "Footstep"}};
    ASSERT_TRUE(renamer->SetInput(0, source.get(), 0));
    ASSERT_TRUE(renamer->SampleEventOutput(0, 1.0f, 0.5f, events, 4, &count));
    EXPECT_EQ(EventTexts(events, count), (std::vector<std::string>{"Footstep", "Jump", "Stomp"}));
    EXPECT_FLOAT_EQ(events[2].Time, 0.75f);
    ASSERT_TRUE(renamer->GetAllEvents(0, events, 4, &count));
    EXPECT_EQ(EventTexts(events, count), (std::vector<std::string>{"Footstep", "Jump", "Stomp"}));
    // Three events do not fit into room for two, and the query fails instead of cutting the list
    // short.
    EXPECT_FALSE(renamer->GetAllEvents(0, events, 2, &count));

    stategraph::event next{};
    // The event at 0.25 is "Step" in the source, so its text has to go through the pairs here as
    // well.
    ASSERT_TRUE(renamer->GetNextEvent(0, 1.0f, &next));
    EXPECT_STREQ(next.Text, "Footstep");

    source->hasEventTimes = true;
    float previous = 0.0f;
    float after = 0.0f;
    // The caller asks by the new name, which the source does not know. The renamer must translate
    // "Footstep" back to "Step" before it passes the question on.
    ASSERT_TRUE(renamer->FindEventTimes(0, 1.0f, "Footstep", &previous, &after));
    EXPECT_STREQ(source->askedName, "Step");
}

TEST(EventRenamerTest, MissingArgumentsAreLoggedNamingTheOperation)
{
    FreshKindNode fresh = MakeFreshKind("event_renamer");
    stategraph::node* renamer = fresh->AsNode();
    ASSERT_EQ(renamer->GetNumInputs(), 1);
    EXPECT_STREQ(renamer->GetOutputName(0), "Events");
    EXPECT_EQ(renamer->GetOutputType(0), stategraph::EventEdge);
    // Captured after the node is made and its edges are checked, so the comparison below covers
    // the three failing calls, in call order.
    CapturedRuntimeLog log;
    stategraph::event events[1];
    std::int32_t count = 0;
    EXPECT_FALSE(renamer->SampleEventOutput(0, 0.0f, 0.0f, nullptr, 1, &count));
    EXPECT_FALSE(renamer->GetAllEvents(0, events, 1, nullptr));
    EXPECT_FALSE(renamer->GetNextEvent(0, 0.0f, nullptr));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "EventBuffer is NULL in stategraph::event_renamer::SampleEventOutput\n",
                                  "NumEvents is NULL in stategraph::event_renamer::GetAllEvents\n",
                                  "Event is NULL in stategraph::event_renamer::GetNextEvent\n"}));
}

TEST(EventMixerTest, InterleavedInputsComeOutOrderedByTime)
{
    FreshKindNode fresh = MakeFreshKind("event_mixer");
    stategraph::node* mixer = fresh->AsNode();
    ASSERT_EQ(mixer->GetNumInputs(), 2);
    EXPECT_STREQ(mixer->GetOutputName(0), "Combined");
    ScriptedNode first = MakeScripted();
    ScriptedNode second = MakeScripted();
    // The times alternate between the inputs, 0.1, 0.3, 0.5, 0.7, 0.9, so neither appending one
    // list to the other nor sorting by input would give A to E. The five events fill the buffer
    // exactly.
    first->events = {{0.1f, "A"}, {0.5f, "C"}, {0.9f, "E"}};
    second->events = {{0.3f, "B"}, {0.7f, "D"}};
    mixer->SetInput(0, first.get(), 0);
    mixer->SetInput(1, second.get(), 0);

    stategraph::event events[5];
    std::int32_t count = 0;
    ASSERT_TRUE(mixer->SampleEventOutput(0, 1.0f, 1.0f, events, 5, &count));
    EXPECT_EQ(EventTexts(events, count), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    ASSERT_TRUE(mixer->GetAllEvents(0, events, 5, &count));
    EXPECT_EQ(EventTexts(events, count), (std::vector<std::string>{"A", "B", "C", "D", "E"}));

    // The second input no longer fits the room the first left.
    EXPECT_FALSE(mixer->SampleEventOutput(0, 1.0f, 1.0f, events, 4, &count));
    // A failed query sets the count to -1 instead of leaving the 5 of the last success, so a
    // caller cannot take the buffer for a valid list.
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(mixer->GetAllEvents(0, events, 4, &count));
    EXPECT_EQ(count, -1);
}

TEST(EventMixerTest, NextEventAndEventTimesCombineTheInputs)
{
    FreshKindNode fresh = MakeFreshKind("event_mixer");
    stategraph::node* mixer = fresh->AsNode();
    stategraph::event next{};
    // With no inputs connected there is no next event, and the query answers false.
    EXPECT_FALSE(mixer->GetNextEvent(0, 0.0f, &next));

    ScriptedNode first = MakeScripted();
    ScriptedNode second = MakeScripted();
    mixer->SetInput(0, first.get(), 0);
    mixer->SetInput(1, second.get(), 0);
    first->events = {{0.6f, "Late"}};
    second->events = {{0.4f, "Early"}};
    ASSERT_TRUE(mixer->GetNextEvent(0, 0.0f, &next));
    EXPECT_STREQ(next.Text, "Early");
    // Both inputs now offer an event at 0.6, and the tie goes to the first input.
    second->events = {{0.6f, "Tie"}};
    ASSERT_TRUE(mixer->GetNextEvent(0, 0.0f, &next));
    EXPECT_STREQ(next.Text, "Late");

    float previous = 0.0f;
    float after = 0.0f;
    EXPECT_FALSE(mixer->FindEventTimes(0, 1.0f, "Step", &previous, &after));
    first->hasEventTimes = second->hasEventTimes = true;
    first->eventTimes[0] = 0.2f;
    first->eventTimes[1] = 1.8f;
    second->eventTimes[0] = 0.5f;
    second->eventTimes[1] = 1.5f;
    // The combined answer is the pair closest around the asked time 1.0: the later of the previous
    // times 0.2 and 0.5, and the earlier of the next times 1.8 and 1.5.
    ASSERT_TRUE(mixer->FindEventTimes(0, 1.0f, "Step", &previous, &after));
    EXPECT_FLOAT_EQ(previous, 0.5f);
    EXPECT_FLOAT_EQ(after, 1.5f);
    // An input that has no times for the event drops out, and the other input's pair is taken as
    // it is, without narrowing.
    second->hasEventTimes = false;
    ASSERT_TRUE(mixer->FindEventTimes(0, 1.0f, "Step", &previous, &after));
    EXPECT_FLOAT_EQ(previous, 0.2f);
    EXPECT_FLOAT_EQ(after, 1.8f);
}

TEST(EventMixerTest, MissingArgumentsAreLoggedNamingTheOperation)
{
    FreshKindNode fresh = MakeFreshKind("event_mixer");
    CapturedRuntimeLog log;
    std::int32_t count = 0;
    // The same kind of message as the renamer's, but with the mixer's own name in it, so the log
    // tells which node kind was called wrongly.
    EXPECT_FALSE(fresh->AsNode()->SampleEventOutput(0, 0.0f, 0.0f, nullptr, 1, &count));
    EXPECT_FALSE(fresh->AsNode()->GetNextEvent(0, 0.0f, nullptr));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"EventBuffer is NULL in stategraph::event_mixer::SampleEventOutput\n",
                                                        "Event is NULL in stategraph::event_mixer::GetNextEvent\n"}));
}
} // namespace

namespace
{
// Each node is the other's input, so a query passed on blindly would go round until the stack ran
// out. Four different queries are tried, two from either end, because each has its own way through
// the inputs.
TEST(EventNodeCycleTest, AMixerAndARenamerThatFeedEachOtherFailInsteadOfRecursing)
{
    FreshKindNode mixer = MakeFreshKind("event_mixer");
    FreshKindNode renamer = MakeFreshKind("event_renamer");
    mixer->AsNode()->SetInput(0, renamer->AsNode(), 0);
    renamer->AsNode()->SetInput(0, mixer->AsNode(), 0);
    stategraph::event events[4];
    std::int32_t count = 0;
    EXPECT_FALSE(mixer->AsNode()->SampleEventOutput(0, 1.0f, 0.1f, events, 4, &count));
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(renamer->AsNode()->GetAllEvents(0, events, 4, &count));
    stategraph::event next{};
    EXPECT_FALSE(mixer->AsNode()->GetNextEvent(0, 1.0f, &next));
    float previous = 0.0f;
    float after = 0.0f;
    EXPECT_FALSE(renamer->AsNode()->FindEventTimes(0, 1.0f, "Step", &previous, &after));
}
} // namespace
