// What both section codecs promise alike: every kind of data, region layout and overlapping copy comes back
// bit for bit, the working block comes from the allocation pair, arguments are checked, and tokens outside
// their part or the output, truncated and damaged streams fail without a byte outside their buffers. The
// streams derived by hand stay with each codec's own tests.
#include "tests/modelfile/compression/LzTestStreams.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tools/codec/SampleSections.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace modelfile;

// Names the codec in the test's listing.
void PrintTo(const LzCodec& codec, std::ostream* stream)
{
    *stream << codec.name;
}

namespace
{
// Tests reach a codec only through the members of its LzCodec parameter, so one body runs
// unchanged against every codec in the instantiation at the end. Whatever differs between codecs,
// such as the message prefix or the tail a decoder can do without, has to come from that parameter
// and not from a constant in a test.
class LzDecompressContract : public ::testing::TestWithParam<LzCodec>
{
protected:
    // Parts of tokens with the encoder's default parameters.
    std::vector<std::uint8_t> Write(const std::vector<std::vector<LzToken>>& partTokens, bool reachBeforePart = false) const
    {
        // One inner vector becomes one part: chunk tests pass a single part, section tests three,
        // with {} for an empty one. reachBeforePart lets a match point in front of its own part,
        // which a test needs to build a stream the decoder must refuse.
        std::vector<std::uint8_t> stored = codec.writeParts(partTokens, reachBeforePart);
        EXPECT_FALSE(stored.empty());
        return stored;
    }

    // GoogleTest sets the parameter before it constructs the fixture, so a member initializer may
    // call GetParam(). This member has to stay declared before entry, whose initializer reads it.
    const LzCodec& codec = GetParam();
    const std::string entry = std::string(codec.name) + "Decompress";
};
} // namespace

TEST_P(LzDecompressContract, SampleDataComesBackBitForBit)
{
    const struct
    {
        SampleKind kind;
        std::int32_t size;
    } cases[] = {
        {SampleKind::Random, 3000}, {SampleKind::Vertices, 40000}, {SampleKind::Indices, 20000},
        {SampleKind::Curves, 30000}, {SampleKind::Text, 20000},    {SampleKind::Text, 1},
    };
    for (const auto& row : cases)
    {
        const std::vector<std::uint8_t> data = MakeSampleBytes(row.kind, row.size, 11);
        // The division binds before the mask: 3000 gives 1500 and 2250. The mask keeps the first
        // end on the 4-byte grid and the second on the 2-byte grid for any size added here. Size 1
        // gives 0 and 0, so the whole byte falls to the third part.
        const std::int32_t end32 = row.size / 2 & ~3;
        const std::int32_t end16 = row.size * 3 / 4 & ~1;
        for (bool reversed : {false, true})
        {
            // The same flag has to go to the compressor and the decoder, because the caller tells
            // the decoder the byte order.
            const StoredStream section(codec.compressSection(data.data(), end32, end16, row.size, reversed));
            const DecodedOutput fromSection = DecodeSection(codec, section, end32, end16, row.size, reversed);
            EXPECT_TRUE(fromSection.ok && fromSection.intact) << row.size;
            EXPECT_TRUE(fromSection.bytes == data) << row.size;

            const StoredStream chunk(codec.compressChunk(data.data(), row.size, reversed));
            const DecodedOutput fromChunk = DecodeChunk(codec, chunk, row.size, reversed);
            EXPECT_TRUE(fromChunk.ok && fromChunk.intact) << row.size;
            EXPECT_TRUE(fromChunk.bytes == data) << row.size;
        }
    }

    const SampleSection section = MakeSampleSection(200000, 5);
    const StoredStream stored(
        codec.compressSection(section.bytes.data(), section.end32, section.end16, section.Size(), false));
    // A round trip alone would also pass for a codec that stores everything as literals; this
    // bound demands real compression of the mixed section.
    EXPECT_LT(stored.size, section.Size() / 2);
    const DecodedOutput output = DecodeSection(codec, stored, section.end32, section.end16, section.Size());
    EXPECT_TRUE(output.ok && output.intact);
    EXPECT_TRUE(output.bytes == section.bytes);
}

// Empty parts, parts that end where the one before ended (or before it), ends off the 4-byte grid (so
// that Lz1's literal context, the output offset modulo 4, runs on across the boundaries while the match
// position restarts in each part).
TEST_P(LzDecompressContract, RegionLayouts)
{
    // 203 is 3 modulo 4, so the end of the output is off the grid too, even where both region ends
    // are 0.
    const std::int32_t size = 203;
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, size, 3);
    const struct
    {
        std::int32_t end32;
        // {0, 0}, {size, size} and {0, size} leave all the data to the third, first and second
        // part in turn. {13, 7} puts the second end before the first, so the middle part has no
        // bytes to hold.
        std::int32_t end16;
    } cases[] = {{0, 0}, {size, size}, {0, size}, {5, 5}, {7, 13}, {13, 7}, {1, 2}, {102, 103}};
    for (const auto& row : cases)
    {
        const StoredStream stream(codec.compressSection(data.data(), row.end32, row.end16, size, false));
        const DecodedOutput output = DecodeSection(codec, stream, row.end32, row.end16, size);
        EXPECT_TRUE(output.ok && output.intact) << row.end32 << ", " << row.end16;
        EXPECT_TRUE(output.bytes == data) << row.end32 << ", " << row.end16;
    }
}

// Match takes the length, then the distance. Where the distance is the shorter, the copy reads
// bytes it has itself just written, so it must behave as if it went byte by byte from the front:
// after "abc", a match of 7 at distance 3 appends "abcabca". A plain block copy of 7 bytes would
// pick up output not yet written.
TEST_P(LzDecompressContract, OverlappingCopiesRepeatTheLastBytes)
{
    const struct
    {
        std::vector<LzToken> tokens;
        std::string expanded;
    } cases[] = {
        {{LzToken::Literal('a'), LzToken::Match(5, 1)}, std::string(6, 'a')},
        {{LzToken::Literal('a'), LzToken::Match(10, 1)}, std::string(11, 'a')},
        {Concatenate<LzToken>(Literals("abc"), {LzToken::Match(7, 3)}), "abcabcabca"},
        {{LzToken::Literal('z'), LzToken::Match(2, 1), LzToken::Match(61, 1), LzToken::Match(128, 1),
          LzToken::Match(192, 1), LzToken::Match(256, 1), LzToken::Match(512, 1)},
         std::string(1 + 2 + 61 + 128 + 192 + 256 + 512, 'z')},
        {Concatenate<LzToken>(Literals("wxyz"), {LzToken::Match(4, 4), LzToken::Match(3, 2)}), "wxyzwxyzyzy"},
    };
    for (const auto& row : cases)
    {
        const StoredStream stream(Write({row.tokens}));
        const DecodedOutput output = DecodeChunk(codec, stream, static_cast<std::int32_t>(row.expanded.size()));
        EXPECT_TRUE(output.ok && output.intact) << row.expanded;
        EXPECT_EQ(output.bytes, Text(row.expanded));
    }
}

// Length models are chosen by the previous token's length symbol: a stream of literals and short matches
// never reaches the models of symbols 16 and up, and their groups may say they hold nothing.
TEST_P(LzDecompressContract, LengthGroupsNoTokenReachesMayHaveCapacityZero)
{
    // The tokens expand to 3 + 5 + 1 + 4 = 13 bytes: "abc", then "abcab", then "d", then "bdbd"
    // from distance 2.
    const std::vector<LzToken> tokens = Concatenate<LzToken>(Literals("abc"), {LzToken::Match(5, 3), LzToken::Literal('d'),
                                                                                 LzToken::Match(4, 2)});
    // A chunk starts with its 12-byte header, so indices 8 to 10 change the header and leave the
    // coded tokens alone. Byte 11, the capacity of group 0, has to stay: each part starts with
    // length model 0, so the very first token needs it.
    std::vector<std::uint8_t> coded = Write({tokens});
    // The third header word, least significant byte first: groups 3, 2 and 1.
    coded[8] = coded[9] = coded[10] = 0;
    const DecodedOutput output = DecodeChunk(codec, StoredStream(coded), 13);
    EXPECT_TRUE(output.ok && output.intact);
    EXPECT_EQ(output.bytes, Text("abcabcabdbdbd"));
}

TEST_P(LzDecompressContract, TokensOutsideTheirPartOrTheOutputAreRefused)
{
    // Ten literals and a match of ten make 20 bytes, with the match starting at byte 10. It
    // therefore crosses a limit of 15 whether that limit is the end of the part (first case) or
    // the expanded size, when this is smaller than the part's end (second case).
    const std::vector<LzToken> twenty = Concatenate<LzToken>(Literals("0123456789"), {LzToken::Match(10, 10)});
    const struct
    {
        std::vector<std::uint8_t> stored;
        std::int32_t end32;
        std::int32_t end16;
        std::int32_t expandedSize;
        std::string message;
    } cases[] = {
        {Write({twenty, {}, {}}), 15, 20, 20, ": a match of 10 bytes at byte 10 runs past byte 15"},
        {Write({twenty, {}, {}}), 20, 20, 15, ": a match of 10 bytes at byte 10 runs past byte 15"},
        {Write({Literals("abcdefgh"), {}, {}}), 8, 8, 6, ": a literal at byte 6 runs past byte 6"},
        {Write({Literals("abcd"), Concatenate<LzToken>(Literals("e"), {LzToken::Match(2, 3)}), {}}, true), 4, 7, 7,
         ": a match at byte 5 reaches 3 bytes back, before its part"},
    };
    // In the last case part 1 starts at byte 4 and its match at byte 5, so only 1 byte back lies
    // inside the part. Distance 3 would read byte 2, which exists in the output but belongs to
    // part 0. The length fits (5 + 2 = 7), so the distance alone causes the refusal.
    for (const auto& row : cases)
    {
        CapturedRuntimeLog log;
        const DecodedOutput output =
            DecodeSection(codec, StoredStream(row.stored), row.end32, row.end16, row.expandedSize);
        EXPECT_FALSE(output.ok) << row.message;
        EXPECT_TRUE(output.intact) << row.message;
        EXPECT_EQ(log.Messages(), std::vector<std::string>{entry + row.message});
    }
}

TEST_P(LzDecompressContract, WorkingBlockComesFromTheAllocationPair)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, 500, 1);
    const StoredStream chunk(codec.compressChunk(data.data(), 500, false));
    const StoredStream section(codec.compressSection(data.data(), 500, 500, 500, false));
    CapturedRuntimeLog log;
    // The hooks go in after both streams are built, so the requests recorded below are those of
    // the decoding alone.
    RecordingAllocationHooks allocations;

    EXPECT_TRUE(DecodeChunk(codec, chunk, 500).ok);
    // The decoder makes a single request per call and has given the block back by the time it
    // returns, hence no live blocks.
    const auto requests = allocations.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].purpose, Gr2AllocationTemporary);
    EXPECT_EQ(requests[0].sourceFile, codec.sourceFile);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    EXPECT_TRUE(log.Entries().empty());

    // From here on the working block is refused, and both entries must fail before they touch the
    // output, which still holds its 0xCD fill.
    allocations.RefuseFrom(1);
    for (bool whole : {false, true})
    {
        const DecodedOutput output = whole ? DecodeSection(codec, section, 500, 500, 500) : DecodeChunk(codec, chunk, 500);
        EXPECT_FALSE(output.ok);
        EXPECT_EQ(output.bytes, std::vector<std::uint8_t>(500, 0xCD)); // nothing written
    }
    // Both entries log the same text: the chunk entry also reports under the section entry's name,
    // and the size is the one the chunk call requested above, so one part and three parts need a
    // block of equal size.
    const std::string expected = entry + " unable to alloc " + std::to_string(requests[0].size) + " bytes";
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, expected));
    EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Error);
    EXPECT_EQ(log.Entries().at(0).origin, LogOrigin::Compression);
}

TEST_P(LzDecompressContract, TruncatedStreamsFailWithoutReadingPastThePadding)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Curves, 6000, 8);
    const std::vector<std::uint8_t> sound = codec.compressChunk(data.data(), 6000, false);
    // The first cut leaves only the chunk header. The condition keeps every cut larger than
    // unneededTail, since a stream short of no more than that could still decode in full. A step
    // of 97 moves the cut through all offsets modulo 4: 12, 109, 206, 303.
    for (std::size_t cut = 12; cut + codec.unneededTail < sound.size(); cut += 97)
    {
        CapturedRuntimeLog log;
        const StoredStream truncated(std::vector<std::uint8_t>(sound.begin(), sound.begin() + cut));
        const DecodedOutput output = DecodeChunk(codec, truncated, 6000);
        EXPECT_FALSE(output.ok) << cut;
        EXPECT_TRUE(output.intact) << cut;
        EXPECT_EQ(log.Messages().size(), 1u) << cut;
    }

    // Declared after the loop, so it never overlaps with the captures made inside it. The section
    // header is three part headers of 12 bytes, and it is required even when there is nothing to
    // expand.
    CapturedRuntimeLog log;
    const StoredStream tooShort(std::vector<std::uint8_t>(sound.begin(), sound.begin() + 20));
    EXPECT_FALSE(DecodeSection(codec, tooShort, 0, 0, 0).ok);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{entry + ": 20 stored bytes cannot hold the 36-byte header"});
}

TEST_P(LzDecompressContract, InvalidArgumentsFailTheParameterCheck)
{
    CapturedRuntimeLog log;
    std::vector<std::uint8_t> stored(64, 0);
    // The codec functions are called directly here because the decoding helpers supply valid
    // buffers of their own. Each call breaks one argument: null input, negative stored size,
    // negative expanded size, null output. The stored size of 40 is above the 36-byte header, so
    // the header check cannot be what fails.
    std::uint8_t output[8] = {};
    EXPECT_FALSE(codec.section(false, 40, nullptr, 0, 0, 4, output));
    EXPECT_FALSE(codec.section(false, -1, stored.data(), 0, 0, 4, output));
    EXPECT_FALSE(codec.section(false, 40, stored.data(), 0, 0, -4, output));
    EXPECT_FALSE(codec.chunk(false, 40, stored.data(), 4, nullptr));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(4, ParameterCheckFailedMessage));
}

// Random damage anywhere in a sound section, every other time in the headers: whatever the decoder
// answers, it stays inside its buffers (the sanitizer builds check the reads as well) and a failure is
// reported once.
TEST_P(LzDecompressContract, DamagedStreamsStayInsideTheirBuffers)
{
    const SampleSection section = MakeSampleSection(5000, 9);
    const std::vector<std::uint8_t> sound =
        codec.compressSection(section.bytes.data(), section.end32, section.end16, section.Size(), false);
    CapturedRuntimeLog log;
    std::uint32_t state = 77;
    for (int trial = 0; trial < 400; ++trial)
    {
        std::vector<std::uint8_t> damaged = sound;
        // One to four bytes change. A change can hit the same place twice or write the value
        // already there, so a trial may leave the stream sound.
        const int changes = 1 + static_cast<int>(NextRandom(state) % 4);
        for (int change = 0; change < changes; ++change)
        {
            const std::size_t at =
                trial % 2 == 0 ? NextRandom(state) % LzSectionHeaderBytes : NextRandom(state) % damaged.size();
            damaged[at] = static_cast<std::uint8_t>(NextRandom(state));
        }
        // One capture serves all the trials, so it has to be emptied for the count below to cover
        // this trial only.
        log.Clear();
        // The section was stored without byte reversal, so every third trial also has its header
        // words read in the wrong order, which gives part parameters far from the sound ones.
        const DecodedOutput output = DecodeSection(codec, StoredStream(damaged), section.end32, section.end16,
                                                   section.Size(), trial % 3 == 0);
        EXPECT_TRUE(output.intact) << trial;
        // Success is accepted without comparing the bytes, because a damaged stream can still
        // decode to other data. What is fixed is that a failure logs exactly one message.
        EXPECT_TRUE(output.ok || log.Messages().size() == 1) << trial;
    }
}

// Adding a codec to Values runs the whole contract on it. Its name becomes part of the test name,
// so it must be unique and made of characters GoogleTest allows there: letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Codecs, LzDecompressContract, ::testing::Values(Lz0Codec, Lz1Codec),
                         [](const ::testing::TestParamInfo<LzCodec>& parameter) { return std::string(parameter.param.name); });
