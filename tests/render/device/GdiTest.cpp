/*
 * Checks that fills and single pixels reach the opened window as opaque colours and that what lies
 * outside it is dropped.
 */
#include "platform/windows/Window.h"
#include "render/device/Gdi.h"

#include <gtest/gtest.h>

TEST(Gdi, DrawsOpaquePixelsIntoTheOpenedWindow)
{
    Window window(8, 8);
    GdiOpen(&window, 8, 8);
    GdiSolidFill(6, 6, 4, 4, 0x11223344u);
    GdiPutPixel(0, 0, 0xFF000000u);
    GdiPutPixel(-1, 0, 0xFF000000u);
    // The low byte 0x44 becomes 0xFF. The 4 x 4 fill starting at (6, 6) leaves 2 x 2 pixels inside
    // the 8 x 8 window.
    EXPECT_EQ(window.GetPixel(6, 6), 0x112233FFu);
    EXPECT_EQ(window.GetPixel(7, 7), 0x112233FFu);
    EXPECT_EQ(window.GetPixel(5, 6), 0u);
    EXPECT_EQ(window.GetPixel(0, 0), 0xFF0000FFu);
    // The window is a local, so it is detached before it goes out of scope.
    GdiOpen(nullptr, 0, 0);
}
