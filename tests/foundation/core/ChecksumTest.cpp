/*
 * Compares Adler32 and Crc32 with zlib's over random, extreme and split input, then pins known
 * values and the results for null or empty data. Both take the data, a signed length and a
 * starting value, so the result of one call can start the next; a fresh sum starts at 1 for
 * Adler-32 and at 0 for CRC-32. The helpers supply repeatable bytes and the casts that zlib's
 * parameter types need.
 */
#include "foundation/core/Checksum.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
// The standard fixes the output of mt19937, so a seed gives the same bytes on every run and a
// failure can be repeated.
std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

std::uint32_t ZlibAdler32(std::uint32_t start, const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::uint32_t>(adler32(start, bytes.data(), static_cast<uInt>(bytes.size())));
}

std::uint32_t ZlibCrc32(std::uint32_t start, const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::uint32_t>(crc32(start, bytes.data(), static_cast<uInt>(bytes.size())));
}

std::int32_t SizeOf(const std::vector<std::uint8_t>& bytes)
{
    return static_cast<std::int32_t>(bytes.size());
}

// Lengths around the Adler-32 block of 5550 bytes and zlib's own of 5552.
const std::size_t Lengths[] = {1, 2, 15, 255, 5549, 5550, 5551, 5552, 5553, 11100, 11101, 100003};
}

TEST(Checksum, MatchesZlibOnRandomBuffers)
{
    // Increased for each length, so the buffers are not prefixes of one another.
    std::uint32_t seed = 1;
    for (const std::size_t length : Lengths)
    {
        SCOPED_TRACE(length);
        const auto bytes = RandomBytes(length, seed++);
        EXPECT_EQ(Adler32(bytes.data(), SizeOf(bytes), 1), ZlibAdler32(1, bytes));
        // Both halves of this start are 65520, the largest value below the modulus 65521.
        EXPECT_EQ(Adler32(bytes.data(), SizeOf(bytes), 0xFFF0FFF0u), ZlibAdler32(0xFFF0FFF0u, bytes));
        EXPECT_EQ(Crc32(bytes.data(), SizeOf(bytes), 0), ZlibCrc32(0, bytes));
        EXPECT_EQ(Crc32(bytes.data(), SizeOf(bytes), 0x12345678u), ZlibCrc32(0x12345678u, bytes));
    }
}

TEST(Checksum, LargestSumsDoNotOverflow)
{
    // All bytes 0xFF from the largest reduced starting sums drive both Adler sums to their maxima.
    const std::vector<std::uint8_t> bytes(3 * 5550 + 7, 0xFF);
    // The buffer has 16657 bytes: three whole blocks and 7 bytes more, so the sums are also
    // carried across block ends.
    const std::uint32_t start = (65520u << 16) | 65520u;
    EXPECT_EQ(Adler32(bytes.data(), SizeOf(bytes), start), ZlibAdler32(start, bytes));
}

TEST(Checksum, AdlerReducesAnUnreducedStartingValueFully)
{
    // Sums of 65521 or more in the starting value are reduced like any other after the block: with
    // a = 65520, b = 65535 and one zero byte, b = 131055 mod 65521 = 13 (a single subtraction would
    // leave 65534).
    const std::uint8_t zero = 0;
    EXPECT_EQ(Adler32(&zero, 1, 0xFFFFFFF0u), (13u << 16) | 65520u);
    const std::uint8_t bytes[] = {1, 2, 3};
    // The low sum runs 65535, 65536, 65538, 65541 and ends as 65541 - 65521 = 20. The high sum
    // adds those four to 262150, which leaves 66.
    EXPECT_EQ(Adler32(bytes, 3, 0xFFFFFFFFu), (((65535u + 65536u + 65538u + 65541u) % 65521u) << 16) | 20u);
}

TEST(Checksum, SplitOverCallsEqualsOneCall)
{
    const auto bytes = RandomBytes(20000, 99);
    // 0 and 20000 leave one side empty, so that call must hand its starting value through; 5550
    // splits at a block end and 7777 inside a block.
    for (const std::int32_t split : {0, 1, 5550, 7777, 19999, 20000})
    {
        SCOPED_TRACE(split);
        const std::uint8_t* second = bytes.data() + split;
        const std::int32_t rest = SizeOf(bytes) - split;
        EXPECT_EQ(Adler32(second, rest, Adler32(bytes.data(), split, 1)), Adler32(bytes.data(), SizeOf(bytes), 1));
        EXPECT_EQ(Crc32(second, rest, Crc32(bytes.data(), split, 0)), Crc32(bytes.data(), SizeOf(bytes), 0));
    }
}

TEST(Checksum, KnownValues)
{
    const char text[] = "123456789";
    // The length 9 leaves out the string's terminator.
    EXPECT_EQ(Crc32(text, 9, 0), 0xCBF43926u);
    EXPECT_EQ(Adler32(text, 9, 1), 0x091E01DEu);
}

TEST(Checksum, NullDataAndEmptyLengths)
{
    const std::uint8_t byte = 7;
    // Null data gives the fresh starting value whatever the length and start are. With real data,
    // a length of zero or less returns the start unchanged.
    EXPECT_EQ(Adler32(nullptr, 10, 0xABCD1234u), 1u);
    EXPECT_EQ(Adler32(nullptr, 0, 0xABCD1234u), 1u);
    EXPECT_EQ(Adler32(&byte, 0, 0xABCD1234u), 0xABCD1234u);
    EXPECT_EQ(Adler32(&byte, -5, 0xABCD1234u), 0xABCD1234u);

    EXPECT_EQ(Crc32(nullptr, 10, 0xABCD1234u), 0u);
    EXPECT_EQ(Crc32(&byte, 0, 0xABCD1234u), 0xABCD1234u);
    EXPECT_EQ(Crc32(&byte, -5, 0xABCD1234u), 0xABCD1234u);
}
