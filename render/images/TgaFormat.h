#pragma once

#include <cstdint>

// The parts of the Truevision TGA format that the engine reads and writes. All numbers are
// little-endian.
namespace TgaFormat
{
// Bytes: ID length, colour-map type, image type, first map index (2), map length (2), map entry size
// in bits, x origin (2), y origin (2), width (2), height (2), pixel depth, descriptor.
constexpr std::uint32_t HEADER_SIZE = 18;

constexpr std::uint8_t TYPE_COLOR_MAPPED = 1;
constexpr std::uint8_t TYPE_TRUE_COLOR = 2;
constexpr std::uint8_t TYPE_COLOR_MAPPED_RLE = 9;
constexpr std::uint8_t TYPE_TRUE_COLOR_RLE = 10;

// Descriptor bit: row 0 is the top row (else the bottom row).
constexpr std::uint8_t DESCRIPTOR_TOP_LEFT = 0x20;

// A colour-mapped image indexes at most this many map entries.
constexpr std::uint32_t MAXIMUM_MAP_ENTRIES = 256;

// Run-length packet header: the high bit marks a run of one repeated pixel; the low seven bits hold
// the pixel count minus one.
constexpr std::uint8_t PACKET_RUN = 0x80;
constexpr std::uint32_t MAXIMUM_PACKET_PIXELS = 128;
} // namespace TgaFormat
