#include "input/cursor/CursorFromPicture.h"

#include "input/cursor/CursorPicture.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t OPAQUE_ALPHA_BIT = 0x80000000u;
constexpr std::uint32_t COLOUR_BITS = 0x00FFFFFFu;

// A negative hot spot is taken as 0: converting a negative float to the cursor's unsigned hot spot is
// undefined, and in practice wraps to a point billions of pixels off the picture.
std::uint32_t TruncateHotSpot(float value)
{
    return static_cast<std::uint32_t>(std::max(0.0f, value));
}
} // namespace

HCURSOR CreateCursorFromPicture(CursorPicture& picture, float hotSpotX, float hotSpotY)
{
    const std::int32_t width = picture.GetWidth();
    const std::int32_t height = picture.GetHeight();
    std::vector<std::uint32_t> pixels;
    // A picture without pixels to read (no size, not lockable, or not of 32-bit colour with alpha) gives
    // no Windows cursor: its entry then sets none, as an unregistered name does, instead of reading a
    // picture of another pixel size as 32-bit words past the end of its bytes.
    if (width <= 0 || height <= 0 || !picture.ReadPixels(pixels) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;

    const std::uint32_t maskStride = BitmapObject::StrideOf(width, 1);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride) * static_cast<std::size_t>(height), 0);
    std::vector<std::uint32_t> colour(pixels.size(), 0);
    for (std::int32_t y = 0; y < height; ++y)
    {
        for (std::int32_t x = 0; x < width; ++x)
        {
            const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if ((pixels[index] & OPAQUE_ALPHA_BIT) != 0)
                colour[index] = pixels[index] & COLOUR_BITS;
            else
                mask[static_cast<std::size_t>(y) * maskStride + static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
        }
    }

    HBITMAP maskBitmap = CreateBitmap(width, height, 1, 1, mask.data());
    HBITMAP colourBitmap = CreateBitmap(width, height, 1, 32, colour.data());
    const ICONINFO info{false, TruncateHotSpot(hotSpotX), TruncateHotSpot(hotSpotY), maskBitmap, colourBitmap};
    HCURSOR cursor = CreateIconIndirect(&info);
    DeleteObject(maskBitmap);
    DeleteObject(colourBitmap);
    return cursor;
}
