/*
 * Exercises both directions between the program and a movie: script calls into it, and external
 * calls out of it to the delegate registered for that movie. Receiver stands at the far end of a
 * delegate and records what arrives, while the fixture owns the movies and hands out references to
 * their slots. Because unloading nulls the pointer it is given, a test that holds such a reference
 * sees the change, and the destructor can go over the same slots again. The last test changes
 * registrations and movies from inside a running tick.
 */
#include "tests/ui/flash/FlashFixture.h"
#include "tests/ui/flash/FlashTestMovies.h"
#include "ui/flash/FlashManager.h"

#include <gmock/gmock.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A delegate's target: keeps the messages and runs an optional action on each.
class Receiver
{
public:
    void OnMessage(const String& message)
    {
        // Stored before the action runs, so the message is on record whatever the action does to
        // the registrations or movies.
        messages.emplace_back(message.GetCString());
        // Calling an empty std::function throws, so receivers without an action skip it.
        if (action)
            action();
    }

    // The delegate points at this object, so a receiver must stay alive and in place as long as
    // its movie can still make calls.
    FlashFile::Callback Callback() { return FlashFile::Callback(this, &Receiver::OnMessage); }

    std::vector<std::string> messages;
    std::function<void()> action;
};
} // namespace

class FlashCallbackTest : public FlashFixture
{
protected:
    ~FlashCallbackTest() override
    {
        // A hook may capture a test's locals by reference, and those are gone by now. It is
        // removed before the movies are unloaded and before the base destructor shuts the player
        // down.
        SwfStandIn::SetTickHook(nullptr);
        for (FlashFile*& movie : m_movies)
            FlashFile::Unload(movie);
    }

    // Returns the slot itself, not a copy of the pointer, so unloading through the reference also
    // nulls the entry the destructor visits. The draw order is the index: the first movie gets 0,
    // the second 1. The limit check only reports a failure; growing past the reserved room would
    // leave earlier references dangling.
    FlashFile*& Add(const char* name, const char* declaration = FlashTestMovies::STRICT)
    {
        EXPECT_LT(m_movies.size(), MOST_MOVIES);
        return m_movies.emplace_back(Shown(name, static_cast<std::int32_t>(m_movies.size()), declaration));
    }

    static std::size_t Registrations() { return GetFlashManager().registrations.size(); }

    // Room for every movie a test makes, so that references into it stay valid.
    static constexpr std::size_t MOST_MOVIES = 128;
    // Reserved while the member is initialised, so the capacity is there before the first Add.
    std::vector<FlashFile*> m_movies = [] {
        std::vector<FlashFile*> movies;
        movies.reserve(MOST_MOVIES);
        return movies;
    }();
};

TEST_F(FlashCallbackTest, CallsAreRecordedWithTheVariablesSetBeforeAndAStrictMovieRefusesUndeclaredOnes)
{
    FlashFile* strict = Add("[CP]/Gui/strict.swf");
    FlashFile* permissive = Add("[CP]/Gui/permissive.swf", FlashTestMovies::PERMISSIVE);
    ASSERT_TRUE(FlashFile::SetInt(strict, "points", 5));
    ASSERT_TRUE(FlashFile::SetIntElement(strict, "values", 3, 7));
    ClearLogs();
    SwfStandIn::SetCallVariableRecording(true);

    EXPECT_TRUE(FlashFile::CallFunction(strict, "UpdateHudElement"));
    EXPECT_TRUE(FlashFile::CallMethod(strict, "disableInput"));
    EXPECT_FALSE(FlashFile::CallFunction(strict, "Missing"));
    EXPECT_FALSE(FlashFile::CallFunction(strict, "enableInput")) << "a method is no root function";
    EXPECT_TRUE(FlashFile::CallFunction(permissive, "Missing"));

    const std::vector<SwfScriptCallRecord> calls = SwfStandIn::GetScriptCalls();
    // Refused calls are recorded too: two on the strict movie that succeed, two that it refuses,
    // and one on the permissive movie.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "UpdateHudElement");
    EXPECT_FALSE(calls[0].method);
    EXPECT_EQ(calls[0].variables.at("points"), "5");
    EXPECT_EQ(calls[0].variables.at("values[3]"), "7");
    EXPECT_EQ(calls[1].name, "disableInput");
    EXPECT_TRUE(calls[1].method);
    EXPECT_EQ(calls[2].result, SWF_ERROR_UNKNOWN_NAME);
    EXPECT_EQ(calls[4].result, SWF_OK);
    EXPECT_EQ(calls[4].player, Number(permissive));

    // Unless asked for, a call keeps no copy of the variables.
    SwfStandIn::SetCallVariableRecording(false);
    ClearLogs();
    EXPECT_TRUE(FlashFile::CallFunction(strict, "UpdateHudElement"));
    ASSERT_EQ(SwfStandIn::GetScriptCalls().size(), 1u);
    EXPECT_TRUE(SwfStandIn::GetScriptCalls()[0].variables.empty());
}

TEST_F(FlashCallbackTest, AnExternalCallReachesOnlyTheDelegateOfTheCallingMovie)
{
    FlashFile* a = Add("[CP]/Gui/a.swf");
    FlashFile* b = Add("[CP]/Gui/b.swf");
    FlashFile* unregistered = Add("[CP]/Gui/c.swf");
    Receiver first;
    Receiver second;
    FlashFile::RegisterCallback(a, first.Callback());
    FlashFile::RegisterCallback(b, second.Callback());

    // Hover and Init send their messages through the movie's own script, Init two of them, while
    // FireExternalCall raises one directly. Both routes end at the delegate of the calling movie.
    EXPECT_TRUE(FlashFile::CallFunction(a, "Hover"));
    EXPECT_TRUE(FlashFile::CallFunction(b, "Init"));
    EXPECT_TRUE(SwfStandIn::FireExternalCall(b->GetPlayer(), "TriggerNextGame"));
    EXPECT_TRUE(SwfStandIn::FireExternalCall(unregistered->GetPlayer(), "playOnOverSfx"))
        << "a movie without a delegate is still answered as handled";
    EXPECT_THAT(first.messages, ElementsAre("playOnOverSfx"));
    EXPECT_THAT(second.messages, ElementsAre("RegisterHotspot:100;200", "playOnClickSfx", "TriggerNextGame"));
}

TEST_F(FlashCallbackTest, OneDelegatePerMovieThatRegisteringReplacesAndUnloadingRemoves)
{
    FlashFile*& movie = Add("[CP]/Gui/a.swf");
    Receiver first;
    Receiver second;
    FlashFile::RegisterCallback(movie, first.Callback());
    // The second registration takes the place of the first, so the count stays 1 and "one" reaches
    // only the second receiver. After unregistering, "two" reaches nobody.
    FlashFile::RegisterCallback(movie, second.Callback());
    EXPECT_EQ(Registrations(), 1u);
    SwfStandIn::FireExternalCall(movie->GetPlayer(), "one");
    FlashFile::UnregisterCallback(movie);
    SwfStandIn::FireExternalCall(movie->GetPlayer(), "two");
    EXPECT_THAT(first.messages, IsEmpty());
    EXPECT_THAT(second.messages, ElementsAre("one"));

    FlashFile::RegisterCallback(movie, first.Callback());
    // Unloading drops the registration without a separate UnregisterCallback.
    FlashFile::Unload(movie);
    EXPECT_EQ(Registrations(), 0u);
}

TEST_F(FlashCallbackTest, DelegatesMayChangeTheRegistrationsAndUnloadMoviesWhileCallsAreHandedOut)
{
    FlashFile*& a = Add("[CP]/Gui/a.swf");
    FlashFile*& b = Add("[CP]/Gui/b.swf");
    FlashFile*& c = Add("[CP]/Gui/c.swf");
    Receiver first;
    Receiver replacement;
    Receiver third;
    // A's delegate replaces itself, unloads B and registers many more to move the list in memory;
    // C's delegate unloads C itself while the tick runs.
    first.action = [&] {
        // All of this happens while the first movie's own call is still being delivered, so the
        // delivery must not depend on the list entry it started from.
        FlashFile::RegisterCallback(a, replacement.Callback());
        FlashFile::Unload(b);
        for (int extra = 0; extra < 70; ++extra)
            FlashFile::RegisterCallback(Add("[CP]/Gui/extra.swf"), third.Callback());
    };
    third.action = [&] { FlashFile::Unload(c); };
    FlashFile::RegisterCallback(a, first.Callback());
    FlashFile::RegisterCallback(b, third.Callback());
    FlashFile::RegisterCallback(c, third.Callback());
    // Players are remembered up front because the slot of the third movie turns null during the
    // tick, and the hook still has to recognise its player.
    SwfPlayer* playerA = a->GetPlayer();
    SwfPlayer* playerC = c->GetPlayer();
    SwfStandIn::SetTickHook([&](SwfPlayer* ticking) {
        if (ticking == playerA)
            SwfStandIn::FireExternalCall(playerA, "first");
        // The null check keeps the hook from firing again for a movie whose unload has already
        // been asked for.
        if (ticking == playerC && c != nullptr)
            SwfStandIn::FireExternalCall(playerC, "third");
    });
    // At 30 frames per second a frame lasts about 33 ms, so 40 ms makes one frame due.
    m_clock.AdvanceMilliseconds(40);
    FlashFile::TickAll();
    SwfStandIn::SetTickHook(nullptr);

    EXPECT_THAT(first.messages, ElementsAre("first"));
    EXPECT_THAT(replacement.messages, IsEmpty()) << "the replacement does not get the same message again";
    // This receiver also serves the second movie and the 70 extra ones, so a single message shows
    // that none of them was called.
    EXPECT_THAT(third.messages, ElementsAre("third"));
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_FALSE(FlashFile::IsLoaded("[CP]/Gui/c.swf")) << "unloaded when the tick ended";
    SwfStandIn::FireExternalCall(playerA, "again");
    EXPECT_THAT(replacement.messages, ElementsAre("again"));
    // The replacement on the first movie plus the 70 extras make 71; the entries of the two
    // unloaded movies are gone.
    EXPECT_EQ(Registrations(), 71u);
}
