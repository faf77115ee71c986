#include "modelfile/compression/Lz0Decompression.h"
#include "tests/modelfile/compression/LzTestStreams.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/codec/Lz0Encoder.h"
#include "tools/codec/SampleSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modelfile;

namespace
{
std::vector<std::uint8_t> Write(const std::vector<Lz0Part>& parts)
{
    std::vector<std::uint8_t> stored;
    EXPECT_TRUE(WriteLz0Stream(parts, false, &stored));
    return stored;
}

void SetWord(std::vector<std::uint8_t>* bytes, int word, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
        (*bytes)[static_cast<std::size_t>(4 * word + byte)] = static_cast<std::uint8_t>(value >> (8 * byte));
}

// Part parameters written out by hand: literal alphabet 256, window 0x3FFFF, literal capacity 256, mid
// capacity 0xFFFF and length capacities 65, as little-endian words.
const std::vector<std::uint8_t> HandHeader = {0x00, 0xFF, 0xFF, 0x07, 0x00, 0xFF, 0xFF, 0x01, 0x41, 0x41, 0x41, 0x41};

} // namespace

// Streams worked out from the decoder's rules, independent of the encoder. Every fresh model decodes an
// escape without narrowing the interval (slot 0 holds the whole total).
//  "A": the first word gives the code 0x800000: DecodeRaw(65) = 0 (a literal) narrows to [0, 33038208],
//       six agreeing bits shift out (high 0x7E07E03F, code 0x20000000), and DecodeRaw(256) = 65.
//  "x" then distance 1, length 5: code 0xEC6400; the literal is 120 (code 0x3B190000 after the shift);
//       the length model (escape 4 of a total of 6) lands in the escape and DecodeRaw(65) = 4 (length 5);
//       the fresh low model gives DecodeRaw(4) = 0 and the fresh mid model DecodeRaw(1) = 0: distance 1.
TEST(Lz0Decompress, StreamsDerivedByHandDecode)
{
    const struct
    {
        std::vector<std::uint8_t> coded;
        std::string expanded;
    } cases[] = {
        {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "A"},
        {{0x80, 0x1B, 0x13, 0x00, 0x00, 0x00, 0x00, 0x00}, "xxxxxx"},
    };
    for (const auto& row : cases)
    {
        const StoredStream stream(Concatenate(HandHeader, row.coded));
        const DecodedOutput output = DecodeChunk(Lz0Codec, stream, static_cast<std::int32_t>(row.expanded.size()));
        EXPECT_TRUE(output.ok) << row.expanded;
        EXPECT_EQ(output.bytes, Text(row.expanded));
        EXPECT_TRUE(output.intact);

        // The encoder writes the same tokens with the same parameters as the same words.
        std::vector<LzToken> tokens = Literals(row.expanded.substr(0, 1));
        if (row.expanded.size() > 1)
            tokens.push_back(LzToken::Match(5, 1));
        Lz0EncoderParameters parameters;
        std::vector<std::uint8_t> written;
        ASSERT_TRUE(WriteLz0Stream({{parameters, tokens}}, false, &written));
        EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.begin() + 12), HandHeader);
    }
}

// Small windows down to 0 (a low alphabet of 0: no matches at all); the region layouts with the default
// window are common to both codecs.
TEST(Lz0Decompress, WindowsDownToNone)
{
    const std::int32_t size = 203;
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, size, 3);
    const struct
    {
        std::int32_t end32;
        std::int32_t end16;
        std::uint32_t window;
    } cases[] = {{60, 120, 0}, {60, 120, 1}, {60, 120, 3}, {60, 120, 6}};
    for (const auto& row : cases)
    {
        const std::vector<std::uint8_t> coded = Lz0CompressSection(data.data(), row.end32, row.end16, size, row.window);
        ASSERT_FALSE(coded.empty());
        const DecodedOutput output = DecodeSection(Lz0Codec, StoredStream(coded), row.end32, row.end16, size);
        EXPECT_TRUE(output.ok && output.intact) << row.end32 << ", " << row.end16 << ", " << row.window;
        EXPECT_TRUE(output.bytes == data) << row.end32 << ", " << row.end16 << ", " << row.window;
    }
}

// Each part starts over with length model 0 and fresh models: here part 0 ends on a match and part 1
// has other capacities and a literal alphabet of its own.
TEST(Lz0Decompress, EveryPartStartsWithFreshModels)
{
    Lz0EncoderParameters narrow;
    narrow.literalAlphabet = 100;
    narrow.literalCapacity = 2;
    narrow.midCapacity = 1;
    narrow.window = 8;
    const std::vector<Lz0Part> parts = {
        {Lz0EncoderParameters{}, Concatenate<LzToken>(Literals("abcd"), {LzToken::Match(8, 4)})},
        {narrow, Concatenate<LzToken>(Literals("ab"), {LzToken::Match(3, 1), LzToken::Match(2, 2)})},
        {FitLz0Parameters(Literals("z"), 0), Literals("z")},
    };
    const DecodedOutput output = DecodeSection(Lz0Codec, StoredStream(Write(parts)), 12, 19, 20);
    EXPECT_TRUE(output.ok && output.intact);
    EXPECT_EQ(output.bytes, Text("abcdabcdabcdabbbbbbz"));
}

// With nothing to decode only the first coded word is read; with the headers alone that word is the
// padding, and reading one more would fail the call.
TEST(Lz0Decompress, ExpandedSizeZeroReadsOnlyTheFirstCodedWord)
{
    const StoredStream section(Lz0CompressSection(nullptr, 0, 0, 0));
    EXPECT_EQ(section.size, LzSectionHeaderBytes + 4);
    EXPECT_TRUE(DecodeSection(Lz0Codec, section, 0, 0, 0).ok);

    const std::vector<std::uint8_t> headers = Concatenate(HandHeader, Concatenate(HandHeader, HandHeader));
    EXPECT_TRUE(DecodeSection(Lz0Codec, StoredStream(headers), 0, 0, 0).ok);
    EXPECT_TRUE(DecodeChunk(Lz0Codec, StoredStream(HandHeader), 0).ok);
}

TEST(Lz0Decompress, ByteReversedStreamsHaveEveryWordSwapped)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Vertices, 4000, 2);
    const std::vector<std::uint8_t> native = Lz0CompressSection(data.data(), 2000, 3000, 4000);
    const std::vector<std::uint8_t> reversed = Lz0CompressSection(data.data(), 2000, 3000, 4000, 0x3FFFF, true);
    ASSERT_EQ(native.size(), reversed.size());
    ASSERT_EQ(native.size() % 4, 0u);
    for (std::size_t i = 0; i < native.size(); ++i)
        ASSERT_EQ(reversed[i], native[(i & ~std::size_t{3}) + 3 - (i & 3)]) << i;

    StoredStream stream(reversed);
    std::vector<std::uint8_t> output(4000);
    EXPECT_TRUE(Lz0Decompress(true, stream.size, stream.bytes.data(), 2000, 3000, 4000, output.data()));
    EXPECT_TRUE(output == data);
    // The words were swapped in place, headers included.
    EXPECT_TRUE(std::equal(native.begin(), native.end(), stream.bytes.begin()));

    CapturedRuntimeLog log;
    const DecodedOutput misread = DecodeSection(Lz0Codec, StoredStream(reversed), 2000, 3000, 4000, false);
    EXPECT_FALSE(misread.ok && misread.bytes == data);
    EXPECT_TRUE(misread.intact);
}

// One header word of a sound chunk replaced. Capacities beyond the working state are refused before
// anything is decoded; zero alphabets and capacities as soon as their model is asked for a symbol.
TEST(Lz0Decompress, PartParametersBeyondTheLimitsOrEmptyAreRefused)
{
    const std::vector<std::uint8_t> data = Text("abracadabra, abracadabra");
    const std::int32_t size = static_cast<std::int32_t>(data.size());
    const std::vector<std::uint8_t> sound = Write({{Lz0EncoderParameters{}, ParseLzPart(data.data(), 0, size, 0x3FFFF)}});
    const std::string limits = "Lz0DecompressChunk: the parameters of part 0 exceed the decoder's limits";
    const std::string damaged = "Lz0DecompressChunk: part 0 is damaged at byte ";
    const struct
    {
        int word;
        std::uint32_t value;
        std::string message;
    } cases[] = {
        {1, 257u | (0xFFFFu << 9), limits},        // literal capacity 257
        {1, 256u | (0x10000u << 9), limits},       // mid capacity 65536
        {2, 0x41414142u, limits},                  // length capacity 66
        {0, 0u | (0x3FFFFu << 9), damaged + "0"},  // literal alphabet 0
        {1, 0u | (0xFFFFu << 9), damaged + "0"},   // literal capacity 0
        {2, 0x00414141u, damaged + "0"},           // length capacity 0
        {1, 256u, damaged + "7"},                  // mid capacity 0: the first match
        {0, 256u, damaged + "7"},                  // window 0: a low alphabet of 0
    };
    for (const auto& row : cases)
    {
        std::vector<std::uint8_t> changed = sound;
        SetWord(&changed, row.word, row.value);
        CapturedRuntimeLog log;
        const DecodedOutput output = DecodeChunk(Lz0Codec, StoredStream(changed), size);
        EXPECT_FALSE(output.ok) << row.message;
        EXPECT_TRUE(output.intact) << row.message;
        EXPECT_EQ(log.Messages(), std::vector<std::string>{row.message});
    }
}

