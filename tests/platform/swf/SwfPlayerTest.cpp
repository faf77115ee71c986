/*
 * Drives the player library through its C interface with movies written in memory. The fixture
 * resets SwfStandIn, starts the library on a counting allocator and moves time by hand with
 * ManualClock, so tick counts do not depend on real time. A test creates a player, runs its first
 * frame, calls Play and then ticks while the player is ready. Players and libraries must be
 * destroyed before the fixture ends, because SwfShutdown answers busy while one lives and the
 * destructor then expects no block to be left with the allocator.
 */
#include "platform/swf/Swf.h"

#include "platform/swf/SwfFrameClock.h"
#include "platform/swf/SwfStandIn.h"
#include "platform/windows/ManualClock.h"
#include "tools/swfmovie/SwfMovieWriter.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// An allocator record that counts what it hands out and takes back.
class CountingAllocator
{
public:
    SwfAllocator Record() { return {this, &Allocate, &Free}; }

    std::size_t Live() const { return m_blocks.size(); }
    std::size_t Total() const { return m_total; }
    // Refuses every request from now on.
    void Exhaust() { m_exhausted = true; }

private:
    // Static, because the record holds plain function pointers; the instance comes back through
    // user. Once exhausted it returns null before it counts or stores anything, so a refused
    // request does not disturb Live.
    static void* Allocate(void* user, std::size_t size, std::size_t* actualSize)
    {
        auto& self = *static_cast<CountingAllocator*>(user);
        if (self.m_exhausted)
            return nullptr;
        void* block = std::malloc(size);
        *actualSize = size;
        self.m_blocks[block] = size;
        ++self.m_total;
        return block;
    }

    // A block that is unknown, or was already freed, erases nothing and fails the running test.
    // Freeing still works after Exhaust, which lets the library clean up after a refused request.
    static void Free(void* user, void* block)
    {
        auto& self = *static_cast<CountingAllocator*>(user);
        EXPECT_EQ(self.m_blocks.erase(block), 1u) << "a block the allocator never handed out";
        std::free(block);
    }

    std::map<void*, std::size_t> m_blocks;
    std::size_t m_total = 0;
    bool m_exhausted = false;
};

// Ten frames at the given rate, always compressed, so that creating a player also takes the
// inflating path. The remaining settings keep their defaults.
std::vector<std::uint8_t> PlayerMovie(float frameRate, const char* declaration = "swfdecl 1\nvar points s32 0\n")
{
    SwfMovieSettings settings;
    settings.frameRate = frameRate;
    settings.frameCount = 10;
    settings.compressed = true;
    return SwfMovieWriter::Write(settings, declaration);
}
} // namespace

class SwfPlayerTest : public ::testing::Test
{
protected:
    // Restore comes before SwfInit so that logs, counts and callbacks of an earlier test do not
    // reach into this one.
    SwfPlayerTest()
    {
        SwfStandIn::Restore();
        const SwfAllocator record = m_allocator.Record();
        EXPECT_EQ(SwfInit(&record), SWF_OK);
    }

    // The order matters: the library shuts down first, then the allocator is asked for leftovers.
    // A player that a test forgot makes the shutdown fail here.
    ~SwfPlayerTest() override
    {
        EXPECT_EQ(SwfShutdown(), SWF_OK);
        EXPECT_EQ(m_allocator.Live(), 0u) << "blocks the library did not give back";
        SwfStandIn::Restore();
    }

    SwfPlayer* Create(const std::vector<std::uint8_t>& bytes)
    {
        // Starts at -1 so that a create call which never writes the error fails the check below.
        std::int32_t error = -1;
        char message[512];
        SwfPlayer* player =
            SwfPlayerCreateFromMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 0, &error, message, sizeof(message));
        EXPECT_EQ(error, SWF_OK) << message;
        return player;
    }

    // Brings a player to the state in which it can tick: the first frame has run and Play was
    // accepted. Play is refused without that first frame, so the two calls cannot be swapped.
    SwfPlayer* Start(float frameRate)
    {
        SwfPlayer* player = Create(PlayerMovie(frameRate));
        EXPECT_EQ(SwfPlayerInitializeAndTickRS(player), SWF_OK);
        EXPECT_EQ(SwfPlayerPlay(player), SWF_OK);
        return player;
    }

    // Advances the clock in 1 ms steps over the time, ticking whenever the player is ready; the ticks.
    int TickFor(SwfPlayer* player, int milliseconds)
    {
        int ticks = 0;
        for (int step = 0; step < milliseconds; ++step)
        {
            // Steps of 1 ms let a frame be taken as soon as it falls due, so no backlog builds up
            // and the limit on catching up plays no part in the count.
            m_clock.AdvanceMilliseconds(1);
            while (SwfPlayerReadyToTick(player))
            {
                SwfPlayerTickRS(player);
                ++ticks;
            }
        }
        return ticks;
    }

    // Both members are built before the constructor body calls SwfInit and destroyed after the
    // destructor body has shut the library down, so the allocator is there for the whole time.
    ManualClock m_clock;
    CountingAllocator m_allocator;
};

TEST_F(SwfPlayerTest, PlayersLiveInTheAllocatorsMemory)
{
    SwfPlayer* first = Create(PlayerMovie(30.0f));
    SwfPlayer* second = Create(PlayerMovie(30.0f, ""));
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 2);
    EXPECT_GT(m_allocator.Live(), 0u);
    // The refused shutdown must leave the players intact, since both are destroyed normally
    // afterwards.
    EXPECT_EQ(SwfShutdown(), SWF_ERROR_BUSY) << "players still live";

    SwfPlayerDestroy(first);
    SwfPlayerDestroy(second);
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 0);
    EXPECT_EQ(m_allocator.Live(), 0u);
    EXPECT_EQ(SwfStandIn::GetCounts().moviesLoaded, 2u);
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls("SwfPlayer"),
                ElementsAre("SwfPlayerCreateFromMemory(player 1)", "SwfPlayerCreateFromMemory(player 2)",
                            "SwfPlayerDestroy(player 1)", "SwfPlayerDestroy(player 2)"));
}

TEST_F(SwfPlayerTest, RefusedMoviesReportTheirErrorAndKeepNothing)
{
    std::vector<std::uint8_t> damaged = PlayerMovie(30.0f);
    damaged[0] = 'X';
    std::int32_t error = 0;
    // Room for 15 characters and the terminator, so "not a movie: unknown signature" ends after
    // "un".
    char message[16];
    EXPECT_EQ(SwfPlayerCreateFromMemory(damaged.data(), static_cast<std::uint32_t>(damaged.size()), 0, &error, message,
                                        sizeof(message)),
              nullptr);
    EXPECT_EQ(error, SWF_ERROR_SIGNATURE);
    EXPECT_STREQ(message, "not a movie: un") << "cut to the buffer";

    const std::vector<std::uint8_t> movie = PlayerMovie(30.0f);
    // From here the movie is a sound one and the allocator alone makes the create call fail. The
    // fixture's destructor then checks that the failed attempt kept no block.
    m_allocator.Exhaust();
    EXPECT_EQ(SwfPlayerCreateFromMemory(movie.data(), static_cast<std::uint32_t>(movie.size()), 0, &error, message,
                                        sizeof(message)),
              nullptr);
    EXPECT_EQ(error, SWF_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(SwfStandIn::GetLivePlayerCount(), 0);
    EXPECT_EQ(SwfStandIn::GetCounts().moviesLoaded, 0u);
}

TEST_F(SwfPlayerTest, PlayersTickAtTheirFrameRateOnThePlatformClock)
{
    struct Case
    {
        float frameRate;
        int milliseconds;
        int ticks;
    };
    // At 30 frames a second the period is 33.33 ms, so nothing is due after 33 ms and one frame is
    // after 34 ms. The 30th frame falls exactly on 1000 ms and must not slip through rounding. At
    // 29.97 for 10 s, 299.7 frames leave 299 whole ones, and a rate of zero never makes a player
    // ready.
    const Case cases[] = {{30.0f, 1000, 30}, {30.0f, 33, 0}, {30.0f, 34, 1}, {29.97f, 10000, 299}, {0.0f, 1000, 0}};
    for (const Case& row : cases)
    {
        SwfPlayer* player = Start(row.frameRate);
        EXPECT_EQ(TickFor(player, row.milliseconds), row.ticks) << row.frameRate << " for " << row.milliseconds << " ms";
        SwfPlayerDestroy(player);
    }
}

TEST_F(SwfPlayerTest, APlayerTicksOnlyAfterItsFirstFrameAndPlay)
{
    SwfPlayer* player = Create(PlayerMovie(30.0f));
    // A whole second passes before Play. It must not count as time owed, which the last check
    // proves: right after Play no frame is due.
    m_clock.AdvanceMilliseconds(1000);
    EXPECT_FALSE(SwfPlayerReadyToTick(player));
    EXPECT_EQ(SwfPlayerTickRS(player), SWF_ERROR_NOT_READY);
    EXPECT_EQ(SwfPlayerPlay(player), SWF_ERROR_NOT_READY);
    SwfPlayerInitializeAndTickRS(player);
    SwfPlayerPlay(player);
    EXPECT_FALSE(SwfPlayerReadyToTick(player)) << "the first frame after Play is one period away";
    SwfPlayerDestroy(player);
}

TEST_F(SwfPlayerTest, APlayerThatFellBehindCatchesUpABoundedBacklog)
{
    SwfPlayer* player = Start(30.0f);
    // One minute at 30 frames a second makes 1800 frames due in a single step. If the backlog were
    // not bounded, the loop would stop at 1000 ticks and fail the comparison instead of running
    // on.
    m_clock.AdvanceMilliseconds(60000);
    int ticks = 0;
    while (SwfPlayerReadyToTick(player) && ticks < 1000)
    {
        SwfPlayerTickRS(player);
        ++ticks;
    }
    EXPECT_EQ(ticks, SwfFrameClock::MAXIMUM_BACKLOG + 1);
    SwfPlayerDestroy(player);
}

TEST_F(SwfPlayerTest, MoviePropertiesComeFromTheHeader)
{
    // The first frame has not run, so the properties must be readable straight after creation. The
    // length is 10 frames / 25 = 0.4 s, and the size is the writer's default.
    SwfPlayer* player = Create(PlayerMovie(25.0f));
    SwfMovieProperties properties{};
    ASSERT_EQ(SwfPlayerGetMovieProperties(player, &properties), SWF_OK);
    EXPECT_EQ(properties.width, 1280u);
    EXPECT_EQ(properties.height, 720u);
    EXPECT_EQ(properties.frameCount, 10u);
    EXPECT_EQ(properties.lengthSeconds, 0.4f);
    SwfPlayerDestroy(player);
}

TEST_F(SwfPlayerTest, LibrariesLiveLikePlayers)
{
    // Written with empty metadata: a library loads without a declaration. Like a player, it keeps
    // SwfShutdown busy until it is destroyed.
    const std::vector<std::uint8_t> fonts = PlayerMovie(30.0f, "");
    std::int32_t error = -1;
    char message[1024];
    SwfLibrary* library = SwfLibraryCreateFromMemory("Fonts.swf", fonts.data(), static_cast<std::uint32_t>(fonts.size()),
                                                     0, &error, message, sizeof(message));
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(error, SWF_OK);
    EXPECT_EQ(SwfStandIn::GetLiveLibraryCount(), 1);
    EXPECT_EQ(SwfShutdown(), SWF_ERROR_BUSY);
    EXPECT_EQ(SwfLibraryDestroy(library), SWF_OK);
    EXPECT_EQ(SwfStandIn::GetLiveLibraryCount(), 0);
}

TEST_F(SwfPlayerTest, WarningsReachTheCallbackWithTheirPlayerAndCode)
{
    struct Seen
    {
        SwfPlayer* player;
        std::int32_t code;
        std::string text;
    };
    // Static because the callback is a lambda without captures, turned into a function pointer. It
    // is cleared first, since a static outlives one run of the test.
    static std::vector<Seen> seen;
    seen.clear();
    SwfSetWarningCallback(
        [](void*, SwfPlayer* player, std::int32_t code, const SwfWarning* warning) {
            // Ten characters and the terminator: "Warning 315" loses its last digit and 104 reads
            // as "Warning 10". The text is copied into the record because this buffer ends with
            // the callback.
            char text[11];
            SwfGetWarningStringUTF8(warning, sizeof(text), text);
            seen.push_back({player, code, text});
        },
        nullptr);
    SwfPlayer* player = Create(PlayerMovie(30.0f));
    SwfStandIn::InjectWarning(player, 315, "font missing");
    // A warning need not belong to a player, so the callback has to cope with null.
    SwfStandIn::InjectWarning(nullptr, 104, "x");
    SwfPlayerDestroy(player);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].player, player);
    EXPECT_EQ(seen[0].code, 315);
    EXPECT_EQ(seen[0].text, "Warning 31") << "cut to the buffer";
    EXPECT_EQ(seen[1].text, "Warning 10");
}

TEST_F(SwfPlayerTest, CallsRunTheirDeclaredCallbackStringsThroughTheExternalFunction)
{
    struct Seen
    {
        SwfPlayer* player;
        std::string name;
    };
    static std::vector<Seen> seen;
    seen.clear();
    SwfPlayer* player = Start(30.0f);
    EXPECT_FALSE(SwfStandIn::FireExternalCall(player, "unheard")) << "no callback yet";
    SwfSetAS3ExternalFunctionCallbackUTF8([](SwfPlayer* caller, const SwfExternalCallUTF8* call) {
        // The name is taken with its length and does not rely on a terminator.
        seen.push_back({caller, std::string(call->name, call->nameLength)});
        return true;
    });
    SwfPlayer* strict = Create(PlayerMovie(30.0f, "swfdecl 1\nmode strict\nfunction Init emits \"a\" \"b\"\n"
                                            "method reset emits \"c\"\n"));
    const SwfFastName init = SwfPlayerCreateFastNameUTF8(strict, "Init", 4);
    const SwfFastName reset = SwfPlayerCreateFastNameUTF8(strict, "reset", 5);
    // Starts as defined, so the check after the call proves that the call itself wrote the result.
    SwfScriptValue result{true};
    EXPECT_EQ(SwfPlayerCallFunctionRS(strict, &result, init, 0, nullptr), SWF_OK);
    EXPECT_FALSE(result.defined);
    EXPECT_EQ(SwfPlayerCallMethodRS(strict, nullptr, SwfPlayerRootPath(strict), reset, 0, nullptr), SWF_OK);
    // "reset" is declared as a method, and a strict movie does not find it when it is called as a
    // function.
    EXPECT_EQ(SwfPlayerCallFunctionRS(strict, nullptr, reset, 0, nullptr), SWF_ERROR_UNKNOWN_NAME);
    EXPECT_EQ(SwfPlayerCallFunctionRS(strict, nullptr, init, 1, &result), SWF_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(SwfPlayerCallFunctionRS(strict, nullptr, SwfFastName{}, 0, nullptr), SWF_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(SwfPlayerCallFunctionRS(player, nullptr, SwfPlayerCreateFastNameUTF8(player, "Any", 3), 0, nullptr),
              SWF_OK)
        << "a permissive movie takes any call";
    EXPECT_TRUE(SwfStandIn::FireExternalCall(player, "fired"));

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].player, strict);
    EXPECT_EQ(seen[0].name, "a");
    EXPECT_EQ(seen[1].name, "b");
    EXPECT_EQ(seen[2].name, "c");
    EXPECT_EQ(seen[3].player, player);
    EXPECT_EQ(seen[3].name, "fired");
    // Four refused or plain calls follow the first two: reset as a function, Init with an
    // argument, the empty fast name and "Any" on the other player, which makes six. The refused
    // ones emitted nothing, so seen still holds four entries.
    EXPECT_EQ(SwfStandIn::GetScriptCalls().size(), 6u) << "refused calls are recorded too";
    SwfPlayerDestroy(strict);
    SwfPlayerDestroy(player);
}

TEST_F(SwfPlayerTest, TextFieldsAreOfferedForTranslationOnceWhenTheFirstFrameRuns)
{
    static std::vector<std::u16string> asked;
    static int released = 0;
    asked.clear();
    released = 0;
    SwfSetRuntimeTranslationFunctionUTF16(
        [](const char16_t* text, std::uint32_t length, const char16_t** translated, std::uint32_t* translatedLength) {
            // Copies the text by its length, so the list stays valid after the callback returns.
            // Returning false keeps the field's own text, and the release function is then not
            // called.
            asked.emplace_back(text, length);
            if (asked.back() != u"1")
                return false;
            *translated = u"one!";
            *translatedLength = 3;
            return true;
        },
        [](const char16_t*) { ++released; });
    // The literal is split before "e" because a hex escape takes in every hex digit that follows,
    // and \x9Fe would be read as one number.
    SwfPlayer* player = Create(PlayerMovie(30.0f, "swfdecl 1\ntextfield a \"1\"\ntextfield b.c \"Gr\xC3\xBC\xC3\x9F" "e\"\n"));
    EXPECT_EQ(SwfStandIn::GetTextFieldText(player, "a"), u"1") << "before the first frame";
    EXPECT_EQ(SwfPlayerInitializeAndTickRS(player), SWF_OK);
    // The second call runs on the same player and must not offer the fields again: asked still has
    // two entries and released is 1.
    EXPECT_EQ(SwfPlayerInitializeAndTickRS(player), SWF_OK);
    EXPECT_THAT(asked, ElementsAre(u"1", u"Gr\u00FC\u00DFe"));
    EXPECT_EQ(released, 1);
    // The translation was "one!" with a length of 3, so the length decides where the text ends.
    EXPECT_EQ(SwfStandIn::GetTextFieldText(player, "a"), u"one");
    EXPECT_EQ(SwfStandIn::GetTextFieldText(player, "b.c"), u"Gr\u00FC\u00DFe");
    EXPECT_EQ(SwfStandIn::GetTextFieldText(player, "d"), std::nullopt);
    SwfPlayerDestroy(player);
}
