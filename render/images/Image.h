#pragma once

#include "foundation/math/Color32.h"

#include <cstdint>
#include <memory>

class Vector4;

// A picture in main memory: decoded image files, texture uploads, mip levels and the debug font.
//
// Rows are stored top row first, pitch bytes apart. Depths of 1, 4 and 8 bits per pixel index a palette
// of 2, 16 or 256 colours (opaque black when created); 16-bit pixels are RRRRRGGG GGBBBBBA in two bytes;
// 24- and 32-bit pixels are the bytes red, green, blue (, alpha) whatever order the file stored.
// Any other depth gives an image that only carries its size: no pixels, pitch 0. Its accessors read 0
// and ignore writes: without accessors, a caller asking such an image for a pixel would call through a
// null function pointer and crash.
//
// The accessors do not check their coordinates: x and y must lie inside the image.
class Image
{
public:
    // Bytes of pixel storage an image may have at most. The pitch is a 32-bit signed number, and an image
    // read from a file is as large as its header says: without a bound on the whole storage a damaged
    // header (65,535 by 65,535 pixels of four bytes) would make the reader ask for 16 GiB before finding
    // the file short, and the colour quantiser, which counts an image's bytes in 32 bits, would wrap.
    static constexpr std::int64_t MAXIMUM_PIXEL_BYTES = INT32_MAX;

    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // Replaces whatever the image held with uninitialised pixels of the size and depth. False, leaving
    // an empty image, for a negative size, storage above MAXIMUM_PIXEL_BYTES or a failed allocation.
    bool Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
    // Whether Create's bound lets an image of the size and depth have its pixels: false when its storage
    // would take more than MAXIMUM_PIXEL_BYTES.
    static bool IsWithinStorageLimit(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel);
    // Frees pixels and palette; the image keeps its size and depth.
    void Free();

    std::int32_t GetWidth() const { return m_width; }
    std::int32_t GetHeight() const { return m_height; }
    std::int32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
    std::int32_t GetPitch() const { return m_pitch; }
    std::uint8_t* GetPixels() { return m_pixels.get(); }
    const std::uint8_t* GetPixels() const { return m_pixels.get(); }
    std::uint8_t* GetRow(std::int32_t y) { return m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_pitch; }
    const std::uint8_t* GetRow(std::int32_t y) const
    {
        return m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_pitch;
    }
    // Null for depths without a palette.
    Color32* GetPalette() { return m_palette.get(); }
    const Color32* GetPalette() const { return m_palette.get(); }
    std::int32_t GetPaletteSize() const { return m_paletteSize; }

    // The stored value of a pixel: a palette index, the 16-bit word, or the little-endian bytes.
    std::uint32_t GetRawValue(std::int32_t x, std::int32_t y) const { return m_access->getRaw(*this, x, y); }
    // For 1 and 4 bits the value is ORed into the pixel's bits, which must be 0 before.
    void SetRawValue(std::int32_t x, std::int32_t y, std::uint32_t value) { m_access->setRaw(*this, x, y, value); }
    Color32 GetColor(std::int32_t x, std::int32_t y) const { return m_access->getColor(*this, x, y); }
    // For palette depths this changes the palette entry the pixel indexes.
    void SetColor(std::int32_t x, std::int32_t y, Color32 color) { m_access->setColor(*this, x, y, color); }

    // Every pixel becomes the colour (channels 0 to 1): palette depths set every palette entry to it
    // and every index to 0.
    void Fill(const Vector4& channels);
    // Exchanges row i with row height - 1 - i.
    void FlipVertical();

    // The 2 x 2 box reduction: destination pixel (x, y) gets, per channel, the truncated mean of source
    // pixels (2x, 2y), (2x + 1, 2y), (2x, 2y + 1) and (2x + 1, 2y + 1). Only destination pixels whose
    // four source pixels exist are written.
    static void Downsample(const Image& source, Image& destination);

    // The pixel accessors of one depth.
    struct PixelAccess
    {
        std::uint32_t (*getRaw)(const Image& image, std::int32_t x, std::int32_t y);
        void (*setRaw)(Image& image, std::int32_t x, std::int32_t y, std::uint32_t value);
        Color32 (*getColor)(const Image& image, std::int32_t x, std::int32_t y);
        void (*setColor)(Image& image, std::int32_t x, std::int32_t y, Color32 color);
    };

private:
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_bitsPerPixel = 0;
    std::int32_t m_pitch = 0;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    std::unique_ptr<Color32[]> m_palette;
    std::int32_t m_paletteSize = 0;
    const PixelAccess* m_access;
};
