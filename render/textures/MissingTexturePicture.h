#pragma once

#include <cstdint>

// The picture that stands in for a texture whose data cannot be found: 32 x 32 pixels of three bytes
// each (red, green, blue), magenta crossed by two black diagonals. These 3072 bytes are the contents
// of the default resource "Vantorel/MissingTexture".
namespace MissingTexturePicture
{
constexpr std::int32_t WIDTH = 32;
constexpr std::int32_t HEIGHT = 32;
constexpr std::int32_t BITS_PER_PIXEL = 24;
constexpr std::uint32_t SIZE = WIDTH * HEIGHT * 3;

const std::uint8_t* GetPixels();
} // namespace MissingTexturePicture
