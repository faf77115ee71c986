#pragma once

#include "platform/windows/Rect.h"

#include <cstdint>
#include <vector>

// Cursors of the Windows services layer: the display counter behind ShowCursor, the cursor SetCursor
// makes current, bitmaps, and icons made from a mask and a colour bitmap. Nothing is shown on a screen;
// tests read the counter, the current cursor and the icons' bitmaps back.

// A bitmap as CreateBitmap takes it: rows from the top, each padded to a multiple of 16 bits.
class BitmapObject
{
public:
    BitmapObject(std::int32_t width, std::int32_t height, std::uint32_t bitsPerPixel, const void* bits);

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::uint32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    std::uint32_t GetStride() const { return m_stride; }
    // The pixel's value: 0 or 1 for a monochrome bitmap, the 32-bit value for 32 bits per pixel, 0
    // outside the bitmap.
    std::uint32_t GetPixel(std::int32_t x, std::int32_t y) const;

    // The bytes of a row padded to 16 bits.
    static std::uint32_t StrideOf(std::int32_t width, std::uint32_t bitsPerPixel);

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::uint32_t m_bitsPerPixel;
    std::uint32_t m_stride;
    std::vector<std::uint8_t> m_bits;
};

using HBITMAP = BitmapObject*;

struct ICONINFO
{
    bool fIcon; // false: a cursor with the hot spot below
    std::uint32_t xHotspot;
    std::uint32_t yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

// An icon or cursor with its own copies of the two bitmaps.
class IconObject
{
public:
    explicit IconObject(const ICONINFO& info);

    bool IsIcon() const { return m_isIcon; }
    std::uint32_t GetHotspotX() const { return m_hotspotX; }
    std::uint32_t GetHotspotY() const { return m_hotspotY; }
    const BitmapObject& GetMask() const { return m_mask; }
    const BitmapObject& GetColor() const { return m_color; }

private:
    bool m_isIcon;
    std::uint32_t m_hotspotX;
    std::uint32_t m_hotspotY;
    BitmapObject m_mask;
    BitmapObject m_color;
};

using HICON = IconObject*;
using HCURSOR = IconObject*;

// Supported depths are 1 and 32 bits per pixel; bits may be null (all zero). Null for another depth
// or a size that is not positive.
HBITMAP CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bitsPerPixel,
                     const void* bits);
bool DeleteObject(HBITMAP bitmap);
// The icon copies both bitmaps; the caller still deletes its own. Null when a bitmap is missing or
// the two sizes differ.
HICON CreateIconIndirect(const ICONINFO* info);
bool DestroyIcon(HICON icon);

// Adds one to the display counter for show, takes one away for hide, and returns the new count; the
// cursor is shown while the count is not negative.
std::int32_t ShowCursor(bool show);
// Makes the cursor current (null: no cursor) and returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The cursor's position in screen coordinates; (0, 0) at the start. Moving it sends no message.
bool GetCursorPos(POINT* point);
bool SetCursorPos(std::int32_t x, std::int32_t y);

// Test hooks: the display counter, the number of SetCursor calls, and going back to the first state
// (count 0, no cursor, no calls, the position at (0, 0)).
std::int32_t GetCursorDisplayCount();
std::uint32_t GetSetCursorCallCount();
void ResetCursorState();
