#pragma once

#include "platform/common/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The input of the section decompression fuzz targets, as their seed programs write it: a flag byte
// (bit 0 the byte-reversal flag, bit 1 the chunk form, bits 2-3 the compression type, which only the
// dispatch target reads), the expanded size, the end of the 32-bit region and the end of the 16-bit region
// (each 32-bit little-endian; the expanded size is taken modulo SectionFuzzMaximumExpandedSize + 1), then
// the stored stream.
inline constexpr std::uint8_t SectionFuzzByteReversed = 1;
inline constexpr std::uint8_t SectionFuzzChunk = 2;
inline constexpr std::uint8_t SectionFuzzTypeShift = 2;
inline constexpr std::uint8_t SectionFuzzTypeMask = 3;
inline constexpr std::size_t SectionFuzzPrefixSize = 13;
inline constexpr std::uint32_t SectionFuzzMaximumExpandedSize = 1u << 16;
inline constexpr std::size_t SectionFuzzMaximumStoredSize = 1u << 20;

struct SectionFuzzInput
{
    std::uint8_t flags = 0;
    std::int32_t expandedSize = 0;
    std::int32_t end32 = 0;
    std::int32_t end16 = 0;
    const std::uint8_t* stored = nullptr;
    std::size_t storedSize = 0;

    bool ByteReversed() const { return (flags & SectionFuzzByteReversed) != 0; }
    bool Chunk() const { return (flags & SectionFuzzChunk) != 0; }
    std::int32_t CompressionType() const { return (flags >> SectionFuzzTypeShift) & SectionFuzzTypeMask; }
};

// False when the input is too short for its prefix or its stream too long to be worth decoding.
inline bool ReadSectionFuzzInput(const std::uint8_t* data, std::size_t size, SectionFuzzInput* input)
{
    if (size < SectionFuzzPrefixSize || size - SectionFuzzPrefixSize > SectionFuzzMaximumStoredSize)
        return false;
    input->flags = data[0];
    input->expandedSize = static_cast<std::int32_t>(ReadUInt32LittleEndian(data + 1) % (SectionFuzzMaximumExpandedSize + 1));
    input->end32 = static_cast<std::int32_t>(ReadUInt32LittleEndian(data + 5));
    input->end16 = static_cast<std::int32_t>(ReadUInt32LittleEndian(data + 9));
    input->stored = data + SectionFuzzPrefixSize;
    input->storedSize = size - SectionFuzzPrefixSize;
    return true;
}

// What a section loader hands a decoder: the stored bytes in a buffer that ends with exactly the readable
// padding, and an output of exactly the expanded size rounded up to 4, so that the sanitizers see any
// access past either.
struct SectionFuzzBuffers
{
    SectionFuzzBuffers(const SectionFuzzInput& input, std::int32_t padding)
        : stored(input.stored, input.stored + input.storedSize),
          storedSize(static_cast<std::int32_t>(input.storedSize)),
          expanded(static_cast<std::size_t>((input.expandedSize + 3) & ~3))
    {
        stored.resize(input.storedSize + static_cast<std::size_t>(padding), 0xA5);
    }

    std::vector<std::uint8_t> stored;
    std::int32_t storedSize;
    std::vector<std::uint8_t> expanded;
};

inline std::vector<std::uint8_t> WriteSectionFuzzInput(std::uint8_t flags, std::int32_t expandedSize,
                                                       std::int32_t end32, std::int32_t end16,
                                                       const std::vector<std::uint8_t>& stored)
{
    std::vector<std::uint8_t> bytes = {flags};
    for (std::int32_t value : {expandedSize, end32, end16})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    return bytes;
}
