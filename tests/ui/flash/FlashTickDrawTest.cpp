/*
 * Checks the per-frame work on Flash movies: which ones are ticked, which are drawn, in what order
 * and into what viewport. A test adds movies through the fixture, empties the call logs so that
 * setup calls do not count, then advances the clock or draws and compares the log with the movies'
 * numbers. The movie list, the cursor file and the drawing switches are reached through static
 * FlashFile functions, so movies added by one test have to be unloaded before the next.
 */
#include "platform/swf/Swf.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderStateStack.h"
#include "tests/ui/flash/FlashFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
// One frame of the movies' 30 frames per second.
constexpr std::int64_t TICK_MILLISECONDS = 34;
} // namespace

class FlashTickDrawTest : public FlashFixture
{
protected:
    // The cursor file is reset before the movies go, because the cursor is itself one of the
    // entries in m_files.
    ~FlashTickDrawTest() override
    {
        FlashFile::SetCursorFile(nullptr);
        for (FlashFile*& file : m_files)
            FlashFile::Unload(file);
    }

    // With shown false the movie is only created, and is then not drawn unless it is made the
    // cursor file. Either way it is noted for unloading.
    FlashFile* Add(const char* name, std::int32_t drawOrder, bool shown = true)
    {
        FlashFile* file = shown ? Shown(name, drawOrder) : Create(name);
        m_files.push_back(file);
        return file;
    }

    void Frame()
    {
        // 34 ms is just over the 33.3 ms of one frame, so a single advance makes a tick due; 33 ms
        // would fall short.
        m_clock.AdvanceMilliseconds(TICK_MILLISECONDS);
        FlashFile::TickAll();
        Draw();
    }

    // Movies still to be unloaded. A test that unloads one itself must also take it out, or the
    // destructor would unload it a second time.
    std::vector<FlashFile*> m_files;
};

TEST_F(FlashTickDrawTest, MoviesDrawInAscendingDrawOrderTheCursorLastAndTickTheOtherWayRound)
{
    struct Case
    {
        std::vector<std::int32_t> drawOrders;
        bool cursor;
        // Indices into drawOrders; the cursor is index drawOrders.size().
        std::vector<std::size_t> drawn;
        // Highest draw order first, yet the cursor is last here too. For {10000, -1000, 0, 999}
        // the ticks go 10000, 999, 0, -1000, which are the indices 0, 3, 2, 1.
        std::vector<std::size_t> ticked;
    };
    const Case cases[] = {
        {{5, 2}, false, {1, 0}, {0, 1}},
        {{5, 2}, true, {1, 0, 2}, {0, 1, 2}},
        {{10000, -1000, 0, 999}, false, {1, 2, 3, 0}, {0, 3, 2, 1}},
        {{}, true, {0}, {0}},
    };
    for (const Case& row : cases)
    {
        std::vector<std::uint32_t> numbers;
        for (std::int32_t order : row.drawOrders)
            numbers.push_back(Number(Add("[CP]/Gui/movie.swf", order)));
        if (row.cursor)
        {
            // Not shown like the others: being the cursor file is enough for it to be drawn.
            FlashFile* cursor = Add("[CP]/Gui/Cursor.swf", 0, false);
            FlashFile::SetCursorFile(cursor);
            numbers.push_back(Number(cursor));
        }
        std::vector<std::uint32_t> drawn;
        std::vector<std::uint32_t> ticked;
        for (std::size_t index : row.drawn)
            drawn.push_back(numbers[index]);
        for (std::size_t index : row.ticked)
            ticked.push_back(numbers[index]);

        ClearLogs();
        Frame();
        EXPECT_THAT(Drawn(), ElementsAreArray(drawn));
        EXPECT_THAT(Ticked(), ElementsAreArray(ticked));

        // Each row starts from an empty movie list, otherwise the movies of the previous row would
        // appear in its logs.
        FlashFile::SetCursorFile(nullptr);
        for (FlashFile*& file : m_files)
            FlashFile::Unload(file);
        m_files.clear();
    }
}

TEST_F(FlashTickDrawTest, ANewDrawOrderTakesEffectWhenTheListIsSorted)
{
    FlashFile* first = Add("[CP]/Gui/a.swf", 1);
    FlashFile* second = Add("[CP]/Gui/b.swf", 2);
    // Moves the first movie from 1 to 3, behind the second one at 2.
    first->SetDrawOrder(3);
    FlashFile::SortByDrawOrder();
    ClearLogs();
    Frame();
    EXPECT_THAT(Drawn(), ElementsAre(Number(second), Number(first)));
}

TEST_F(FlashTickDrawTest, APausedMovieIsDrawnButNotTicked)
{
    FlashFile* paused = Add("[CP]/Gui/a.swf", 0);
    FlashFile* running = Add("[CP]/Gui/b.swf", 1);
    paused->SetPaused(true);
    ClearLogs();
    Frame();
    Frame();
    EXPECT_THAT(Ticked(), ElementsAre(Number(running), Number(running)));
    EXPECT_THAT(Drawn(), ElementsAre(Number(paused), Number(running), Number(paused), Number(running)));
}

TEST_F(FlashTickDrawTest, MoviesTickAtMostOncePerFrameTheCursorCatchesUp)
{
    FlashFile* movie = Add("[CP]/Gui/a.swf", 0);
    FlashFile* cursor = Add("[CP]/Gui/Cursor.swf", 0, false);
    FlashFile::SetCursorFile(cursor);
    ClearLogs();
    // 100 ms hold three frames at 30 per second. The cursor makes up all three in one call, the
    // movie only one of them.
    m_clock.AdvanceMilliseconds(100);
    FlashFile::TickAll();
    EXPECT_THAT(Ticked(), ElementsAre(Number(movie), Number(cursor), Number(cursor), Number(cursor)));
    ClearLogs();
    // The clock has not moved, so this tick comes from the movie's backlog of two frames.
    FlashFile::TickAll();
    EXPECT_THAT(Ticked(), ElementsAre(Number(movie))) << "the movie is still behind, the cursor is not";
}

TEST_F(FlashTickDrawTest, WithRenderingDisabledNothingDrawsButMoviesTick)
{
    FlashFile* movie = Add("[CP]/Gui/a.swf", 0);
    FlashFile::SetRenderingEnabled(false);
    ClearLogs();
    Frame();
    EXPECT_THAT(Ticked(), ElementsAre(Number(movie)));
    EXPECT_THAT(Drawn(), IsEmpty());
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls(), IsEmpty());
    EXPECT_FALSE(FlashFile::IsRenderingEnabled());
}

TEST_F(FlashTickDrawTest, WithNothingVisibleAndNoCursorNoTargetIsBound)
{
    Add("[CP]/Gui/hidden.swf", 0, false);
    ClearLogs();
    Frame();
    EXPECT_THAT(SwfStandIn::GetCallLog().GetCalls(), IsEmpty());
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls(), IsEmpty());
}

TEST_F(FlashTickDrawTest, ViewportsAreScaledFromTheReferenceLayoutToTheBackBuffer)
{
    struct Case
    {
        // Layout units, where 1280 x 720 covers the 1920 x 1080 back buffer, a factor of 1.5. A
        // zero width or height stands for the whole back buffer in that direction, whatever the
        // position: width 0 at x 100 is drawn 1920 wide from 150.
        std::uint32_t x, y, width, height;
        // Fractions are dropped, so 1 becomes 1.5 and then 1. A position at the far edge is not
        // pulled back: 1280 gives 1920.
        std::int32_t tileX, tileY;
        std::uint32_t drawnWidth, drawnHeight;
    };
    const Case cases[] = {
        {640, 360, 640, 360, 960, 540, 960, 540},
        {0, 0, 0, 0, 0, 0, 1920, 1080},
        {100, 50, 0, 300, 150, 75, 1920, 450},
        {1, 1, 1, 1, 1, 1, 1, 1},
        {1280, 720, 1280, 720, 1920, 1080, 1920, 1080},
    };
    const RenderContext& context = *m_device.GetContext();
    for (const Case& row : cases)
    {
        FlashFile* file = Add("[CP]/Gui/a.swf", 0);
        file->SetPosition(row.x, row.y);
        file->SetSize(row.width, row.height);
        ClearLogs();
        Draw();
        EXPECT_THAT(SwfStandIn::GetDraws(),
                    ElementsAre(SwfDrawRecord{Number(file), row.drawnWidth, row.drawnHeight, context.GetBackBufferSurface(),
                                              context.GetDepthStencilSurface(), row.tileX, row.tileY}))
            << row.x << ", " << row.y << ", " << row.width << " x " << row.height;
        FlashFile::Unload(m_files.back());
        m_files.pop_back();
    }
}

TEST_F(FlashTickDrawTest, TheTargetIsClearedOnlyWhenTheClearColourHasAlpha)
{
    Add("[CP]/Gui/a.swf", 0);
    ClearLogs();
    Draw();
    EXPECT_EQ(D3D9StandIn::GetCallLog().Count("IDirect3DDevice9::Clear"), 0u);
    // An alpha of 1 is already enough to clear. The device takes the colour as alpha, red, green,
    // blue, hence 0x010000FF, and the flags 7 combine target, depth and stencil.
    FlashFile::SetClearColour(Color32(0, 0, 255, 1));
    ClearLogs();
    Draw();
    EXPECT_THAT(D3D9StandIn::GetCallLog().GetCalls("IDirect3DDevice9::Clear"),
                ElementsAre("IDirect3DDevice9::Clear(0, null, 0x00000007, 0x010000FF, 1, 0)"));
}

TEST_F(FlashTickDrawTest, DrawingEndsWithTheRenderersFrameAndForgetsTheDevicesStates)
{
    Add("[CP]/Gui/a.swf", 0);
    // The first flush sends whatever is pending, the second proves that nothing is left. Only from
    // there does a later SetRenderState show that drawing made the stack forget what it had sent.
    RenderStateStack::Flush();
    D3D9StandIn::GetCallLog().Clear();
    RenderStateStack::Flush();
    ASSERT_EQ(D3D9StandIn::GetCallLog().Count("IDirect3DDevice9::SetRenderState"), 0u) << "the device has every state";

    ClearLogs();
    Draw();
    EXPECT_EQ(SwfStandIn::GetCallLog().GetCalls().back(), "SwfDrawEndFrame()");
    D3D9StandIn::GetCallLog().Clear();
    RenderStateStack::Flush();
    EXPECT_GT(D3D9StandIn::GetCallLog().Count("IDirect3DDevice9::SetRenderState"), 0u)
        << "the renderer changed states behind the engine's back";
}
