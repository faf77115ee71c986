#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The input of the Lz1 decompression fuzz target, as its seed program writes it: a flag byte (bit 0 the
// byte-reversal flag, bit 1 the chunk form), the expanded size, the end of the 32-bit region and the end
// of the 16-bit region (each 32-bit little-endian; the expanded size is taken modulo
// Lz1FuzzMaximumExpandedSize + 1), then the stored stream.
inline constexpr std::uint8_t Lz1FuzzByteReversed = 1;
inline constexpr std::uint8_t Lz1FuzzChunk = 2;
inline constexpr std::size_t Lz1FuzzPrefixSize = 13;
inline constexpr std::uint32_t Lz1FuzzMaximumExpandedSize = 1u << 16;

struct Lz1FuzzInput
{
    std::uint8_t flags = 0;
    std::int32_t expandedSize = 0;
    std::int32_t end32 = 0;
    std::int32_t end16 = 0;
    const std::uint8_t* stored = nullptr;
    std::size_t storedSize = 0;
};

inline std::uint32_t ReadFuzzWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// False when the input is too short for its prefix.
inline bool ReadLz1FuzzInput(const std::uint8_t* data, std::size_t size, Lz1FuzzInput* input)
{
    if (size < Lz1FuzzPrefixSize)
        return false;
    input->flags = data[0];
    input->expandedSize = static_cast<std::int32_t>(ReadFuzzWord(data + 1) % (Lz1FuzzMaximumExpandedSize + 1));
    input->end32 = static_cast<std::int32_t>(ReadFuzzWord(data + 5));
    input->end16 = static_cast<std::int32_t>(ReadFuzzWord(data + 9));
    input->stored = data + Lz1FuzzPrefixSize;
    input->storedSize = size - Lz1FuzzPrefixSize;
    return true;
}

inline std::vector<std::uint8_t> WriteLz1FuzzInput(std::uint8_t flags, std::int32_t expandedSize, std::int32_t end32,
                                                   std::int32_t end16, const std::vector<std::uint8_t>& stored)
{
    std::vector<std::uint8_t> bytes = {flags};
    for (std::int32_t value : {expandedSize, end32, end16})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    return bytes;
}
