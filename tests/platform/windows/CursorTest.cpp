/*
 * Covers the cursor's display count, the current cursor, and the bitmaps and icons behind it.
 * Bitmaps are combined into an icon, which can then be made the current cursor until it is
 * destroyed.
 */
#include "platform/windows/Cursor.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// The display count and current cursor outlive a single test, so they are reset on both sides: no
// test starts from, or leaves behind, a changed state.
class CursorTest : public ::testing::Test
{
protected:
    CursorTest() { ResetCursorState(); }
    ~CursorTest() override { ResetCursorState(); }
};

TEST_F(CursorTest, ShowCursorCountsAndAnswersTheNewDisplayCount)
{
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(GetCursorDisplayCount(), -1);
}

TEST_F(CursorTest, AnIconKeepsCopiesOfItsBitmapsAndStopsBeingCurrentWhenDestroyed)
{
    // 17 pixels wide: monochrome rows take 4 bytes (padded to 16 bits).
    const std::uint8_t maskBits[4] = {0x80, 0x00, 0x80, 0x00};
    std::uint32_t colourBits[17] = {};
    colourBits[16] = 0x00ABCDEFu;
    HBITMAP mask = CreateBitmap(17, 1, 1, 1, maskBits);
    HBITMAP colour = CreateBitmap(17, 1, 1, 32, colourBits);
    const ICONINFO info{false, 3, 4, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    // The source bitmaps go before the icon is read, so the pixel checks below can pass only on
    // the icon's own copies.
    DeleteObject(mask);
    DeleteObject(colour);

    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetMask().GetStride(), 4u);
    // The highest bit of a byte is its leftmost pixel: 0x80 in byte 0 sets pixel 0, and 0x80 in
    // byte 2 sets pixel 16.
    EXPECT_EQ(icon->GetMask().GetPixel(0, 0), 1u);
    EXPECT_EQ(icon->GetMask().GetPixel(1, 0), 0u);
    EXPECT_EQ(icon->GetMask().GetPixel(16, 0), 1u);
    EXPECT_EQ(icon->GetColor().GetPixel(16, 0), 0x00ABCDEFu);
    EXPECT_EQ(icon->GetColor().GetPixel(17, 0), 0u) << "outside the bitmap";

    EXPECT_EQ(SetCursor(icon), nullptr);
    // SetCursor answers the previous cursor: null the first time, the icon itself the second.
    EXPECT_EQ(SetCursor(icon), icon);
    DestroyIcon(icon);
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(CursorTest, BitmapsOfOtherDepthsAndIconsOfMismatchedBitmapsAreRefused)
{
    EXPECT_EQ(CreateBitmap(2, 2, 1, 24, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(0, 2, 1, 1, nullptr), nullptr);

    HBITMAP mask = CreateBitmap(2, 2, 1, 1, nullptr);
    // One pixel wider than the mask, which is enough for the icon to be refused.
    HBITMAP colour = CreateBitmap(3, 2, 1, 32, nullptr);
    const ICONINFO info{false, 0, 0, mask, colour};
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);
    DeleteObject(mask);
    DeleteObject(colour);
}
} // namespace
