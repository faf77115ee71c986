/*
 * Converts rows between image pixels and four-byte texels by exchanging bytes 0 and 2; neither
 * function checks bounds, so callers first limit width and rows to what both buffers hold.
 */
#include "render/device/TexelRows.h"

void CopyPixelsToTexels(const std::uint8_t* pixels, std::int32_t pixelPitch, std::int32_t bitsPerPixel,
                        std::uint8_t* texels, std::int32_t texelPitch, std::int32_t width, std::int32_t rows)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return;
    const std::int32_t pixelBytes = bitsPerPixel / 8;
    for (std::int32_t row = 0; row < rows; ++row)
    {
        // Starting from the pitch skips row padding: five 24-bit pixels fill 15 bytes of a 16-byte
        // pitch. Widening first keeps the product from overflowing 32 bits.
        const std::uint8_t* source = pixels + static_cast<std::intptr_t>(row) * pixelPitch;
        std::uint8_t* texel = texels + static_cast<std::intptr_t>(row) * texelPitch;
        for (std::int32_t x = 0; x < width; ++x, source += pixelBytes, texel += 4)
        {
            texel[0] = source[2];
            texel[1] = source[1];
            texel[2] = source[0];
            texel[3] = pixelBytes == 4 ? source[3] : 255;
        }
    }
}

void CopyTexelsToPixels(const std::uint8_t* texels, std::int32_t texelPitch, std::uint8_t* pixels,
                        std::int32_t pixelPitch, std::int32_t bitsPerPixel, std::int32_t width, std::int32_t rows)
{
    // ToImage's images of 0 bits return here, before any pointer is used.
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return;
    const std::int32_t pixelBytes = bitsPerPixel / 8;
    for (std::int32_t row = 0; row < rows; ++row)
    {
        const std::uint8_t* texel = texels + static_cast<std::intptr_t>(row) * texelPitch;
        std::uint8_t* target = pixels + static_cast<std::intptr_t>(row) * pixelPitch;
        for (std::int32_t x = 0; x < width; ++x, texel += 4, target += pixelBytes)
        {
            target[0] = texel[2];
            target[1] = texel[1];
            target[2] = texel[0];
            // In a 24-bit row, byte 3 belongs to the next pixel or, after the last, lies outside
            // the row's pixels.
            if (pixelBytes == 4)
                target[3] = texel[3];
        }
    }
}
