/*
 * Builds packed blocks with zlib and passes them, intact or damaged, to UnpackBlock. A block
 * starts with four 32-bit little-endian fields, namely magic, compression type, unpacked size and
 * packed size, and the compressed stream follows. The failure tests copy a good block from Pack
 * and change a field or some bytes with PutUInt32 or directly. Unpack presets both outputs with
 * marker values, so a test can tell whether UnpackBlock wrote to them. The last test calls the
 * zlib decompressor without a header.
 */
#include "data/files/PackedBlock.h"

#include "data/files/DecompressorZLib.h"
#include "data/files/FileBlock.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01. An
// offset outside the vector throws through at().
void PutUInt32(std::vector<unsigned char>& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<unsigned char>(value >> (8 * i));
}

// Gives 21890 bytes: 19 fixed characters in each of 1000 lines, plus 2890 digits.
std::string Payload()
{
    std::string payload;
    for (int i = 0; i < 1000; ++i)
        payload += "packed block line " + std::to_string(i) + "\n";
    return payload;
}

// A block of the given type holding the zlib stream of the payload.
std::vector<unsigned char> Pack(const std::string& payload, std::uint32_t type = PackedBlockType::ZLib)
{
    // An upper bound that reserves the room; compress replaces it with the real size. The resize
    // and the packed size field below need that real value, so they come after the call.
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::vector<unsigned char> block(PACKED_BLOCK_HEADER_SIZE + packedSize);
    compress(block.data() + PACKED_BLOCK_HEADER_SIZE, &packedSize, reinterpret_cast<const Bytef*>(payload.data()),
             static_cast<uLong>(payload.size()));
    block.resize(PACKED_BLOCK_HEADER_SIZE + packedSize);
    PutUInt32(block, 0, PACKED_BLOCK_MAGIC);
    PutUInt32(block, 4, type);
    PutUInt32(block, 8, static_cast<std::uint32_t>(payload.size()));
    PutUInt32(block, 12, static_cast<std::uint32_t>(packedSize));
    return block;
}

struct Unpacked
{
    bool result;
    void* buffer;
    std::uint32_t size;
};

// A marker for "not written". It points at nothing and must not be read or freed.
void* const kUntouched = reinterpret_cast<void*>(std::uintptr_t{0x1234});

Unpacked Unpack(const std::vector<unsigned char>& block)
{
    Unpacked out{false, kUntouched, 77};
    out.result = UnpackBlock(block.data(), static_cast<std::uint32_t>(block.size()), &out.buffer, &out.size);
    return out;
}
} // namespace

TEST(PackedBlock, InflatesIntoAnAlignedBufferOfTheUnpackedSize)
{
    const std::string payload = Payload();
    const Unpacked out = Unpack(Pack(payload));
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.size, payload.size());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(out.buffer) % FILE_BLOCK_ALIGNMENT, 0u);
    EXPECT_EQ(std::string(static_cast<const char*>(out.buffer), out.size), payload);
    // The buffer belongs to the caller once UnpackBlock succeeds.
    FreeFileBlock(out.buffer);
}

TEST(PackedBlock, AnotherMagicOrAShortHeaderFailsWithoutTouchingTheOutputs)
{
    const std::vector<unsigned char> good = Pack(Payload());
    std::vector<unsigned char> block = good;
    // 15 bytes with the right magic, so its length alone has to make it fail. It is copied from
    // the good block, not from the one whose magic is changed below.
    const std::vector<unsigned char> shorterThanItsHeader(good.begin(), good.begin() + PACKED_BLOCK_HEADER_SIZE - 1);
    block[0] ^= 1;
    for (const std::vector<unsigned char>& input :
         {block, std::vector<unsigned char>(block.begin(), block.begin() + 3), shorterThanItsHeader})
    {
        const Unpacked out = Unpack(input);
        EXPECT_FALSE(out.result);
        EXPECT_EQ(out.buffer, kUntouched);
        EXPECT_EQ(out.size, 77u);
    }
}

TEST(PackedBlock, DamagedBlocksFailCleanlyWithANullBuffer)
{
    const std::string payload = Payload();
    const std::vector<unsigned char> good = Pack(payload);
    struct Case
    {
        const char* name;
        std::vector<unsigned char> block;
        std::string message;
    };
    std::vector<Case> cases;
    auto damaged = good;
    // One change hits the middle of the stream. The other hits its last byte, part of the checksum
    // that ends a zlib stream, so data that still inflates is caught as well.
    damaged[good.size() / 2] ^= 0x5A;
    damaged[good.size() - 1] ^= 0xFF;
    cases.push_back({"damaged data", damaged, "UnpackBlock: damaged data"});
    auto claimsMore = good;
    // Claims the size of the whole block, although 16 bytes of it are the header. The check has to
    // count just the bytes behind the header.
    PutUInt32(claimsMore, 12, static_cast<std::uint32_t>(good.size()));
    cases.push_back({"packed size beyond the block", claimsMore,
                     "UnpackBlock: packed size " + std::to_string(good.size()) + " exceeds the block of " +
                         std::to_string(good.size()) + " bytes\n"});
    auto cut = good;
    // The header still states the full packed size, now 10 bytes more than there are.
    cut.resize(good.size() - 10);
    cases.push_back({"cut off", cut, "exceeds the block"});
    auto tooLarge = good;
    // The stream itself is intact and ends after 21890 bytes, short of the 21990 promised.
    PutUInt32(tooLarge, 8, static_cast<std::uint32_t>(payload.size() + 100));
    cases.push_back({"header claims more than it unpacks to", tooLarge,
                     "UnpackBlock: damaged data (" + std::to_string(payload.size()) + " of " +
                         std::to_string(payload.size() + 100) + " bytes unpacked)\n"});
    auto tooSmall = good;
    // The stream holds far more than 10 bytes, so decompression must stop at the room given and
    // fail.
    PutUInt32(tooSmall, 8, 10);
    cases.push_back({"header claims less than it unpacks to", tooSmall, "UnpackBlock: damaged data"});
    // 19 bytes that ask for 4 GB: refused before anything is allocated.
    std::vector<unsigned char> greedy(PACKED_BLOCK_HEADER_SIZE + 3, 0);
    PutUInt32(greedy, 0, PACKED_BLOCK_MAGIC);
    PutUInt32(greedy, 4, PackedBlockType::ZLib);
    PutUInt32(greedy, 8, 0xFFFFFFF0u);
    PutUInt32(greedy, 12, 3);
    cases.push_back({"unpacked size beyond the limit", greedy,
                     "UnpackBlock: unpacked size 4294967280 cannot come from 3 packed bytes"});
    // Bytes that do not compress: enough of them could give 256 MiB, and more, so only the data
    // decides, and it gives far less.
    std::string noise(300 << 10, '\0');
    // A fixed seed gives the same bytes on each run. Bits 16 to 23 of the state are taken because
    // the low bits of such a generator repeat after short periods.
    std::uint32_t state = 1;
    for (char& ch : noise)
        ch = static_cast<char>((state = state * 214013u + 2531011u) >> 16);
    auto large = Pack(noise);
    // 268435488 bytes. Deflate gives at most about 1032 bytes for each packed one, so some 260112
    // packed bytes could yield this, and the noise packs to over 300000. The size check therefore
    // lets it through.
    PutUInt32(large, 8, (256u << 20) + 32);
    cases.push_back({"large unpacked size that the packed bytes could give", large,
                     "UnpackBlock: damaged data (" + std::to_string(noise.size()) + " of 268435488 bytes unpacked)\n"});
    auto beyondRatio = good;
    // One step above deflate's ratio of about 1032 to 1, so the size is refused before the data is
    // looked at.
    PutUInt32(beyondRatio, 8, static_cast<std::uint32_t>(good.size() - PACKED_BLOCK_HEADER_SIZE) * 1033);
    cases.push_back({"unpacked size beyond what deflate gives", beyondRatio, "cannot come from"});
    // The stream is good here and in the next case; just the type in the header makes them fail.
    cases.push_back({"unregistered decompressor", Pack(payload, PackedBlockType::Lzma),
                     "UnpackBlock: no decompressor for compression type 3\n"});
    cases.push_back({"no decompressor", Pack(payload, PackedBlockType::None),
                     "UnpackBlock: no decompressor for compression type 0\n"});

    for (const Case& test : cases)
    {
        // A new log for each case, so an earlier case's message cannot satisfy this one.
        CapturedLog log;
        const Unpacked out = Unpack(test.block);
        EXPECT_FALSE(out.result) << test.name;
        // A failure may leave the output alone or set it to null, depending on how far it got. Any
        // other pointer would be a buffer the caller could wrongly use or free.
        if (out.buffer != kUntouched)
        {
            EXPECT_EQ(out.buffer, nullptr) << test.name;
        }
        EXPECT_TRUE(log.Contains(test.message)) << test.name;
    }
}

TEST(DecompressorZLib, ReportsTheBytesProduced)
{
    const std::string payload = Payload();
    const std::vector<unsigned char> block = Pack(payload);
    std::vector<char> destination(payload.size() + 64);
    // Goes in as the room at the destination and comes back as the number of bytes produced.
    std::uint32_t size = static_cast<std::uint32_t>(destination.size());
    DecompressorZLib decompressor;
    EXPECT_TRUE(decompressor.Decompress(block.data() + PACKED_BLOCK_HEADER_SIZE,
                                        static_cast<std::uint32_t>(block.size() - PACKED_BLOCK_HEADER_SIZE),
                                        destination.data(), &size));
    EXPECT_EQ(size, payload.size());

    // Set again because the first call overwrote it. The destination is larger, but the
    // decompressor must keep to the stated 100 bytes and report failure.
    size = 100;
    EXPECT_FALSE(decompressor.Decompress(block.data() + PACKED_BLOCK_HEADER_SIZE,
                                         static_cast<std::uint32_t>(block.size() - PACKED_BLOCK_HEADER_SIZE),
                                         destination.data(), &size));
}
