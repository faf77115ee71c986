// What both section codecs promise alike: the working block from the allocation pair, the checks of their
// arguments, and failures without a byte outside their buffers on truncated or damaged streams.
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
class LzDecompressContract : public ::testing::TestWithParam<LzCodec>
{
protected:
    const LzCodec& codec = GetParam();
    const std::string entry = std::string(codec.name) + "Decompress";
};
} // namespace

TEST_P(LzDecompressContract, WorkingBlockComesFromTheAllocationPair)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Text, 500, 1);
    const StoredStream chunk(codec.compressChunk(data.data(), 500));
    const StoredStream section(codec.compressSection(data.data(), 500, 500, 500));
    CapturedRuntimeLog log;
    RecordingAllocationHooks allocations;

    EXPECT_TRUE(DecodeChunk(codec, chunk, 500).ok);
    const auto requests = allocations.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].purpose, Gr2AllocationTemporary);
    EXPECT_EQ(requests[0].sourceFile, codec.sourceFile);
    EXPECT_EQ(allocations.LiveBlocks(), 0);
    EXPECT_TRUE(log.Entries().empty());

    allocations.RefuseFrom(1);
    for (bool whole : {false, true})
    {
        const DecodedOutput output = whole ? DecodeSection(codec, section, 500, 500, 500) : DecodeChunk(codec, chunk, 500);
        EXPECT_FALSE(output.ok);
        EXPECT_EQ(output.bytes, std::vector<std::uint8_t>(500, 0xCD)); // nothing written
    }
    const std::string expected = entry + " unable to alloc " + std::to_string(requests[0].size) + " bytes";
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, expected));
    EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Error);
    EXPECT_EQ(log.Entries().at(0).origin, LogOrigin::Compression);
}

TEST_P(LzDecompressContract, TruncatedStreamsFailWithoutReadingPastThePadding)
{
    const std::vector<std::uint8_t> data = MakeSampleBytes(SampleKind::Curves, 6000, 8);
    const std::vector<std::uint8_t> sound = codec.compressChunk(data.data(), 6000);
    for (std::size_t cut = 12; cut + codec.unneededTail < sound.size(); cut += 97)
    {
        CapturedRuntimeLog log;
        const StoredStream truncated(std::vector<std::uint8_t>(sound.begin(), sound.begin() + cut));
        const DecodedOutput output = DecodeChunk(codec, truncated, 6000);
        EXPECT_FALSE(output.ok) << cut;
        EXPECT_TRUE(output.intact) << cut;
        EXPECT_EQ(log.Messages().size(), 1u) << cut;
    }

    CapturedRuntimeLog log;
    const StoredStream tooShort(std::vector<std::uint8_t>(sound.begin(), sound.begin() + 20));
    EXPECT_FALSE(DecodeSection(codec, tooShort, 0, 0, 0).ok);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{entry + ": 20 stored bytes cannot hold the 36-byte header"});
}

TEST_P(LzDecompressContract, InvalidArgumentsFailTheParameterCheck)
{
    CapturedRuntimeLog log;
    std::vector<std::uint8_t> stored(64, 0);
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
        codec.compressSection(section.bytes.data(), section.end32, section.end16, section.Size());
    CapturedRuntimeLog log;
    std::uint32_t state = 77;
    for (int trial = 0; trial < 400; ++trial)
    {
        std::vector<std::uint8_t> damaged = sound;
        const int changes = 1 + static_cast<int>(NextRandom(state) % 4);
        for (int change = 0; change < changes; ++change)
        {
            const std::size_t at =
                trial % 2 == 0 ? NextRandom(state) % LzSectionHeaderBytes : NextRandom(state) % damaged.size();
            damaged[at] = static_cast<std::uint8_t>(NextRandom(state));
        }
        log.Clear();
        const DecodedOutput output = DecodeSection(codec, StoredStream(damaged), section.end32, section.end16,
                                                   section.Size(), trial % 3 == 0);
        EXPECT_TRUE(output.intact) << trial;
        EXPECT_TRUE(output.ok || log.Messages().size() == 1) << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Codecs, LzDecompressContract, ::testing::Values(Lz0Codec, Lz1Codec),
                         [](const ::testing::TestParamInfo<LzCodec>& parameter) { return std::string(parameter.param.name); });
