/*
 * Builds the picture at compile time, so GetPixels only hands out a pointer to constant data that
 * lives as long as the program.
 */
#include "render/textures/MissingTexturePicture.h"

#include <array>

namespace
{
constexpr std::array<std::uint8_t, MissingTexturePicture::SIZE> MakePixels()
{
    std::array<std::uint8_t, MissingTexturePicture::SIZE> pixels{};
    for (std::int32_t y = 0; y < MissingTexturePicture::HEIGHT; ++y)
    {
        for (std::int32_t x = 0; x < MissingTexturePicture::WIDTH; ++x)
        {
            // The second diagonal starts at the top right: x is 31 in row 0 and 0 in row 31.
            const bool diagonal = x == y || x == MissingTexturePicture::WIDTH - 1 - y;
            const std::uint8_t level = diagonal ? 0 : 255;
            // Rows are packed without padding: x 2, y 1 starts at 3 * (32 + 2) = 102.
            const std::int32_t offset = 3 * (y * MissingTexturePicture::WIDTH + x);
            pixels[offset] = level;
            pixels[offset + 1] = 0;
            pixels[offset + 2] = level;
        }
    }
    return pixels;
}

constexpr std::array<std::uint8_t, MissingTexturePicture::SIZE> PIXELS = MakePixels();
} // namespace

const std::uint8_t* MissingTexturePicture::GetPixels()
{
    return PIXELS.data();
}
