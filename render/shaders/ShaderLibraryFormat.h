#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The precompiled shader library format (".q7"): all values little-endian 32-bit unsigned.
//
// Header, 40 bytes: magic 0x0DF0AD0B, version 2, platform 1, reserved 0, reserved 4, profile, target,
// variable count n, permutation entry count m, permutation table offset t.
// Variable table at 40: n entries of 20 bytes: reserved, name length, bits, highest value (0 reads as
// 1), default value.
// Names block at 40 + 20n up to t: the names one after the other without separators, then a zero byte.
// Permutation table at t: m entries of 12 bytes: permutation index, offset and size of the program's
// bytes, which may lie anywhere in the file.
namespace ShaderLibraryFormat
{
constexpr std::uint32_t MAGIC = 0x0DF0AD0Bu;
constexpr std::uint32_t VERSION = 2;
constexpr std::uint32_t PLATFORM_WINDOWS = 1;
constexpr std::uint32_t RESERVED_0 = 0;
constexpr std::uint32_t RESERVED_4 = 4;
constexpr std::uint32_t HEADER_SIZE = 40;
constexpr std::uint32_t VARIABLE_ENTRY_SIZE = 20;
constexpr std::uint32_t PERMUTATION_ENTRY_SIZE = 12;
// A library holds at most 2^16 permutations. The permutation count the format could name (2 to the
// power of a 32-bit sum of bits) is far more than a reader can take: a library sets aside one program
// slot per permutation when it loads, and one program object per permutation on first use, and a shader
// declaring its parameters visits every permutation. A damaged header claiming 31 bits would ask for
// gigabytes before a single program is read; 16 bits is many times what any shader of the game uses.
constexpr std::uint32_t MAXIMUM_TOTAL_BITS = 16;

struct Header
{
    std::uint32_t magic = MAGIC;
    std::uint32_t version = VERSION;
    std::uint32_t platform = PLATFORM_WINDOWS;
    std::uint32_t reserved0 = RESERVED_0;
    std::uint32_t reserved4 = RESERVED_4;
    std::uint32_t profile = 0;
    std::uint32_t target = 0;
    std::uint32_t variableCount = 0;
    std::uint32_t permutationCount = 0;
    std::uint32_t permutationTableOffset = 0;
};

struct VariableEntry
{
    std::string name;
    std::uint32_t bits = 0;
    std::uint32_t highestValue = 0;
    std::uint32_t defaultValue = 0;
};

struct PermutationEntry
{
    std::uint32_t permutationIndex = 0;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

void AppendWord(std::vector<std::uint8_t>& bytes, std::uint32_t value);

// Reads the header from HEADER_SIZE bytes.
Header ReadHeader(const std::uint8_t* bytes);
void AppendHeader(std::vector<std::uint8_t>& bytes, const Header& header);
} // namespace ShaderLibraryFormat
