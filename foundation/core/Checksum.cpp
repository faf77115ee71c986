/*
 * Computes Adler-32 and CRC-32 over a byte range, each able to continue from an earlier result so
 * that data can be summed in pieces. Adler32 keeps two running sums; Crc32 takes one table step
 * per byte.
 */
#include "foundation/core/Checksum.h"

#include <array>

namespace
{
constexpr std::uint32_t AdlerModulus = 65521;
// Bytes summed before the two sums are reduced: the most for which neither 32-bit sum can overflow,
// even from a starting value whose halves are not yet reduced (both 65535).
constexpr std::int32_t AdlerBlockSize = 5550;

constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < 256; ++index)
    {
        // Entry i is the effect of shifting byte i out bit by bit: 128 becomes 1 after seven
        // shifts, and the eighth gives 0xEDB88320.
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[index] = value;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();
} // namespace

std::uint32_t Adler32(const void* data, std::int32_t length, std::uint32_t start)
{
    if (data == nullptr)
        return 1;
    if (length <= 0)
        return start;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t a = start & 0xFFFF;
    std::uint32_t b = start >> 16;
    while (length > 0)
    {
        const std::int32_t blockSize = length < AdlerBlockSize ? length : AdlerBlockSize;
        for (std::int32_t i = 0; i < blockSize; ++i)
        {
            a += bytes[i];
            b += a;
        }
        a %= AdlerModulus;
        b %= AdlerModulus;
        bytes += blockSize;
        length -= blockSize;
    }
    // The byte 97 from a start of 1 makes both sums 98, giving 0x00620062.
    return a | (b << 16);
}

std::uint32_t Crc32(const void* data, std::int32_t length, std::uint32_t crc)
{
    if (data == nullptr)
        return 0;
    if (length <= 0)
        return crc;

    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Undoes the inversion of the previous return, so a returned CRC can be passed straight back
    // in.
    std::uint32_t c = ~crc;
    for (std::int32_t i = 0; i < length; ++i)
        c = (c >> 8) ^ CrcTable[(c ^ bytes[i]) & 0xFF];
    return ~c;
}
