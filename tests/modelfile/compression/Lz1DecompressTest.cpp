#include "modelfile/compression/Lz1Decompression.h"
#include "tests/modelfile/compression/LzTestStreams.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/SampleSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// Part parameters written out by hand: literal alphabet 256, window 0x3FFFF, literal capacity 256, high
// capacity 256 and length capacities 65, as little-endian words.
const std::vector<std::uint8_t> Lz1HandHeader = {0x00, 0xFF, 0xFF, 0x07, 0x00, 0x01, 0xF8, 0x07, 0x41, 0x41, 0x41, 0x41};
} // namespace

// Streams worked out with pencil and paper from the decoder's rules, independent of the encoder. The
// first four bytes give the 31-bit code value C.
//  "A": length model: the whole span is the escape; DecodeUniform(65) = C / 33038209 = 0, a literal;
//       literal model: escape; DecodeUniform(256) over 33038209 gives C / 129055 = 65 for C = 0x800000.
//  "AA": as "A" with C = 8469487; the second length decode takes a byte, lands on the escape again and
//       reads the decision (1: the literal symbol added since the last rebuild), then DecodeUniform(1);
//       a fresh literal model (offset 1) yields 65 once more.
//  "x" × 11: C = 15495538 gives the literal 120; then length symbol 9 (decision 0, DecodeUniform(65) = 9),
//       low 0 (DecodeUniform(4) after one more byte), high and mid from DecodeUniform(1): distance 1,
//       length 10.
TEST(Lz1Decompress, StreamsDerivedByHandDecode)
{
    const struct
    {
        std::vector<std::uint8_t> coded;
        std::string expanded;
    } cases[] = {
        {{0x01, 0x00, 0x00, 0x00}, "A"},
        {{0x01, 0x02, 0x77, 0xDE, 0x00}, "AA"},
        {{0x01, 0xD8, 0xE2, 0xE4, 0xF6, 0x00}, "xxxxxxxxxxx"},
    };
    for (const auto& row : cases)
    {
        const StoredStream stream(Concatenate(Lz1HandHeader, row.coded));
        const DecodedOutput output = DecodeChunk(Lz1Codec, stream, static_cast<std::int32_t>(row.expanded.size()));
        EXPECT_TRUE(output.ok) << row.expanded;
        EXPECT_EQ(output.bytes, Text(row.expanded));
        EXPECT_TRUE(output.intact);
    }
}

TEST(Lz1Decompress, ExpandedSizeZeroReadsOnlyTheFirstCodedByte)
{
    const StoredStream section(Lz1CompressSection(nullptr, 0, 0, 0));
    EXPECT_EQ(section.size, LzSectionHeaderBytes + 1);
    const DecodedOutput fromSection = DecodeSection(Lz1Codec, section, 0, 0, 0);
    EXPECT_TRUE(fromSection.ok && fromSection.intact);

    // A chunk of nothing but its header: the one byte read is the first byte of the padding.
    const StoredStream headerOnly(Lz1HandHeader);
    const DecodedOutput fromChunk = DecodeChunk(Lz1Codec, headerOnly, 0);
    EXPECT_TRUE(fromChunk.ok && fromChunk.intact);
}

TEST(Lz1Decompress, ByteReversedStreamsDifferOnlyInTheHeaderWords)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Vertices, 4000, 2);
    const std::vector<std::uint8_t> native = Lz1CompressSection(data.data(), 2000, 3000, 4000);
    const std::vector<std::uint8_t> reversed = Lz1CompressSection(data.data(), 2000, 3000, 4000, {}, true);
    ASSERT_EQ(native.size(), reversed.size());
    for (std::size_t i = 0; i < native.size(); ++i)
    {
        const std::size_t mirrored = i < LzSectionHeaderBytes ? (i & ~std::size_t{3}) + 3 - (i & 3) : i;
        EXPECT_EQ(reversed[i], native[mirrored]) << i;
    }

    const DecodedOutput output = DecodeSection(Lz1Codec, StoredStream(reversed), 2000, 3000, 4000, true);
    EXPECT_TRUE(output.ok && output.bytes == data);
    const DecodedOutput misread = DecodeSection(Lz1Codec, StoredStream(reversed), 2000, 3000, 4000, false);
    EXPECT_FALSE(misread.ok && misread.bytes == data);
    EXPECT_TRUE(misread.intact);
}

// One header word of a sound chunk replaced: a zero literal alphabet or capacity, and capacities or windows
// beyond the working state, are refused before anything is decoded.
TEST(Lz1Decompress, PartParametersBeyondTheLimitsAreRefused)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, 300, 4);
    const std::vector<std::uint8_t> sound = Lz1CompressChunk(data.data(), 300);
    const struct
    {
        int word;
        std::uint32_t value;
        const char* what;
    } cases[] = {
        {0, 0u | (0x3FFFFu << 9), "literal alphabet 0"},
        {0, 256u | (0x40000u << 9), "window 0x40000"},
        {1, 0u | (255u << 19), "literal capacity 0"},
        {1, 257u | (255u << 19), "literal capacity 257"},
        {1, 256u | (256u << 19), "high capacity 257"},
        {2, 0x42414141u, "length capacity 66"},
    };
    for (const auto& row : cases)
    {
        std::vector<std::uint8_t> damaged = sound;
        for (int byte = 0; byte < 4; ++byte)
            damaged[static_cast<std::size_t>(4 * row.word + byte)] = static_cast<std::uint8_t>(row.value >> (8 * byte));
        CapturedRuntimeLog log;
        const DecodedOutput output = DecodeChunk(Lz1Codec, StoredStream(damaged), 300);
        EXPECT_FALSE(output.ok) << row.what;
        EXPECT_EQ(output.bytes, std::vector<std::uint8_t>(300, 0xCD)) << row.what;
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>{"Lz1DecompressChunk: the parameters of part 0 exceed the decoder's limits"})
            << row.what;
    }
}

