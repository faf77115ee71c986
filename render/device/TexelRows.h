#pragma once

#include <cstdint>

// Rows of pixels in main memory as images hold them: 24-bit pixels are bytes red, green, blue; 32-bit
// pixels red, green, blue, alpha; rows one pitch apart, row 0 first.
struct PixelRows
{
    std::uint8_t* pixels;
    std::int32_t pitch;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bitsPerPixel;
};

// Converts width pixels of each of rows rows into D3DFMT_A8R8G8B8 texels (bytes blue, green, red,
// alpha; 255 for 24-bit pixels). Other bit depths copy nothing.
void CopyPixelsToTexels(const std::uint8_t* pixels, std::int32_t pixelPitch, std::int32_t bitsPerPixel,
                        std::uint8_t* texels, std::int32_t texelPitch, std::int32_t width, std::int32_t rows);

// The reverse: 24-bit pixels drop the alpha, 32-bit pixels take the texel with blue and red exchanged.
// Other bit depths copy nothing.
void CopyTexelsToPixels(const std::uint8_t* texels, std::int32_t texelPitch, std::uint8_t* pixels,
                        std::int32_t pixelPitch, std::int32_t bitsPerPixel, std::int32_t width, std::int32_t rows);
