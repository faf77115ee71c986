#include "foundation/diagnostics/InputServices.h"
#include "platform/windows/GdiApi.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"
#include "tests/foundation/diagnostics/WindowPng.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

namespace
{
// The drawing calls take GDI colours; the window holds RGBA pixels.
constexpr COLORREF kInk = RGB(255, 255, 255);
constexpr std::uint32_t kInkPixel = 0xFFFFFFFFu;

// A window of 10 x 4 character cells.
class WindowDrawing : public ::testing::Test
{
protected:
    void SetUp() override { SetCurrentWindow(&m_window); }
    void TearDown() override { SetCurrentWindow(nullptr); }

    bool CellHasInk(std::int32_t column, std::int32_t line, std::uint32_t pixel = kInkPixel) const
    {
        for (std::int32_t y = line * 16; y < line * 16 + 16; ++y)
            for (std::int32_t x = column * 8; x < column * 8 + 8; ++x)
                if (m_window.GetPixel(x, y) == pixel)
                    return true;
        return false;
    }

    Window m_window{80, 64};
};
} // namespace

TEST_F(WindowDrawing, TextLayout)
{
    struct Case
    {
        const char* text;
        std::int32_t height;
        std::int32_t inkColumn; // a cell that must hold ink afterwards
        std::int32_t inkLine;
    };
    const Case cases[] = {
        {"", 16, -1, -1},
        {"a\n", 16, 0, 0},             // a final line feed adds no line
        {"a\n\n", 32, 0, 0},
        {"a\nb", 32, 0, 1},
        {"0123456789AB", 32, 1, 1},   // wraps at the right edge
        {"\tX", 16, 4, 0},            // a tab moves to the next multiple of 4
        {"ab\tX", 16, 4, 0},
        {"abcd\tX", 16, 8, 0},        // ... also from one
        {"1\n2\n3\n4\n5\n6", 64, 0, 3}, // stops at the bottom edge
        {"1\n2\n3\n4\n", 64, 0, 3},     // a final line feed needs no room below
    };
    for (const Case& test : cases)
    {
        m_window.FillRect(0, 0, 80, 64, 0);
        EXPECT_EQ(GdiDrawText(0, 0, test.text, kInk), test.height) << test.text;
        if (test.inkColumn >= 0)
        {
            EXPECT_TRUE(CellHasInk(test.inkColumn, test.inkLine)) << test.text;
        }
    }
    m_window.FillRect(0, 0, 80, 64, 0);
    GdiDrawText(0, 0, "ab \tX", kInk);
    EXPECT_FALSE(CellHasInk(2, 0)); // a blank draws nothing
    EXPECT_FALSE(CellHasInk(3, 0));
}

// The fatal-error body draws one call per line with y growing: a call whose first line would pass the
// bottom edge draws nothing (no half line at the bottom) and still reports one line, as an empty text.
TEST_F(WindowDrawing, TextStartingTooLowDrawsNothing)
{
    const struct
    {
        std::int32_t y;
        bool drawn;
    } cases[] = {{48, true}, {49, false}, {56, false}, {200, false}};
    for (const auto& test : cases)
    {
        m_window.FillRect(0, 0, 80, 64, 0);
        EXPECT_EQ(GdiDrawText(0, test.y, "abc\ndef", kInk), 16) << test.y;
        bool inked = false;
        for (std::int32_t x = 0; x < 80; ++x)
            for (std::int32_t y = 0; y < 64; ++y)
                inked = inked || m_window.GetPixel(x, y) == kInkPixel;
        EXPECT_EQ(inked, test.drawn) << test.y;
    }
}

TEST_F(WindowDrawing, RectanglesAreClippedToTheWindow)
{
    GdiClearWindow(RGB(0, 0, 255));
    GdiFillRect(-5, -5, 10, 10, kInk);
    GdiFillRect(75, 60, 100, 100, kInk);
    EXPECT_EQ(m_window.GetPixel(0, 0), kInkPixel);
    EXPECT_EQ(m_window.GetPixel(4, 4), kInkPixel);
    EXPECT_EQ(m_window.GetPixel(5, 5), 0x0000FFFFu);
    EXPECT_EQ(m_window.GetPixel(79, 63), kInkPixel);
    EXPECT_EQ(m_window.GetPixel(74, 63), 0x0000FFFFu);
}

TEST_F(WindowDrawing, EveryCallDrawsInItsGdiColour)
{
    GdiClearWindow(RGB(0, 0, 255));
    GdiFillRect(0, 0, 8, 16, RGB(255, 0, 0));
    GdiDrawCharacter(8, 0, 'X', RGB(0, 255, 0));
    GdiDrawText(16, 0, "X", RGB(255, 128, 0));
    EXPECT_EQ(m_window.GetPixel(79, 63), 0x0000FFFFu);
    EXPECT_EQ(m_window.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(CellHasInk(1, 0, 0x00FF00FFu));
    EXPECT_TRUE(CellHasInk(2, 0, 0xFF8000FFu));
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
    constexpr std::uint32_t kBlue = 0x0000FFFFu;
    constexpr std::uint32_t kRed = 0xFF0000FFu;
    constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
    Window window(160, 96); // 20 x 6 character cells
    SetCurrentWindow(&window);
    GdiClearWindow(ColorRefFromRgba(kBlue));
    GdiFillRect(-20, -20, 60, 36, ColorRefFromRgba(kRed));
    GdiFillRect(150, 90, 40, 40, ColorRefFromRgba(kRed));
    const std::int32_t wrapped = GdiDrawText(0, 16, "0123456789ABCDEFGHIJKLMNOP", ColorRefFromRgba(kWhite));
    const std::int32_t cut = GdiDrawText(0, 48, "1\n2\n3\n4\n5", ColorRefFromRgba(kWhite));
    GdiDrawCharacter(152, 0, 'X', ColorRefFromRgba(kWhite));
    SetCurrentWindow(nullptr);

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
    EXPECT_EQ(wrapped, 32); // 20 characters on the first line, 6 on the second
    EXPECT_EQ(cut, 48);     // lines 3 to 5 start at 48, 64 and 80: "4" and "5" would pass the bottom

    auto cellHasInk = [&window](std::int32_t column, std::int32_t top) {
        for (std::int32_t y = top; y < top + 16; ++y)
            for (std::int32_t x = column * 8; x < column * 8 + 8; ++x)
                if (window.GetPixel(x, y) == kWhite)
                    return true;
        return false;
    };
    EXPECT_TRUE(cellHasInk(19, 16));  // "J" at the end of the first line
    EXPECT_TRUE(cellHasInk(5, 32));   // "P" ends the wrapped line
    EXPECT_FALSE(cellHasInk(6, 32));
    EXPECT_TRUE(cellHasInk(0, 80));   // "3", the last line that fits
    EXPECT_TRUE(cellHasInk(19, 0));   // the single character
}
