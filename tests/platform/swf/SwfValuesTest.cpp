/*
 * Checks how values inside a movie are addressed, set, read back and logged. A test makes a player
 * from a declaration, builds paths from the root by name or array index, and sets or gets values
 * through them; SwfStandIn then shows the variables and the records of writes, calls and events.
 * An empty declaration gives a permissive movie that makes what is addressed, while a strict one
 * refuses names it did not declare. The logs are shared by the whole process, so tests clear them
 * after their setup and the fixture restores them on both sides.
 */
#include "platform/swf/SwfValues.h"

#include "platform/swf/Swf.h"
#include "platform/swf/SwfDeclarationReader.h"
#include "platform/swf/SwfStandIn.h"
#include "tests/platform/swf/SwfMallocAllocator.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <gmock/gmock.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
constexpr const char* STRICT = R"(swfdecl 1
mode strict
var points s32 0
array values s32 2
object box.inner
)";
} // namespace

class SwfValuesTest : public ::testing::Test
{
protected:
    SwfValuesTest()
    {
        SwfStandIn::Restore();
        const SwfAllocator record = SwfMallocAllocator();
        EXPECT_EQ(SwfInit(&record), SWF_OK);
    }

    // Destroys the players here, before the shutdown that would otherwise be refused, so a test
    // that leaves early through an ASSERT still cleans up.
    ~SwfValuesTest() override
    {
        for (SwfPlayer* player : m_players)
            SwfPlayerDestroy(player);
        EXPECT_EQ(SwfShutdown(), SWF_OK);
        SwfStandIn::Restore();
    }

    // Runs the first frame but does not call Play, as setting and getting values does not need a
    // ticking player. The player is remembered for the destructor, so tests must not destroy it
    // themselves.
    SwfPlayer* Create(const char* declaration)
    {
        const std::vector<std::uint8_t> bytes = SwfMovieWriter::Write({}, declaration);
        std::int32_t error = -1;
        SwfPlayer* player =
            SwfPlayerCreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0, &error, nullptr, 0);
        EXPECT_EQ(error, SWF_OK);
        EXPECT_EQ(SwfPlayerInitializeAndTickRS(player), SWF_OK);
        m_players.push_back(player);
        return player;
    }

    std::vector<SwfPlayer*> m_players;
};

TEST_F(SwfValuesTest, APermissiveMovieMakesObjectsArraysAndValuesAsTheGameAddressesThem)
{
    SwfPlayer* player = Create("");
    SwfValuePath* root = SwfPlayerRootPath(player);
    SwfValuePath box, inner, list, element, ghost, wrong;
    EXPECT_EQ(SwfValuePathMakeNameRef(&box, root, "box"), SWF_OK);
    EXPECT_EQ(SwfValuePathMakeNameRef(&inner, &box, "inner"), SWF_OK);
    // The set makes what the path only addressed: box, inner and then n come into being together.
    // A path that is never set, such as ghost below, leaves no variable behind.
    EXPECT_EQ(SwfValueSetS32RS(&inner, nullptr, "n", 1), SWF_OK);
    EXPECT_EQ(SwfValuePathMakeNameRef(&list, root, "list"), SWF_OK);
    EXPECT_EQ(SwfValuePathMakeArrayRef(&element, &list, 0), SWF_OK);
    // Setting index 2 of an empty list also makes the elements 0 and 1, which read "0" in the
    // snapshot.
    EXPECT_EQ(SwfValuePathSetArrayIndex(&element, 2), SWF_OK);
    EXPECT_EQ(SwfValueSetBooleanRS(&element, nullptr, nullptr, 1), SWF_OK);
    // Moving the path past the bound succeeds; it is the set that checks the index. The last index
    // that can be set is therefore below MAXIMUM_ARRAY_LENGTH.
    EXPECT_EQ(SwfValuePathSetArrayIndex(&element, SwfDeclarationReader::MAXIMUM_ARRAY_LENGTH), SWF_OK);
    EXPECT_EQ(SwfValueSetS32RS(&element, nullptr, nullptr, 1), SWF_ERROR_INDEX) << "arrays grow within a bound";

    EXPECT_EQ(SwfValuePathMakeNameRef(&ghost, root, "ghost"), SWF_OK);
    std::int32_t value = 0;
    EXPECT_EQ(SwfValueGetS32RS(&ghost, nullptr, nullptr, &value), SWF_ERROR_UNKNOWN_NAME) << "addressed, never set";
    // A failed make stores its error in the path, so the following set returns that error instead
    // of writing somewhere.
    EXPECT_EQ(SwfValuePathMakeArrayRef(&wrong, &box, 0), SWF_ERROR_TYPE) << "an object is no array";
    EXPECT_EQ(SwfValueSetS32RS(&wrong, nullptr, nullptr, 1), SWF_ERROR_TYPE) << "the path keeps its error";
    EXPECT_EQ(SwfValuePathMakeNameRef(&wrong, &element, "x"), SWF_ERROR_TYPE) << "an element is no object";

    EXPECT_THAT(SwfStandIn::GetVariables(player),
                ElementsAre(Pair("box.inner.n", "1"), Pair("list[0]", "0"), Pair("list[1]", "0"), Pair("list[2]", "true")));
    // One variable reads as the snapshot shows it, also where a value named like an element (a permissive
    // movie makes one for a name with brackets) shadows it; objects, whole arrays and paths beside them
    // read nothing.
    EXPECT_EQ(SwfValueSetS32RS(root, nullptr, "list[1]", 5), SWF_OK);
    EXPECT_EQ(SwfStandIn::GetVariable(player, "list[1]"), "5");
    for (const auto& [path, text] : SwfStandIn::GetVariables(player))
        EXPECT_EQ(SwfStandIn::GetVariable(player, path), text) << path;
    // The odd spellings matter: "list[01]" is not another way to write index 1, and the unclosed
    // or empty brackets are not read as an element. "list[3]" is one past the end.
    for (const char* path : {"box", "box.inner", "list", "list[3]", "list[01]", "list[]", "list[1", "ghost", "box.inner.n.x", "nothing.n"})
        EXPECT_EQ(SwfStandIn::GetVariable(player, path), std::nullopt) << path;
}

TEST_F(SwfValuesTest, AStrictMovieKeepsToItsDeclaration)
{
    SwfPlayer* player = Create(STRICT);
    SwfValuePath* root = SwfPlayerRootPath(player);
    SwfValuePath box, missing, below, points, element;
    EXPECT_EQ(SwfValuePathMakeNameRef(&box, root, "box"), SWF_OK);
    EXPECT_EQ(SwfValuePathMakeNameRef(&missing, &box, "outer"), SWF_ERROR_UNKNOWN_NAME);
    // The error travels down: a path built below a failed one takes over its unknown name, so a
    // chain of makes can be checked once at its end.
    EXPECT_EQ(SwfValuePathMakeNameRef(&below, &missing, "text"), SWF_ERROR_UNKNOWN_NAME);
    EXPECT_EQ(SwfValuePathMakeNameRef(&points, root, "points"), SWF_OK);
    // Even a strict movie fixes just the names, not the types: the declared s32 becomes a u32 and
    // is read back as one below.
    EXPECT_EQ(SwfValueSetU32RS(&points, nullptr, nullptr, 9), SWF_OK) << "a set replaces the type";
    EXPECT_EQ(SwfValuePathMakeArrayRef(&element, &points, 0), SWF_ERROR_TYPE);
    EXPECT_EQ(SwfValuePathSetArrayIndex(&points, 1), SWF_ERROR_INVALID_ARGUMENT) << "not an element path";
    EXPECT_EQ(SwfValueSetS32RS(root, nullptr, nullptr, 1), SWF_ERROR_INVALID_ARGUMENT) << "the root is no value";

    const SwfFastName name = SwfPlayerCreateFastNameUTF8(player, "points", 6);
    // The length 6 cuts "points!" to "points", and asking for a known name again returns the same
    // index.
    EXPECT_EQ(SwfPlayerCreateFastNameUTF8(player, "points!", 6).index, name.index) << "the same name, once";
    std::uint32_t value = 0;
    EXPECT_EQ(SwfValueGetU32RS(root, &name, nullptr, &value), SWF_OK);
    EXPECT_EQ(value, 9u);
}

TEST_F(SwfValuesTest, TextsConvertBetweenUtf8AndUtf16WhateverTheyHold)
{
    SwfPlayer* player = Create("");
    SwfValuePath* root = SwfPlayerRootPath(player);
    // C3 announces a second byte, but "(" is none: it becomes one U+FFFD and "(" is kept. F0 9F 98
    // 80 is the valid U+1F600. ED A0 80 would encode a surrogate, which UTF-8 does not allow, so
    // its three bytes become three replacements.
    const char damaged[] = "a\xC3(\xF0\x9F\x98\x80\xED\xA0\x80";
    ASSERT_EQ(SwfValueSetStringUTF8RS(root, nullptr, "narrow", damaged, sizeof(damaged) - 1), SWF_OK);
    // Both surrogates stand alone, a low one in front and a high one at the end. Each turns into
    // EF BF BD, the UTF-8 form of U+FFFD, and the "z" between them survives.
    const char16_t lone[] = u"\xDC00z\xD83D";
    ASSERT_EQ(SwfValueSetStringUTF16RS(root, nullptr, "wide", lone, 3), SWF_OK);

    char16_t wide[32];
    std::uint32_t length = 0;
    ASSERT_EQ(SwfValueGetStringUTF16RS(root, nullptr, "narrow", 32, &length, wide), SWF_OK);
    // The length counts UTF-16 units, and U+1F600 takes two of them, so the eight units here stand
    // for seven characters.
    EXPECT_EQ(std::u16string(wide, length), u"a\xFFFD(\U0001F600\xFFFD\xFFFD\xFFFD");
    char narrow[32];
    ASSERT_EQ(SwfValueGetStringUTF8RS(root, nullptr, "wide", 32, &length, narrow), SWF_OK);
    EXPECT_EQ(std::string(narrow, length), "\xEF\xBF\xBDz\xEF\xBF\xBD");
}

TEST_F(SwfValuesTest, SuccessfulSetsAreRecordedWithTheirPathKindAndValueWhileRecordingIsOn)
{
    SwfPlayer* player = Create(STRICT);
    SwfValuePath* root = SwfPlayerRootPath(player);
    SwfValuePath box, inner, values, element;
    SwfValuePathMakeNameRef(&box, root, "box");
    SwfValuePathMakeNameRef(&inner, &box, "inner");
    SwfValuePathMakeNameRef(&values, root, "values");
    SwfValuePathMakeArrayRef(&element, &values, 1);
    const SwfFastName points = SwfPlayerCreateFastNameUTF8(player, "points", 6);
    // Cleared after the paths are made, so that the list below starts with the first set.
    SwfStandIn::ClearLogs();
    EXPECT_EQ(SwfValueSetS32RS(root, &points, nullptr, -2), SWF_OK);
    EXPECT_EQ(SwfValueSetU32RS(root, nullptr, "points", 3), SWF_OK);
    EXPECT_EQ(SwfValueSetF32RS(&element, nullptr, nullptr, 0.5f), SWF_OK);
    // This set and the next fail, the first for an undeclared name and the second because a whole
    // array is no value. Neither may appear among the writes.
    EXPECT_EQ(SwfValueSetStringUTF16RS(&inner, nullptr, "visible", u"ja", 2), SWF_ERROR_UNKNOWN_NAME);
    EXPECT_EQ(SwfValueSetBooleanRS(&values, nullptr, nullptr, 1), SWF_ERROR_TYPE);
    // The same path object now points to another element, and the record has to show the index at
    // the time of the set: values[1] before, values[0] after.
    EXPECT_EQ(SwfValuePathSetArrayIndex(&element, 0), SWF_OK);
    EXPECT_EQ(SwfValueSetStringUTF8RS(&element, nullptr, nullptr, "a", 1), SWF_OK);
    SwfStandIn::SetValueRecording(false);
    // The set still takes effect while recording is off; it is just missing from the four expected
    // records.
    EXPECT_EQ(SwfValueSetS32RS(root, nullptr, "points", 4), SWF_OK);
    SwfStandIn::SetValueRecording(true);

    const std::uint32_t number = SwfStandIn::GetPlayerNumber(player);
    EXPECT_THAT(SwfStandIn::GetValueWrites(),
                ElementsAre(SwfValueWriteRecord{number, "points", "s32", "-2"}, SwfValueWriteRecord{number, "points", "u32", "3"},
                            SwfValueWriteRecord{number, "values[1]", "f32", "0.5"},
                            SwfValueWriteRecord{number, "values[0]", "utf8", "\"a\""}));
}

TEST_F(SwfValuesTest, SetsBelowNestedObjectsAreRecordedByTheirWholePath)
{
    // The dotted name alone declares the objects on the way, answerButtons and correctIcon2.
    // Without strict mode the undeclared "label" can be set as well.
    SwfPlayer* player = Create("swfdecl 1\nvar answerButtons.correctIcon2.visible bool false\n");
    SwfValuePath buttons, icon;
    SwfValuePathMakeNameRef(&buttons, SwfPlayerRootPath(player), "answerButtons");
    SwfValuePathMakeNameRef(&icon, &buttons, "correctIcon2");
    SwfStandIn::ClearLogs();
    EXPECT_EQ(SwfValueSetBooleanRS(&icon, nullptr, "visible", 1), SWF_OK);
    EXPECT_EQ(SwfValueSetStringUTF16RS(&buttons, nullptr, "label", u"ja", 2), SWF_OK);
    const std::uint32_t number = SwfStandIn::GetPlayerNumber(player);
    EXPECT_THAT(SwfStandIn::GetValueWrites(),
                ElementsAre(SwfValueWriteRecord{number, "answerButtons.correctIcon2.visible", "bool", "true"},
                            SwfValueWriteRecord{number, "answerButtons.label", "utf16", "\"ja\""}));
}

TEST_F(SwfValuesTest, WithRecordingOffOnlyScriptCallsWithoutTheirVariablesAndEventsAreKeptUntilRestore)
{
    SwfPlayer* player = Create(STRICT);
    SwfValuePath* root = SwfPlayerRootPath(player);
    const SwfFastName points = SwfPlayerCreateFastNameUTF8(player, "points", 6);
    const SwfFastName reset = SwfPlayerCreateFastNameUTF8(player, "reset", 5);
    const SwfEvent move{SwfEventType::MouseMove, 10, 20, 0};
    // One round of a set, a call and an event, run under both recording modes so that any
    // difference comes from the mode. It clears the logs first. STRICT declares no "reset", so the
    // call is refused but still recorded.
    const auto play = [&] {
        SwfStandIn::ClearLogs();
        EXPECT_EQ(SwfValueSetS32RS(root, &points, nullptr, 7), SWF_OK);
        EXPECT_EQ(SwfPlayerCallFunctionRS(player, nullptr, reset, 0, nullptr), SWF_ERROR_UNKNOWN_NAME);
        EXPECT_EQ(SwfPlayerDispatchEventRS(player, &move, nullptr), SWF_OK);
    };

    SwfStandIn::SetRecording(false);
    play();
    EXPECT_TRUE(SwfStandIn::GetValueWrites().empty());
    EXPECT_TRUE(SwfStandIn::GetCallLog().GetCalls().empty());
    ASSERT_EQ(SwfStandIn::GetScriptCalls().size(), 1u);
    EXPECT_EQ(SwfStandIn::GetScriptCalls()[0].name, "reset");
    EXPECT_TRUE(SwfStandIn::GetScriptCalls()[0].variables.empty());
    EXPECT_EQ(SwfStandIn::GetEvents().size(), 1u);

    // Restored, the logs record again; the calls keep their movie's variables once a reader asks for them.
    SwfStandIn::Restore();
    // Has to follow Restore, which would otherwise undo it. The set in play comes before the call,
    // so the variables kept with the call already hold 7.
    SwfStandIn::SetCallVariableRecording(true);
    play();
    EXPECT_EQ(SwfStandIn::GetValueWrites().size(), 1u);
    EXPECT_FALSE(SwfStandIn::GetCallLog().GetCalls().empty());
    ASSERT_EQ(SwfStandIn::GetScriptCalls().size(), 1u);
    EXPECT_EQ(SwfStandIn::GetScriptCalls()[0].variables.at("points"), "7");
}

TEST_F(SwfValuesTest, WithRecordingOffTheScriptCallsAndEventsKeptStopGrowingAtTheLogCapacity)
{
    // As the program runs: every call and event reaches a reader that keeps up (the movie behaviours),
    // while the logs keep only the latest, however long the run plays.
    SwfPlayer* player = Create("swfdecl 1\n");
    const char* const names[] = {"Init", "UpdateHudElement", "fadeOut"};
    SwfFastName fastNames[3];
    for (std::size_t index = 0; index < 3; ++index)
        fastNames[index] = SwfPlayerCreateFastNameUTF8(player, names[index], static_cast<std::uint32_t>(std::strlen(names[index])));
    const SwfEvent move{SwfEventType::MouseMove, 10, 20, 0};
    SwfStandIn::SetRecording(false);

    // Enough calls to push out more than a full log. With a capacity of 4 there would be 9 calls,
    // of which numbers 5 to 8 are kept; the front name is then 5 % 3 = 2, as the checks below
    // compute it.
    constexpr std::size_t calls = 2 * SwfStandIn::LOG_CAPACITY + 1;
    std::uint64_t callsSeen = 0;
    std::uint64_t eventsSeen = 0;
    std::size_t callsRead = 0;
    std::size_t eventsRead = 0;
    std::size_t refused = 0;
    for (std::size_t call = 0; call < calls; ++call)
    {
        refused += SwfPlayerCallFunctionRS(player, nullptr, fastNames[call % 3], 0, nullptr) != SWF_OK;
        refused += SwfPlayerDispatchEventRS(player, &move, nullptr) != SWF_OK;
        // Reading after every call keeps the reader one entry behind at most, so nothing is
        // dropped before it is seen. The position moves on with each read; the total would exceed
        // the number of calls if entries came back twice.
        callsRead += SwfStandIn::GetScriptCallsSince(callsSeen).size();
        eventsRead += SwfStandIn::GetEventsSince(eventsSeen).size();
    }
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(callsRead, calls);
    EXPECT_EQ(eventsRead, calls);

    const std::vector<SwfScriptCallRecord> kept = SwfStandIn::GetScriptCalls();
    ASSERT_EQ(kept.size(), SwfStandIn::LOG_CAPACITY);
    // Neighbouring calls have different names, so a log that is shifted by one entry fails these
    // checks even though its size is right.
    EXPECT_EQ(kept.front().name, names[(calls - SwfStandIn::LOG_CAPACITY) % 3]);
    EXPECT_EQ(kept[1].name, names[(calls - SwfStandIn::LOG_CAPACITY + 1) % 3]);
    EXPECT_EQ(kept.back().name, names[(calls - 1) % 3]);
    EXPECT_EQ(SwfStandIn::GetEvents().size(), SwfStandIn::LOG_CAPACITY);
}
