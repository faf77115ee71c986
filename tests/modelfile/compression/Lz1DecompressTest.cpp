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
std::vector<std::uint8_t> WriteLz1(const std::vector<std::vector<LzToken>>& partTokens, bool reachBeforePart = false)
{
    std::vector<Lz1Part> parts;
    for (const auto& tokens : partTokens)
        parts.push_back({Lz1EncoderParameters{}, tokens});
    std::vector<std::uint8_t> stored;
    EXPECT_TRUE(WriteLz1Stream(parts, false, &stored, reachBeforePart));
    return stored;
}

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

TEST(Lz1Decompress, SampleDataComesBackBitForBit)
{
    const struct
    {
        SampleKind kind;
        std::int32_t size;
    } cases[] = {
        {SampleKind::Random, 3000},   {SampleKind::Vertices, 40000}, {SampleKind::Indices, 20000},
        {SampleKind::Curves, 30000},  {SampleKind::Text, 20000},     {SampleKind::Text, 1},
    };
    for (const auto& row : cases)
    {
        const std::vector<std::uint8_t> data = MakeSampleBytes(row.kind, row.size, 11);
        const std::int32_t end32 = row.size / 2 & ~3;
        const std::int32_t end16 = row.size * 3 / 4 & ~1;
        for (bool reversed : {false, true})
        {
            const StoredStream section(Lz1CompressSection(data.data(), end32, end16, row.size, {}, reversed));
            const DecodedOutput fromSection = DecodeSection(Lz1Codec, section, end32, end16, row.size, reversed);
            EXPECT_TRUE(fromSection.ok && fromSection.intact) << row.size;
            EXPECT_TRUE(fromSection.bytes == data) << row.size;

            const StoredStream chunk(Lz1CompressChunk(data.data(), row.size, {}, reversed));
            const DecodedOutput fromChunk = DecodeChunk(Lz1Codec, chunk, row.size, reversed);
            EXPECT_TRUE(fromChunk.ok && fromChunk.intact) << row.size;
            EXPECT_TRUE(fromChunk.bytes == data) << row.size;
        }
    }

    const SampleSection section = MakeSampleSection(200000, 5);
    const StoredStream stored(Lz1CompressSection(section.bytes.data(), section.end32, section.end16, section.Size()));
    EXPECT_LT(stored.size, section.Size() / 2);
    const DecodedOutput output = DecodeSection(Lz1Codec, stored, section.end32, section.end16, section.Size());
    EXPECT_TRUE(output.ok && output.intact);
    EXPECT_TRUE(output.bytes == section.bytes);
}

// Empty parts, parts that end where the one before ended (or before it), ends off the 4-byte grid, so
// that the literal context (the output offset modulo 4) runs on across the boundaries while the match
// position restarts in each part.
TEST(Lz1Decompress, RegionLayouts)
{
    const std::int32_t size = 203;
    std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, size, 3);
    const struct
    {
        std::int32_t end32;
        std::int32_t end16;
    } cases[] = {{0, 0}, {size, size}, {0, size}, {5, 5}, {7, 13}, {13, 7}, {1, 2}, {102, 103}};
    for (const auto& row : cases)
    {
        const StoredStream stream(Lz1CompressSection(data.data(), row.end32, row.end16, size));
        const DecodedOutput output = DecodeSection(Lz1Codec, stream, row.end32, row.end16, size);
        EXPECT_TRUE(output.ok && output.intact) << row.end32 << ", " << row.end16;
        EXPECT_TRUE(output.bytes == data) << row.end32 << ", " << row.end16;
    }
}

TEST(Lz1Decompress, OverlappingCopiesRepeatTheLastBytes)
{
    const struct
    {
        std::vector<LzToken> tokens;
        std::string expanded;
    } cases[] = {
        {{LzToken::Literal('a'), LzToken::Match(10, 1)}, std::string(11, 'a')},
        {Concatenate<LzToken>(Literals("abc"), {LzToken::Match(7, 3)}), "abcabcabca"},
        {{LzToken::Literal('z'), LzToken::Match(2, 1), LzToken::Match(61, 1), LzToken::Match(128, 1),
          LzToken::Match(192, 1), LzToken::Match(256, 1), LzToken::Match(512, 1)},
         std::string(1 + 2 + 61 + 128 + 192 + 256 + 512, 'z')},
        {Concatenate<LzToken>(Literals("wxyz"), {LzToken::Match(4, 4), LzToken::Match(3, 2)}), "wxyzwxyzyzy"},
    };
    for (const auto& row : cases)
    {
        const StoredStream stream(WriteLz1({row.tokens}));
        const DecodedOutput output = DecodeChunk(Lz1Codec, stream, static_cast<std::int32_t>(row.expanded.size()));
        EXPECT_TRUE(output.ok && output.intact) << row.expanded;
        EXPECT_EQ(output.bytes, Text(row.expanded));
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

// One header word of a sound chunk replaced: zero alphabets and capacities, and capacities or windows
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
        {2, 0x41410041u, "length capacity 0"},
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

TEST(Lz1Decompress, TokensOutsideTheirPartOrTheOutputAreRefused)
{
    const std::vector<LzToken> twenty = Concatenate<LzToken>(Literals("0123456789"), {LzToken::Match(10, 10)});
    const struct
    {
        std::vector<std::uint8_t> stored;
        std::int32_t end32;
        std::int32_t end16;
        std::int32_t expandedSize;
        const char* message;
    } cases[] = {
        {WriteLz1({twenty, {}, {}}), 15, 20, 20, "Lz1Decompress: a match of 10 bytes at byte 10 runs past byte 15"},
        {WriteLz1({twenty, {}, {}}), 20, 20, 15, "Lz1Decompress: a match of 10 bytes at byte 10 runs past byte 15"},
        {WriteLz1({Literals("abcdefgh"), {}, {}}), 8, 8, 6, "Lz1Decompress: a literal at byte 6 runs past byte 6"},
        {WriteLz1({Literals("abcd"), Concatenate<LzToken>(Literals("e"), {LzToken::Match(2, 3)}), {}}, true), 4, 7, 7,
         "Lz1Decompress: a match at byte 5 reaches 3 bytes back, before its part"},
    };
    for (const auto& row : cases)
    {
        CapturedRuntimeLog log;
        const DecodedOutput output = DecodeSection(Lz1Codec, StoredStream(row.stored), row.end32, row.end16, row.expandedSize);
        EXPECT_FALSE(output.ok) << row.message;
        EXPECT_TRUE(output.intact) << row.message;
        EXPECT_EQ(log.Messages(), std::vector<std::string>{row.message});
    }
}
