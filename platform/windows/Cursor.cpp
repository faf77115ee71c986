/*
 * Keeps bitmaps, icons and one process-wide cursor state in memory. Bitmaps feed
 * CreateIconIndirect, whose icons own copies, and SetCursor stores a plain pointer to such an icon
 * without owning it. The functions that touch the shared state hold its mutex while they do, so
 * they may be called from several threads.
 */
#include "platform/windows/Cursor.h"

#include <cstring>
#include <mutex>

namespace
{
struct CursorState
{
    std::mutex lock;
    std::int32_t displayCount = 0;
    HCURSOR current = nullptr;
    std::uint32_t setCursorCalls = 0;
    POINT position{0, 0};
};

CursorState& SharedCursorState()
{
    static CursorState state;
    return state;
}

bool IsSupportedDepth(std::uint32_t bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 32;
}
} // namespace

BitmapObject::BitmapObject(std::int32_t width, std::int32_t height, std::uint32_t bitsPerPixel, const void* bits)
    : m_width(width)
    , m_height(height)
    , m_bitsPerPixel(bitsPerPixel)
    , m_stride(StrideOf(width, bitsPerPixel))
    , m_bits(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height))
{
    // Reads stride times height bytes, so the caller's rows must carry the same 16-bit padding.
    // Without bits the vector's zeros stay.
    if (bits != nullptr)
        std::memcpy(m_bits.data(), bits, m_bits.size());
}

std::uint32_t BitmapObject::StrideOf(std::int32_t width, std::uint32_t bitsPerPixel)
{
    const std::uint64_t rowBits = static_cast<std::uint64_t>(width) * bitsPerPixel;
    // Rounds up to whole 16-bit words, then counts bytes: 17 monochrome pixels give (17 + 15) / 16
    // * 2 = 4.
    return static_cast<std::uint32_t>((rowBits + 15) / 16 * 2);
}

std::uint32_t BitmapObject::GetPixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* row = m_bits.data() + static_cast<std::size_t>(y) * m_stride;
    // The leftmost pixel is the highest bit of its byte: x = 10 reads byte 1 shifted right by 5.
    if (m_bitsPerPixel == 1)
        return (row[x / 8] >> (7 - x % 8)) & 1u;
    std::uint32_t value = 0;
    // Copied bytewise because the byte buffer promises no alignment for a 32-bit read; the value
    // is in the machine's byte order.
    std::memcpy(&value, row + static_cast<std::size_t>(x) * 4, sizeof(value));
    return value;
}

// Dereferences both bitmaps unchecked; CreateIconIndirect tests them first.
IconObject::IconObject(const ICONINFO& info)
    : m_isIcon(info.fIcon)
    , m_hotspotX(info.xHotspot)
    , m_hotspotY(info.yHotspot)
    , m_mask(*info.hbmMask)
    , m_color(*info.hbmColor)
{
}

HBITMAP CreateBitmap(std::int32_t width, std::int32_t height, std::uint32_t planes, std::uint32_t bitsPerPixel,
                     const void* bits)
{
    // Sizes are checked before construction, where a negative height cast to size_t would ask for
    // a huge buffer.
    if (width <= 0 || height <= 0 || planes != 1 || !IsSupportedDepth(bitsPerPixel))
        return nullptr;
    return new BitmapObject(width, height, bitsPerPixel, bits);
}

bool DeleteObject(HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return false;
    delete bitmap;
    return true;
}

HICON CreateIconIndirect(const ICONINFO* info)
{
    if (info == nullptr || info->hbmMask == nullptr || info->hbmColor == nullptr)
        return nullptr;
    if (info->hbmMask->GetWidth() != info->hbmColor->GetWidth() ||
        info->hbmMask->GetHeight() != info->hbmColor->GetHeight())
        return nullptr;
    return new IconObject(*info);
}

bool DestroyIcon(HICON icon)
{
    if (icon == nullptr)
        return false;
    CursorState& state = SharedCursorState();
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // Forgets the icon before it is freed, or GetCursor would hand out a dangling pointer.
        if (state.current == icon)
            state.current = nullptr;
    }
    delete icon;
    return true;
}

std::int32_t ShowCursor(bool show)
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Calls nest: two hides from 0 give -2, and it takes two shows to bring the cursor back.
    state.displayCount += show ? 1 : -1;
    return state.displayCount;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Counts each call, including those that pass null or the cursor already current.
    ++state.setCursorCalls;
    HCURSOR previous = state.current;
    state.current = cursor;
    return previous;
}

HCURSOR GetCursor()
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.current;
}

std::int32_t GetCursorDisplayCount()
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.displayCount;
}

std::uint32_t GetSetCursorCallCount()
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.setCursorCalls;
}

void ResetCursorState()
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.displayCount = 0;
    state.current = nullptr;
    state.setCursorCalls = 0;
    state.position = POINT{0, 0};
}

bool GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return false;
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    *point = state.position;
    return true;
}

bool SetCursorPos(std::int32_t x, std::int32_t y)
{
    CursorState& state = SharedCursorState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.position = POINT{x, y};
    return true;
}
