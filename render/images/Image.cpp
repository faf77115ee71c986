/*
 * Stores images of 1, 4, 8, 16, 24 or 32 bits per pixel and gives uniform access to their pixels.
 * Each depth has a table of four functions, for reading and writing a raw value or a colour;
 * Create looks the depth up, allocates the storage and points m_access at the matching table. An
 * image without storage points at a table of functions that do nothing, so m_access is never null.
 * Fill and the general path of Downsample work through these accessors, while FlipVertical and the
 * 32-bit path of Downsample handle the row bytes directly.
 */
#include "render/images/Image.h"

#include "foundation/math/Vector4.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// Byte offset of a pixel of a whole-byte depth.
std::ptrdiff_t Offset(const Image& image, std::int32_t x, std::int32_t y, std::int32_t bytesPerPixel)
{
    // Both factors are widened before multiplying, so the offset is not computed in 32-bit
    // integers where pointers are wider. The coordinates are not checked; callers must stay inside
    // the image.
    return static_cast<std::ptrdiff_t>(y) * image.GetPitch() + static_cast<std::ptrdiff_t>(x) * bytesPerPixel;
}

// No pixel storage: reads give 0, writes are ignored.
std::uint32_t GetRawNone(const Image&, std::int32_t, std::int32_t)
{
    return 0;
}
void SetRawNone(Image&, std::int32_t, std::int32_t, std::uint32_t) {}
Color32 GetColorNone(const Image&, std::int32_t, std::int32_t)
{
    return Color32(0u);
}
void SetColorNone(Image&, std::int32_t, std::int32_t, Color32) {}

// Palette depths.
Color32 GetColorIndexed(const Image& image, std::int32_t x, std::int32_t y)
{
    return image.GetPalette()[image.GetRawValue(x, y)];
}
void SetColorIndexed(Image& image, std::int32_t x, std::int32_t y, Color32 color)
{
    // Recolours the palette entry the pixel refers to, not the pixel's index, so every other pixel
    // with the same index changes colour too.
    image.GetPalette()[image.GetRawValue(x, y)] = color;
}

std::uint32_t GetRaw1(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t byte = image.GetRow(y)[x >> 3];
    // The leftmost pixel sits in the highest bit: x = 10 is byte 1, bit 5.
    return (byte >> (7 - (x & 7))) & 1u;
}
// ORs the bit in and so cannot clear one; the pixel must be 0 beforehand, as it is after Fill.
void SetRaw1(Image& image, std::int32_t x, std::int32_t y, std::uint32_t value)
{
    image.GetRow(y)[x >> 3] |= static_cast<std::uint8_t>((value & 1u) << (7 - (x & 7)));
}

std::uint32_t GetRaw4(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t byte = image.GetRow(y)[x >> 1];
    // Even columns lie in the high half of the byte, odd ones in the low half.
    return (x & 1) == 0 ? byte >> 4 : byte & 0x0Fu;
}
// ORs like the 1-bit writer: 3 written over 4 leaves 7, so each pixel can be written only once
// after the bytes are zeroed.
void SetRaw4(Image& image, std::int32_t x, std::int32_t y, std::uint32_t value)
{
    const std::uint32_t shift = (x & 1) == 0 ? 4 : 0;
    image.GetRow(y)[x >> 1] |= static_cast<std::uint8_t>((value & 0x0Fu) << shift);
}

std::uint32_t GetRaw8(const Image& image, std::int32_t x, std::int32_t y)
{
    return image.GetRow(y)[x];
}
void SetRaw8(Image& image, std::int32_t x, std::int32_t y, std::uint32_t value)
{
    image.GetRow(y)[x] = static_cast<std::uint8_t>(value);
}

// Whole-byte depths: the bytes of the pixel as a little-endian number.
template <std::int32_t Bytes>
std::uint32_t GetRawBytes(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, Bytes);
    std::uint32_t value = 0;
    // Runs from the last byte to the first so that byte 0 ends up lowest: the bytes 11 22 33 (hex)
    // give 0x332211.
    for (std::int32_t i = Bytes - 1; i >= 0; --i)
    {
        value = (value << 8) | pixel[i];
    }
    return value;
}
template <std::int32_t Bytes>
void SetRawBytes(Image& image, std::int32_t x, std::int32_t y, std::uint32_t value)
{
    std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, Bytes);
    for (std::int32_t i = 0; i < Bytes; ++i)
    {
        // Bits above the pixel's own width are dropped, so a 24-bit pixel ignores the top byte of
        // the value.
        pixel[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// 16 bits: byte 0 RRRRRGGG, byte 1 GGBBBBBA.
Color32 GetColor16(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 2);
    // Green straddles the two bytes: its upper three bits end byte 0 and its lower two begin byte
    // 1. Each channel is widened by a shift alone, so the brightest value reads back as 248, not
    // 255.
    const std::uint32_t green = ((pixel[0] & 0x07u) << 2) | (pixel[1] >> 6);
    const std::uint32_t blue = (pixel[1] >> 1) & 0x1Fu;
    return Color32(pixel[0] & 0xF8u, static_cast<std::uint8_t>(green << 3), static_cast<std::uint8_t>(blue << 3),
                   (pixel[1] & 1u) != 0 ? 255 : 0);
}
void SetColor16(Image& image, std::int32_t x, std::int32_t y, Color32 color)
{
    std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 2);
    const std::uint32_t green = color.GetGreen() >> 3;
    const std::uint32_t blue = color.GetBlue() >> 3;
    pixel[0] = static_cast<std::uint8_t>((color.GetRed() & 0xF8u) | (green >> 2));
    // Alpha has a single bit, set for exactly 255; 254 already reads back as 0. The colour (255,
    // 128, 64, 255) is stored as FC 11 and reads back as (248, 128, 64, 255).
    pixel[1] = static_cast<std::uint8_t>(((green & 3u) << 6) | (blue << 1) | (color.GetAlpha() == 255 ? 1u : 0u));
}

Color32 GetColor24(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 3);
    return Color32(pixel[0], pixel[1], pixel[2], 255);
}
// There is no room for alpha: it is dropped here, and GetColor24 reports 255.
void SetColor24(Image& image, std::int32_t x, std::int32_t y, Color32 color)
{
    std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 3);
    pixel[0] = color.GetRed();
    pixel[1] = color.GetGreen();
    pixel[2] = color.GetBlue();
}

Color32 GetColor32(const Image& image, std::int32_t x, std::int32_t y)
{
    const std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 4);
    return Color32(pixel[0], pixel[1], pixel[2], pixel[3]);
}
void SetColor32(Image& image, std::int32_t x, std::int32_t y, Color32 color)
{
    std::uint8_t* pixel = image.GetPixels() + Offset(image, x, y, 4);
    pixel[0] = color.GetRed();
    pixel[1] = color.GetGreen();
    pixel[2] = color.GetBlue();
    pixel[3] = color.GetAlpha();
}

// These tables have static lifetime, so images share them by plain pointer and never free them.
// The three palette depths differ only in how an index is packed and therefore share the colour
// functions.
constexpr Image::PixelAccess ACCESS_NONE{GetRawNone, SetRawNone, GetColorNone, SetColorNone};
constexpr Image::PixelAccess ACCESS_1{GetRaw1, SetRaw1, GetColorIndexed, SetColorIndexed};
constexpr Image::PixelAccess ACCESS_4{GetRaw4, SetRaw4, GetColorIndexed, SetColorIndexed};
constexpr Image::PixelAccess ACCESS_8{GetRaw8, SetRaw8, GetColorIndexed, SetColorIndexed};
constexpr Image::PixelAccess ACCESS_16{GetRawBytes<2>, SetRawBytes<2>, GetColor16, SetColor16};
constexpr Image::PixelAccess ACCESS_24{GetRawBytes<3>, SetRawBytes<3>, GetColor24, SetColor24};
constexpr Image::PixelAccess ACCESS_32{GetRawBytes<4>, SetRawBytes<4>, GetColor32, SetColor32};

// Ties a depth to its palette length and accessors; a palette size of 0 marks a depth that stores
// its colours in the pixels. Supporting a new depth takes an entry in LAYOUTS, which Create and
// IsWithinStorageLimit both consult.
struct DepthLayout
{
    std::int32_t bitsPerPixel;
    std::int32_t paletteSize;
    const Image::PixelAccess* access;
};

constexpr DepthLayout LAYOUTS[] = {
    {1, 2, &ACCESS_1},   {4, 16, &ACCESS_4},  {8, 256, &ACCESS_8},
    {16, 0, &ACCESS_16}, {24, 0, &ACCESS_24}, {32, 0, &ACCESS_32},
};

// Null for a depth not in the table. Create does not treat that as a failure, but makes an image
// without pixel storage.
const DepthLayout* FindLayout(std::int32_t bitsPerPixel)
{
    for (const DepthLayout& layout : LAYOUTS)
    {
        if (layout.bitsPerPixel == bitsPerPixel)
        {
            return &layout;
        }
    }
    return nullptr;
}

// Bytes per row, rounded up to a whole byte with no further padding: 10 pixels of 1 bit take 2
// bytes, 5 pixels of 24 bits take 15. QuantizeImage depends on 24-bit rows having no gap between
// them.
std::int64_t PitchFor(std::int32_t width, std::int32_t bitsPerPixel)
{
    return (static_cast<std::int64_t>(width) * bitsPerPixel + 7) / 8;
}
} // namespace

Image::Image() : m_access(&ACCESS_NONE) {}

Image::~Image() = default;

Image::Image(Image&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height), m_bitsPerPixel(other.m_bitsPerPixel), m_pitch(other.m_pitch),
      m_pixels(std::move(other.m_pixels)), m_palette(std::move(other.m_palette)), m_paletteSize(other.m_paletteSize),
      m_access(other.m_access)
{
    // The constructor has copied the sizes and the accessor pointer; without this reset the other
    // image would still claim a size and reach through pixels it no longer owns. It goes through
    // move assignment, so it does not call this constructor again.
    other = Image();
}

Image& Image::operator=(Image&& other) noexcept
{
    // Moving an image onto itself would otherwise end with its own sizes and accessors cleared
    // below.
    if (this != &other)
    {
        m_width = other.m_width;
        m_height = other.m_height;
        m_bitsPerPixel = other.m_bitsPerPixel;
        m_pitch = other.m_pitch;
        m_pixels = std::move(other.m_pixels);
        m_palette = std::move(other.m_palette);
        m_paletteSize = other.m_paletteSize;
        m_access = other.m_access;
        other.m_width = other.m_height = other.m_bitsPerPixel = other.m_pitch = other.m_paletteSize = 0;
        other.m_access = &ACCESS_NONE;
    }
    return *this;
}

// Drops the old contents first and records the size, depth and pitch last, so a failure leaves an
// empty image instead of a half-made one. The new pixels are not cleared. An unsupported depth
// succeeds, with its size and depth kept but a pitch of 0 and no pixels.
bool Image::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel)
{
    *this = Image();
    // A negative size describes no pixels; taken on into the pitch and byte count it would wrap them.
    if (width < 0 || height < 0)
    {
        return false;
    }
    if (!IsWithinStorageLimit(width, height, bitsPerPixel))
    {
        return false;
    }
    const DepthLayout* layout = FindLayout(bitsPerPixel);
    const std::int64_t pitch = layout != nullptr ? PitchFor(width, bitsPerPixel) : 0;
    const std::int64_t bytes = pitch * height;
    if (layout != nullptr)
    {
        // An image of zero width or height keeps null pixels, which the other methods take as
        // nothing to do; its palette is still allocated.
        if (bytes > 0)
        {
            m_pixels.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]);
            if (m_pixels == nullptr)
            {
                return false;
            }
        }
        if (layout->paletteSize > 0)
        {
            m_palette.reset(new (std::nothrow) Color32[static_cast<std::size_t>(layout->paletteSize)]);
            if (m_palette == nullptr)
            {
                // The pixels were already allocated; dropping them keeps the image empty, in step
                // with the size and accessors not yet set.
                m_pixels.reset();
                return false;
            }
            m_paletteSize = layout->paletteSize;
        }
        // Set only once both allocations have succeeded, so the real accessors are never paired
        // with storage that failed.
        m_access = layout->access;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_pitch = static_cast<std::int32_t>(pitch);
    return true;
}

// Works in 64 bits, so a byte count too large for 32 bits is compared at its true size instead of
// wrapping. A depth without a layout needs no bytes and passes for any size. Create rules out
// negative sizes before calling it.
bool Image::IsWithinStorageLimit(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel)
{
    const std::int64_t pitch = FindLayout(bitsPerPixel) != nullptr ? PitchFor(width, bitsPerPixel) : 0;
    return pitch * height <= MAXIMUM_PIXEL_BYTES;
}

// Since the size and depth outlive the storage, test GetPixels for null, not the size, to learn
// whether pixels are there.
void Image::Free()
{
    // The size and depth stay, but the pitch and the accessors follow the storage: a pixel read after
    // Free gives 0 and a write changes nothing, instead of reaching freed memory.
    m_pixels.reset();
    m_palette.reset();
    m_paletteSize = 0;
    m_pitch = 0;
    m_access = &ACCESS_NONE;
}

// A palette image gets the colour in every palette entry, so all its pixels show it whatever their
// index; other depths are written pixel by pixel through SetColor and take on that depth's
// precision.
void Image::Fill(const Vector4& channels)
{
    const Color32 color(channels);
    if (m_palette != nullptr)
    {
        std::fill_n(m_palette.get(), m_paletteSize, color);
        // An image's pixels are not cleared when it is made: setting the palette alone would leave the
        // indices undefined, and a filled image written out (TgaWriter) would carry undefined bytes into
        // the file. Index 0 shows the same colour, and 1- and 4-bit pixels are then ready for
        // SetRawValue, which ORs into them.
        if (m_pixels != nullptr)
        {
            std::memset(m_pixels.get(), 0, static_cast<std::size_t>(m_pitch) * static_cast<std::size_t>(m_height));
        }
        return;
    }
    if (m_pixels == nullptr)
    {
        return;
    }
    for (std::int32_t y = 0; y < m_height; ++y)
    {
        for (std::int32_t x = 0; x < m_width; ++x)
        {
            SetColor(x, y, color);
        }
    }
}

// Swaps rows from the outside inwards: with 5 rows, 0 with 4 and 1 with 3, while row 2 stays.
// Whole pitches are swapped, so the packed 1- and 4-bit depths need no special handling.
void Image::FlipVertical()
{
    if (m_pixels == nullptr)
    {
        return;
    }
    for (std::int32_t top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom)
    {
        std::swap_ranges(GetRow(top), GetRow(top) + m_pitch, GetRow(bottom));
    }
}

// Halves the source into a destination the caller has already created, each pixel being the mean
// of a 2 by 2 block. Halving rounds down: a source 5 wide fills 2 columns and its last column is
// not used, and one that is 1 wide fills none.
void Image::Downsample(const Image& source, Image& destination)
{
    // Rows and accessors do not check their coordinates: a destination wider or taller than half the
    // source would have the loops read past the source's last row or column, into memory that is not the
    // image's. So only destination pixels whose four source pixels exist are written. An image without
    // pixel storage (no size, or a depth without pixels) has none to read or write.
    const std::int32_t width = std::min(destination.GetWidth(), source.GetWidth() / 2);
    const std::int32_t height = std::min(destination.GetHeight(), source.GetHeight() / 2);
    if (source.GetPixels() == nullptr || destination.GetPixels() == nullptr)
    {
        return;
    }
    // With equal 32-bit layouts the channels can be averaged byte by byte, giving the same result
    // as the general path without a function call per pixel.
    if (source.GetBitsPerPixel() == 32 && destination.GetBitsPerPixel() == 32)
    {
        for (std::int32_t y = 0; y < height; ++y)
        {
            const std::uint8_t* upper = source.GetRow(2 * y);
            const std::uint8_t* lower = source.GetRow(2 * y + 1);
            std::uint8_t* target = destination.GetRow(y);
            for (std::int32_t x = 0; x < width; ++x)
            {
                for (std::int32_t channel = 0; channel < 4; ++channel)
                {
                    // Two source pixels of four bytes make one destination pixel, hence 8 * x; the
                    // right-hand neighbour is 4 bytes on. For x = 3 the block starts at byte 24,
                    // and its right column at byte 28.
                    const std::int32_t left = 8 * x + channel;
                    const std::uint32_t sum = upper[left] + upper[left + 4] + lower[left] + lower[left + 4];
                    // Four bytes add up to at most 1020, so the shifted result fits a byte. The
                    // fraction is cut off: 10, 11, 11, 11 sum to 43 and give 10.
                    target[4 * x + channel] = static_cast<std::uint8_t>(sum >> 2);
                }
            }
        }
        return;
    }
    // Goes through colours, so the two depths may differ. Alpha is averaged as well: one
    // transparent pixel among three opaque ones gives 191, which a 16-bit destination stores as
    // transparent.
    for (std::int32_t y = 0; y < height; ++y)
    {
        for (std::int32_t x = 0; x < width; ++x)
        {
            const Color32 a = source.GetColor(2 * x, 2 * y);
            const Color32 b = source.GetColor(2 * x + 1, 2 * y);
            const Color32 c = source.GetColor(2 * x, 2 * y + 1);
            const Color32 d = source.GetColor(2 * x + 1, 2 * y + 1);
            const auto mean = [](std::uint32_t p, std::uint32_t q, std::uint32_t r, std::uint32_t s) {
                return static_cast<std::uint8_t>((p + q + r + s) >> 2);
            };
            destination.SetColor(x, y,
                                 Color32(mean(a.GetRed(), b.GetRed(), c.GetRed(), d.GetRed()),
                                         mean(a.GetGreen(), b.GetGreen(), c.GetGreen(), d.GetGreen()),
                                         mean(a.GetBlue(), b.GetBlue(), c.GetBlue(), d.GetBlue()),
                                         mean(a.GetAlpha(), b.GetAlpha(), c.GetAlpha(), d.GetAlpha())));
        }
    }
}
