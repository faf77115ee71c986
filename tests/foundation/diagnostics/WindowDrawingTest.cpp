#include "foundation/diagnostics/InputServices.h"
#include "platform/windows/GdiApi.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"
#include "tests/foundation/diagnostics/WindowPng.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace
{
// The drawing calls take the engine's RGBA colours, as the window's pixels hold them.
constexpr std::uint32_t kInk = 0xFFFFFFFFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;

// A window of 10 x 4 character cells, drawn on as a screen of its size.
class WindowDrawing : public ::testing::Test
{
protected:
    // Whether any pixel of the 8 x 16 cell whose top left is (left, top) holds the colour.
    bool CellHasInk(std::int32_t left, std::int32_t top, std::uint32_t pixel = kInk) const
    {
        for (std::int32_t y = std::max(top, 0); y < std::min(top + 16, 64); ++y)
            for (std::int32_t x = std::max(left, 0); x < std::min(left + 8, 80); ++x)
                if (m_window.GetPixel(x, y) == pixel)
                    return true;
        return false;
    }

    Window m_window{80, 64};
    const GdiScreen m_screen{GetDC(&m_window), 80, 64};
};
} // namespace

TEST_F(WindowDrawing, TextLayout)
{
    struct Point
    {
        std::int32_t x;
        std::int32_t y;
    };
    constexpr Point kNone{-100, -100};
    struct Case
    {
        const char* text;
        Point at;
        std::int32_t height;
        Point ink;   // the top left of a cell that must hold ink afterwards
        Point blank; // ... and of one that must not
    };
    const Case cases[] = {
        {"", {0, 0}, 16, kNone, {0, 0}},
        {"a\n", {0, 0}, 32, {0, 0}, kNone},         // a final line feed starts a line too
        {"a\n\n", {0, 0}, 48, {0, 0}, kNone},
        {"a\nb", {0, 0}, 32, {0, 16}, kNone},
        {"0123456789AB", {0, 0}, 32, {8, 16}, kNone}, // wraps at the right edge
        {"ab \tX", {0, 0}, 16, {32, 0}, {16, 0}},     // a blank draws nothing
        {"\tX", {0, 0}, 16, {32, 0}, {0, 0}},         // a tab at column 0 moves to column 4
        {"abc\tX", {0, 0}, 16, {32, 0}, kNone},       // a tab moves up to the next multiple of 4
        {"abcd\tX", {0, 0}, 16, {64, 0}, {32, 0}},    // ... and from one to the next
        {"XY", {76, 0}, 48, {76, 32}, {72, 0}},      // past the right edge at column 0: a line each
        {"1\n2\n3\n4\n5", {0, 0}, 48, {0, 32}, {0, 48}}, // stops before a line would reach the bottom
        {"1\n2\n3\n", {0, 0}, 48, {0, 32}, kNone},       // a final line feed with no room below starts none
        {"ABC\nDEF", {0, 32}, 16, {0, 32}, {0, 48}},      // the next line would reach the bottom
        {"ABC", {0, 48}, 16, kNone, {0, 48}},             // so would the first
    };
    for (const Case& test : cases)
    {
        m_window.FillRect(0, 0, 80, 64, 0);
        EXPECT_EQ(GdiDrawText(m_screen, test.at.x, test.at.y, test.text, ColorRefFromRgba(kInk)), test.height)
            << test.text;
        if (test.ink.x != kNone.x)
        {
            EXPECT_TRUE(CellHasInk(test.ink.x, test.ink.y)) << test.text;
        }
        if (test.blank.x != kNone.x)
        {
            EXPECT_FALSE(CellHasInk(test.blank.x, test.blank.y)) << test.text;
        }
    }
}

TEST_F(WindowDrawing, RectanglesAreClippedToTheWindow)
{
    GdiFillScreen(m_screen, ColorRefFromRgba(kBlue));
    GdiFillRect(m_screen, -5, -5, 10, 10, ColorRefFromRgba(kInk));
    GdiFillRect(m_screen, 75, 60, 100, 100, ColorRefFromRgba(kInk));
    EXPECT_EQ(m_window.GetPixel(0, 0), kInk);
    EXPECT_EQ(m_window.GetPixel(4, 4), kInk);
    EXPECT_EQ(m_window.GetPixel(5, 5), kBlue);
    EXPECT_EQ(m_window.GetPixel(79, 63), kInk);
    EXPECT_EQ(m_window.GetPixel(74, 63), kBlue);
}

// Every call takes a GDI colour value (0x00BBGGRR) as it is; the window's pixels read back as RGBA.
TEST_F(WindowDrawing, EveryCallDrawsInItsGdiColour)
{
    GdiFillScreen(m_screen, RGB(0x00, 0x00, 0xFF));
    GdiFillRect(m_screen, 0, 0, 8, 16, 0x000000FFu);
    GdiDrawCharacter(m_screen, 8, 0, 'X', RGB(0x00, 0xFF, 0x00));
    GdiDrawText(m_screen, 16, 0, "X", RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(m_window.GetPixel(79, 63), kBlue);
    EXPECT_EQ(m_window.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(CellHasInk(8, 0, 0x00FF00FFu));
    EXPECT_TRUE(CellHasInk(16, 0, 0xFF8000FFu));
}

// The screen is the caller's: drawing stays inside the area it gives, though the window is larger.
TEST_F(WindowDrawing, TheCallersScreenAreaBoundsTheDrawing)
{
    const GdiScreen half{m_screen.context, 40, 32}; // 5 x 2 character cells
    GdiFillScreen(half, ColorRefFromRgba(kBlue));
    EXPECT_EQ(m_window.GetPixel(39, 31), kBlue);
    EXPECT_NE(m_window.GetPixel(40, 0), kBlue);
    EXPECT_NE(m_window.GetPixel(0, 32), kBlue);

    GdiFillRect(half, 30, 20, 100, 100, ColorRefFromRgba(kInk));
    EXPECT_EQ(m_window.GetPixel(39, 31), kInk);
    EXPECT_NE(m_window.GetPixel(40, 31), kInk);
    EXPECT_NE(m_window.GetPixel(39, 32), kInk);

    // A fifth cell would reach the right edge, and a second line the bottom edge.
    GdiFillScreen(m_screen, 0);
    EXPECT_EQ(GdiDrawText(half, 0, 0, "ABCDE", ColorRefFromRgba(kInk)), 16);
    EXPECT_TRUE(CellHasInk(24, 0));
    EXPECT_FALSE(CellHasInk(32, 0));
    EXPECT_FALSE(CellHasInk(0, 16));
}

// Without a device context (a fatal error before the window exists) the screen is empty: nothing is
// drawn anywhere, and a text of three lines answers as on a screen with no room for a line.
TEST(NoScreenDrawing, DrawsNothingAndTextTakesOneLine)
{
    const GdiScreen none;
    Window window(80, 64);
    GdiFillScreen(none, RGB(0x00, 0x00, 0xFF));
    GdiFillRect(none, 0, 0, 8, 16, RGB(0x00, 0x00, 0xFF));
    GdiDrawCharacter(none, 8, 0, 'X', RGB(0x00, 0x00, 0xFF));
    EXPECT_EQ(GdiDrawText(none, 0, 0, "1\n2\n3", RGB(0x00, 0x00, 0xFF)), 16);
    for (std::int32_t y = 0; y < 64; ++y)
        for (std::int32_t x = 0; x < 80; ++x)
            ASSERT_NE(window.GetPixel(x, y), kBlue) << x << ", " << y;
}

TEST(KeyState, HeldKeysReadAsDown)
{
    ReleaseAllKeys();
    SetKeyHeld(VK_LSHIFT, true);
    EXPECT_TRUE(IsKeyDown(VK_LSHIFT));
    EXPECT_FALSE(IsKeyDown(VK_LCONTROL));
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyDown(256));
    ReleaseAllKeys();
    EXPECT_FALSE(IsKeyDown(VK_LSHIFT));
}

// The fatal-error screen's drawing in one picture, saved for a person to look at: a bar clipped at the
// top left, a box cut at the bottom right, a text that wraps at the right edge and one that stops at
// the last line that fits.
TEST(FatalScreenDrawing, PictureOfClippedWrappedAndCutText)
{
    constexpr std::uint32_t kRed = 0xFF0000FFu;
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    Window window(160, 96); // 20 x 6 character cells
    const GdiScreen screen{GetDC(&window), 160, 96};
    GdiFillScreen(screen, ColorRefFromRgba(kBlue));
    GdiFillRect(screen, -20, -20, 60, 36, ColorRefFromRgba(kRed));
    GdiFillRect(screen, 150, 90, 40, 40, ColorRefFromRgba(kRed));
    const std::int32_t wrapped = GdiDrawText(screen, 0, 16, "0123456789ABCDEFGHIJKLMNOP", ColorRefFromRgba(kWhite));
    const std::int32_t cut = GdiDrawText(screen, 0, 48, "1\n2\n3\n4\n5", ColorRefFromRgba(kWhite));
    GdiDrawCharacter(screen, 152, 0, 'X', ColorRefFromRgba(kWhite));

    const std::string picture = ::testing::TempDir() + "fatal_screen_drawing_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(SaveWindowAsPng(window, picture));
    std::ifstream saved(picture, std::ios::binary);
    char signature[8] = {};
    saved.read(signature, sizeof(signature));
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    EXPECT_EQ(window.GetPixel(0, 0), kRed);
    EXPECT_EQ(window.GetPixel(39, 15), kRed);
    EXPECT_EQ(window.GetPixel(40, 0), kBlue);
    EXPECT_EQ(window.GetPixel(150, 90), kRed);
    EXPECT_EQ(window.GetPixel(159, 95), kRed);
    EXPECT_EQ(window.GetPixel(149, 95), kBlue);
    EXPECT_EQ(wrapped, 32); // 19 characters on the first line (a 20th would reach the edge), 7 on the second
    EXPECT_EQ(cut, 32);     // lines start at 48 and 64; one at 80 would reach the bottom

    auto cellHasInk = [&window](std::int32_t column, std::int32_t top) {
        for (std::int32_t y = top; y < top + 16; ++y)
            for (std::int32_t x = column * 8; x < column * 8 + 8; ++x)
                if (window.GetPixel(x, y) == kWhite)
                    return true;
        return false;
    };
    EXPECT_TRUE(cellHasInk(18, 16));  // "I" at the end of the first line
    EXPECT_FALSE(cellHasInk(19, 16));
    EXPECT_TRUE(cellHasInk(6, 32));   // "P" ends the wrapped line
    EXPECT_FALSE(cellHasInk(7, 32));
    EXPECT_TRUE(cellHasInk(0, 64));   // "2", the last line that fits
    EXPECT_FALSE(cellHasInk(0, 80));
    EXPECT_TRUE(cellHasInk(19, 0));   // the single character
}
