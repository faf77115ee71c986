#include "tests/ui/flash/FlashFixture.h"
#include "tests/ui/flash/FlashTestMovies.h"
#include "ui/flash/FlashManager.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
constexpr std::int64_t FRAME_MILLISECONDS = 34;

SwfEvent Move(std::int32_t x, std::int32_t y)
{
    return SwfEvent{SwfEventType::MouseMove, x, y, 0};
}

SwfEvent Button(std::uint32_t button)
{
    return SwfEvent{SwfEventType::MouseButton, 0, 0, button};
}

const SwfEvent NONE{};
} // namespace

// GoogleTest finds this by argument-dependent lookup when a match fails, so it stands beside
// SwfEvent in the global namespace and not in the unnamed one above.
static void PrintTo(const SwfEvent& event, std::ostream* stream)
{
    *stream << "{type " << static_cast<int>(event.type) << ", " << event.x << ", " << event.y << ", button "
            << event.button << "}";
}

// Two visible movies (a below, b on top), a hidden one and the cursor movie, on a 1920 x 1080 back
// buffer.
class FlashMouseTest : public FlashFixture
{
protected:
    FlashMouseTest()
    {
        // The member initializers below have loaded the movies before this body runs, so ClearLogs
        // also drops the calls that loading made.
        FlashFile::SetCursorFile(m_cursor);
        ClearLogs();
    }

    ~FlashMouseTest() override
    {
        // The cursor movie is deregistered before it is unloaded. The loop goes over addresses so
        // that Unload is given the members themselves, not copies; one test has already unloaded
        // m_a and m_b by then.
        FlashFile::SetCursorFile(nullptr);
        for (FlashFile** movie : {&m_a, &m_b, &m_hidden, &m_cursor})
            FlashFile::Unload(*movie);
    }

    void Tick()
    {
        m_clock.AdvanceMilliseconds(FRAME_MILLISECONDS);
        FlashFile::TickAll();
    }

    static std::vector<SwfEvent> EventsOf(const FlashFile* movie)
    {
        std::vector<SwfEvent> events;
        for (const SwfEventRecord& record : SwfStandIn::GetEvents())
            if (record.player == Number(movie))
                events.push_back(record.event);
        return events;
    }

    static std::vector<std::uint32_t> Called(const char* method)
    {
        std::vector<std::uint32_t> players;
        for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
            if (call.method && call.name == method)
                players.push_back(call.player);
        return players;
    }

    // Declaration order is load order, which the expected enableInput and disableInput calls
    // follow. Draw orders 0 and 5 put b above a.
    FlashFile* m_a = Shown("[CP]/Gui/a.swf", 0, FlashTestMovies::STRICT);
    FlashFile* m_b = Shown("[CP]/Gui/b.swf", 5, FlashTestMovies::STRICT);
    FlashFile* m_hidden = Create("[CP]/Gui/hidden.swf", FlashTestMovies::STRICT);
    FlashFile* m_cursor = Create("[CP]/Gui/Cursor.swf", FlashTestMovies::STRICT);
};

TEST_F(FlashMouseTest, InjectedPositionsAreScaledToTheBackBufferAndKeptOnIt)
{
    struct Case
    {
        float x;
        float y;
        std::int32_t pixelX;
        std::int32_t pixelY;
    };
    // Input arrives in a 1280 x 720 space, so a coordinate is multiplied by 1.5, cut to a whole
    // pixel and clamped to the buffer: 700 gives 1050, 0.4 gives 0.6 and so 0, 1280 gives 1920 and
    // so 1919.
    const Case cases[] = {
        {1280.0f, 720.0f, 1919, 1079}, {640.0f, 360.0f, 960, 540}, {0.5f, 0.4f, 0, 0},
        {-10.0f, -5.0f, 0, 0},         {5000.0f, 700.0f, 1919, 1050},
    };
    const FlashManager::Mouse& mouse = GetFlashManager().mouse;
    for (const Case& row : cases)
    {
        // Each injection moves the old position into previousX and previousY, so the second row
        // expects 1919 and 1079 there.
        const std::int32_t previousX = mouse.x;
        const std::int32_t previousY = mouse.y;
        FlashFile::InjectMouseInput(true, false, row.x, row.y);
        EXPECT_EQ(mouse.x, row.pixelX) << row.x;
        EXPECT_EQ(mouse.y, row.pixelY) << row.y;
        EXPECT_EQ(mouse.previousX, previousX);
        EXPECT_EQ(mouse.previousY, previousY);
        EXPECT_TRUE(mouse.pendingPress);
        EXPECT_FALSE(mouse.pendingRelease);
    }
}

TEST_F(FlashMouseTest, ThePendingPressReachesOnlyTheInputTargetTheCursorSeesTheMove)
{
    FlashFile::InjectMouseInput(true, false, 1280.0f, 720.0f);
    Tick();
    EXPECT_THAT(EventsOf(m_b), ElementsAre(Move(1919, 1079), Button(SWF_MOUSE_BUTTON_PRESS)));
    EXPECT_THAT(EventsOf(m_cursor), ElementsAre(Move(1919, 1079)));
    EXPECT_THAT(EventsOf(m_a), IsEmpty());

    ClearLogs();
    FlashFile::InjectMouseInput(false, true, 1280.0f, 720.0f);
    Tick();
    EXPECT_THAT(EventsOf(m_b), ElementsAre(Move(1919, 1079), Button(SWF_MOUSE_BUTTON_RELEASE)));
    // The target gets its move again along with the button, but the cursor movie gets a default
    // event when the position has not changed.
    EXPECT_THAT(EventsOf(m_cursor), ElementsAre(NONE)) << "the mouse stayed where it was";
}

TEST_F(FlashMouseTest, TheInputTargetIsTheVisibleFocusedMovieElseTheTopMostOne)
{
    struct Case
    {
        FlashFile* focused;
        FlashFile* target;
    };
    // Focus on a hidden movie counts as no focus, so the third row falls back to b. The target
    // gets two events, the move and the press.
    const Case cases[] = {{nullptr, m_b}, {m_a, m_a}, {m_hidden, m_b}};
    for (const Case& row : cases)
    {
        FlashFile::SetFocusedFile(row.focused);
        FlashFile::InjectMouseInput(true, false, 100.0f, 100.0f);
        ClearLogs();
        Tick();
        for (const FlashFile* movie : {m_a, m_b, m_hidden})
            EXPECT_EQ(EventsOf(movie).size(), movie == row.target ? 2u : 0u);
    }
    FlashFile::Unload(m_a);
    FlashFile::SetFocusedFile(m_b);
    FlashFile::Unload(m_b);
    EXPECT_EQ(FlashFile::GetFocusedFile(), nullptr) << "unloading the focused movie ends the focus";
}

TEST_F(FlashMouseTest, WithInputOffOnlyAMovieThatOverridesItGetsTheMouseAndOnlyATickAfterItIsBack)
{
    FlashFile::SetInputEnabled(false);
    struct Case
    {
        bool enable;
        bool swfOverride;
        std::size_t targetEvents;
        std::size_t cursorEvents;
    };
    // The rows build on each other, as a tick compares the input state with that of the tick
    // before; reordering them changes the expected counts. No button is pending, so a movie that
    // is served gets a single event.
    const Case cases[] = {
        {false, false, 0, 0},
        {false, true, 1, 0},
        // Enabled now but not in the previous tick.
        {true, false, 0, 0},
        {true, false, 1, 1},
    };
    for (const Case& row : cases)
    {
        FlashFile::SetInputEnabled(row.enable);
        ASSERT_TRUE(FlashFile::SetBool(m_b, "swfOverride", row.swfOverride));
        ClearLogs();
        Tick();
        EXPECT_EQ(EventsOf(m_b).size(), row.targetEvents);
        EXPECT_EQ(EventsOf(m_cursor).size(), row.cursorEvents);
    }
}

TEST_F(FlashMouseTest, SwitchingInputCallsEveryMovieOnceInLoadOrderAndDropsThePendingButtons)
{
    FlashFile::InjectMouseInput(false, false, 640.0f, 360.0f);
    FlashFile::InjectMouseInput(true, false, 640.0f, 360.0f);
    m_log.Clear();
    // The second call finds input already off and must add neither calls nor a log line.
    FlashFile::SetInputEnabled(false);
    FlashFile::SetInputEnabled(false);
    const std::vector<std::uint32_t> loadOrder = {Number(m_a), Number(m_b), Number(m_hidden), Number(m_cursor)};
    EXPECT_EQ(Called("disableInput"), loadOrder);
    EXPECT_THAT(EventsOf(m_b), ElementsAre(Move(0, 0))) << "the press is dropped, the mouse put at the origin";
    EXPECT_FALSE(FlashFile::IsInputEnabled());

    FlashFile::SetInputEnabled(true);
    EXPECT_EQ(Called("enableInput"), loadOrder);
    EXPECT_THAT(FlashMessages(), ElementsAre("Disabling input on files.", "Enabling input on files."));
    EXPECT_TRUE(FlashFile::IsInputEnabled());
}
