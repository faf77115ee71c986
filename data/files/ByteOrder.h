#pragma once

#include <cstdint>
#include <cstring>

// Byte-order modes of InputStream and OutputStream.
namespace ByteOrder
{
// The machine's order (little-endian). Any mode other than Swapped reads like this one.
constexpr std::int32_t Native = 0;
// Every multi-byte value byte-swapped: 16- and 32-bit values are big-endian. A 64-bit value is two
// 32-bit words in memory order, each reversed in place, the words not exchanged.
constexpr std::int32_t Swapped = 1;

// Reverses the bytes of a value of 2, 4 or 8 bytes in the stream's way: 8-byte values as two 4-byte
// halves.
inline void SwapInPlace(void* value, std::uint32_t size)
{
    unsigned char* bytes = static_cast<unsigned char*>(value);
    const std::uint32_t word = size == 8 ? 4 : size;
    for (std::uint32_t start = 0; start < size; start += word)
    {
        for (std::uint32_t low = start, high = start + word - 1; low < high; ++low, --high)
        {
            const unsigned char kept = bytes[low];
            bytes[low] = bytes[high];
            bytes[high] = kept;
        }
    }
}
} // namespace ByteOrder
