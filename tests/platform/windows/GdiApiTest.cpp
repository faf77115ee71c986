/*
 * Draws through a device context and reads the result back from the window's own pixels, which are
 * packed as red, green, blue, alpha. Also covers null handles and the lifetime of a window's
 * context.
 */
#include "platform/windows/GdiApi.h"
#include "platform/windows/Window.h"

#include <gtest/gtest.h>

TEST(GdiApi, DrawsOpaqueRgbaPixelsIntoTheWindow)
{
    Window window(4, 3);
    HDC context = GetDC(&window);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(SetPixelV(context, 0, 0, RGB(0x11, 0x22, 0x33)));
    // Columns run from 0 to 3, so x = 4 is just outside and is refused.
    EXPECT_FALSE(SetPixelV(context, 4, 0, RGB(0x11, 0x22, 0x33)));
    HBRUSH brush = CreateSolidBrush(ColorRefFromRgba(0xAABBCC00u));
    // Clipped to the 4 x 3 window, this covers columns 2 to 3 and rows 0 to 1. The bottom edge is
    // exclusive, so pixel (2, 2) stays untouched.
    const RECT rectangle{2, -5, 100, 2};
    EXPECT_EQ(FillRect(context, &rectangle, brush), 1);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_EQ(ReleaseDC(&window, context), 1);

    EXPECT_EQ(window.GetPixel(0, 0), 0x112233FFu);
    // The brush was made from a colour with alpha 00, yet the pixel is stored with alpha FF.
    EXPECT_EQ(window.GetPixel(2, 0), 0xAABBCCFFu);
    EXPECT_EQ(window.GetPixel(3, 1), 0xAABBCCFFu);
    EXPECT_EQ(window.GetPixel(1, 1), 0u);
    EXPECT_EQ(window.GetPixel(2, 2), 0u);
}

TEST(GdiApi, NoWindowMeansNoContext)
{
    EXPECT_EQ(GetDC(nullptr), nullptr);
    EXPECT_FALSE(SetPixelV(nullptr, 0, 0, 0));
    EXPECT_EQ(ReleaseDC(nullptr, nullptr), 0);
}

// A window owns its context: every GetDC hands out the same one, and releasing it leaves it drawing.
TEST(GdiApi, AWindowKeepsItsOwnContext)
{
    Window window(2, 2);
    Window other(2, 2);
    HDC context = GetDC(&window);
    EXPECT_EQ(GetDC(&window), context);
    EXPECT_NE(GetDC(&other), context);
    EXPECT_EQ(ReleaseDC(&window, context), 1);
    EXPECT_TRUE(SetPixelV(context, 1, 1, RGB(0x11, 0x22, 0x33)));
    EXPECT_EQ(window.GetPixel(1, 1), 0x112233FFu);
}
