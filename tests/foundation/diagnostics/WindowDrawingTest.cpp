#include "foundation/diagnostics/InputServices.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
constexpr std::uint32_t kInk = 0xFFFFFFFFu;

// A window of 10 x 4 character cells.
class WindowDrawing : public ::testing::Test
{
protected:
    void SetUp() override { SetCurrentWindow(&m_window); }
    void TearDown() override { SetCurrentWindow(nullptr); }

    bool CellHasInk(std::int32_t column, std::int32_t line) const
    {
        for (std::int32_t y = line * 16; y < line * 16 + 16; ++y)
            for (std::int32_t x = column * 8; x < column * 8 + 8; ++x)
                if (m_window.GetPixel(x, y) == kInk)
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
        {"a\n", 16, 0, 0},
        {"a\n\n", 32, 0, 0},
        {"a\nb", 32, 0, 1},
        {"0123456789AB", 32, 1, 1},   // wraps at the right edge
        {"\tX", 16, 0, 0},            // a tab at column 0 stays
        {"ab\tX", 16, 4, 0},          // a tab moves to the next multiple of 4
        {"abcd\tX", 16, 4, 0},        // ... and stays at one
        {"1\n2\n3\n4\n5\n6", 64, 0, 3}, // stops at the bottom edge
    };
    for (const Case& test : cases)
    {
        m_window.FillRect(0, 0, 80, 64, 0);
        EXPECT_EQ(GdiDrawText(test.text, 0, 0, kInk), test.height) << test.text;
        if (test.inkColumn >= 0)
        {
            EXPECT_TRUE(CellHasInk(test.inkColumn, test.inkLine)) << test.text;
        }
    }
    m_window.FillRect(0, 0, 80, 64, 0);
    GdiDrawText("ab \tX", 0, 0, kInk);
    EXPECT_FALSE(CellHasInk(2, 0)); // a blank draws nothing
    EXPECT_FALSE(CellHasInk(3, 0));
}

TEST_F(WindowDrawing, RectanglesAreClippedToTheWindow)
{
    GdiClearWindow(0x0000FFFFu);
    GdiFillRect(-5, -5, 10, 10, kInk);
    GdiFillRect(75, 60, 100, 100, kInk);
    EXPECT_EQ(m_window.GetPixel(0, 0), kInk);
    EXPECT_EQ(m_window.GetPixel(4, 4), kInk);
    EXPECT_EQ(m_window.GetPixel(5, 5), 0x0000FFFFu);
    EXPECT_EQ(m_window.GetPixel(79, 63), kInk);
    EXPECT_EQ(m_window.GetPixel(74, 63), 0x0000FFFFu);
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
