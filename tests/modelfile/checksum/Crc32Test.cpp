/*
 * Checks an incremental CRC-32 against zlib over random buffers and against a known value.
 * BeginCRC32 sets the state, UpdateCRC32 may then run any number of times, and EndCRC32 turns the
 * state into the result.
 */
#include "modelfile/checksum/Crc32.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

using namespace modelfile;

namespace
{
// Hashes the bytes in pieces that end at the given cuts, then the tail. Cuts must ascend and stay
// within the size; a repeated cut gives an empty update.
std::uint32_t Crc(const std::vector<unsigned char>& bytes, const std::vector<std::size_t>& cuts)
{
    std::uint32_t state = 0;
    BeginCRC32(state);
    std::size_t begin = 0;
    for (std::size_t end : cuts)
    {
        UpdateCRC32(state, static_cast<std::int64_t>(end - begin), bytes.data() + begin);
        begin = end;
    }
    UpdateCRC32(state, static_cast<std::int64_t>(bytes.size() - begin), bytes.data() + begin);
    EndCRC32(state);
    return state;
}
} // namespace

TEST(Crc32, EqualsZlibOnRandomBuffersWholeOrInPieces)
{
    std::mt19937 random(7);
    for (std::size_t size : {1u, 3u, 64u, 1000u, 65536u + 5u})
    {
        std::vector<unsigned char> bytes(size);
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(random());
        const std::uint32_t expected = static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(size)));
        EXPECT_EQ(Crc(bytes, {}), expected) << size;
        // For size 3 the cuts are 0, 1, 1, 2, so the pieces hold 0, 1, 0, 1 and 1 bytes.
        std::vector<std::size_t> cuts = {0, size / 3, size / 3, size - 1};
        EXPECT_EQ(Crc(bytes, cuts), expected) << size;
    }
    const std::vector<unsigned char> text = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // The standard CRC-32 check value for these nine digits, independent of zlib.
    EXPECT_EQ(Crc(text, {}), 0xCBF43926u);
}

TEST(Crc32, NothingHashedGivesZeroAndBadArgumentsChangeNothing)
{
    CapturedRuntimeLog log;
    std::uint32_t state = 0;
    BeginCRC32(state);
    EXPECT_EQ(state, 0xFFFFFFFFu);
    UpdateCRC32(state, 0, nullptr);
    UpdateCRC32(state, -1, "x");
    UpdateCRC32(state, 4, nullptr);
    EXPECT_EQ(state, 0xFFFFFFFFu);
    EndCRC32(state);
    EXPECT_EQ(state, 0u);
    // Three updates but two messages: zero bytes from a null pointer is a valid call.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, "Parameter check failed. (Verbose logging disabled)"));
}
