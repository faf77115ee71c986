/*
 * Checks how a compression type number selects what is done with stored data, through both the
 * whole-section and the chunk entry. Each case goes through Dispatch, which runs one entry on its
 * own copy of the stream and returns the success flag with the output bytes. Successful decodes
 * are compared with the source data, while refusals must leave the prefilled output as it was and
 * log an exact message. The codecs' streams come from the encoders, so these tests cover the
 * routing and not the formats.
 */
#include "modelfile/compression/SectionDecompression.h"
#include "tests/modelfile/compression/LzTestStreams.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tools/codec/Lz0Encoder.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/SampleSections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modelfile;

namespace
{
// Differs from all the plain data used below, so a refused call that had copied something would
// show.
constexpr std::uint8_t Untouched = 0xCD;

// The dispatch into a buffer of the expanded size rounded up to 4, filled with Untouched.
DecodedOutput Dispatch(std::int32_t type, bool chunk, StoredStream stream, std::int32_t end32, std::int32_t end16,
                       std::int32_t expandedSize, bool byteReversed = false)
{
    // An expanded size of 9 gives 12 bytes here. The resize below cuts them back to 9, so whatever
    // a decoder leaves in the rounding bytes is not compared.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>((expandedSize + 3) & ~3), Untouched);
    DecodedOutput output;
    // The chunk entry has no region ends, so end32 and end16 matter only to the section entry.
    output.ok = chunk ? DecompressChunkData(type, byteReversed, stream.size, stream.bytes.data(), expandedSize,
                                            buffer.data())
                      : DecompressSectionData(type, byteReversed, stream.size, stream.bytes.data(), end32, end16,
                                              expandedSize, buffer.data());
    buffer.resize(static_cast<std::size_t>(expandedSize));
    output.bytes = std::move(buffer);
    return output;
}
} // namespace

TEST(SectionDecompression, PaddingOnlyForTheCodecs)
{
    const struct
    {
        std::int32_t type;
        std::int32_t padding;
    } cases[] = {{0, 0}, {3, 0}, {-1, 0}, {1000, 0}, {1, 4}, {2, 4}};
    // 3 and -1 lie just outside the known types, so they catch a range check that is off by one.
    for (const auto& row : cases)
        EXPECT_EQ(CompressedPaddingSize(row.type), row.padding) << row.type;
}

// Both entries hand type 1 to Lz0 and type 2 to Lz1: each codec's stream decodes only through its own
// type (the other codec reads it as something else).
TEST(SectionDecompression, CodecTypesGoToTheirCodecs)
{
    const SampleSection section = MakeSampleSection(3000, 4);
    const std::uint8_t* data = section.bytes.data();
    const struct
    {
        std::int32_t type;
        bool chunk;
        std::vector<std::uint8_t> stored;
    } cases[] = {
        {CompressionType::Lz0, false, Lz0CompressSection(data, section.end32, section.end16, section.Size())},
        {CompressionType::Lz0, true, Lz0CompressChunk(data, section.Size())},
        {CompressionType::Lz1, false, Lz1CompressSection(data, section.end32, section.end16, section.Size())},
        {CompressionType::Lz1, true, Lz1CompressChunk(data, section.Size())},
    };
    // Holds what the wrong-codec decodes may report; its messages are not checked.
    CapturedRuntimeLog log;
    for (const auto& row : cases)
    {
        const StoredStream stream(row.stored);
        const DecodedOutput output = Dispatch(row.type, row.chunk, stream, section.end32, section.end16, section.Size());
        EXPECT_TRUE(output.ok) << row.type << row.chunk;
        EXPECT_TRUE(output.bytes == section.bytes) << row.type << row.chunk;

        const std::int32_t other = row.type == CompressionType::Lz0 ? CompressionType::Lz1 : CompressionType::Lz0;
        // The same stream can be used again because Dispatch takes it by value: a decoder that
        // changes the stored bytes changes only its copy.
        const DecodedOutput misread = Dispatch(other, row.chunk, stream, section.end32, section.end16, section.Size());
        // A misread may be refused or may finish with other bytes; only success with the right
        // bytes fails the test.
        EXPECT_FALSE(misread.ok && misread.bytes == section.bytes) << row.type << row.chunk;
    }

    // The byte-reversal flag reaches the codec.
    const StoredStream reversed(Lz0CompressSection(data, section.end32, section.end16, section.Size(), 0x3FFFF, true));
    // The flag has to match the one given to the encoder, the last argument in both calls.
    const DecodedOutput output =
        Dispatch(CompressionType::Lz0, false, reversed, section.end32, section.end16, section.Size(), true);
    EXPECT_TRUE(output.ok && output.bytes == section.bytes);
}

// A plain copy is the stored bytes as they are, whatever the byte-reversal flag (the section loader swaps
// plain data itself); it is refused when fewer bytes are stored than it must fill.
TEST(SectionDecompression, PlainDataIsCopied)
{
    const std::vector<std::uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (bool chunk : {false, true})
    {
        for (bool reversed : {false, true})
        {
            // The ends 4 and 6 split the nine bytes into regions of 4, 2 and 3, yet the output
            // stays in stored order with the flag set.
            const DecodedOutput output = Dispatch(CompressionType::Plain, chunk, StoredStream(data), 4, 6, 9, reversed);
            EXPECT_TRUE(output.ok);
            EXPECT_EQ(output.bytes, data);
        }
        // Nothing to fill from nothing stored is a success, even though the output pointer of an
        // empty buffer may be null.
        EXPECT_TRUE(Dispatch(CompressionType::Plain, chunk, StoredStream({}), 0, 0, 0).ok);

        CapturedRuntimeLog log;
        // The stream's size leaves out its padding: the buffer holds 13 bytes but 9 are passed as
        // stored, so a tenth byte must not be taken from the padding.
        const DecodedOutput refused = Dispatch(CompressionType::Plain, chunk, StoredStream(data), 9, 9, 10);
        EXPECT_FALSE(refused.ok);
        // The size is checked before copying, so not even the nine available bytes are written.
        EXPECT_EQ(refused.bytes, std::vector<std::uint8_t>(10, Untouched));
        const std::string name = chunk ? "DecompressChunkData" : "DecompressSectionData";
        EXPECT_EQ(log.Messages(), std::vector<std::string>{name + ": 9 stored bytes cannot fill 10 expanded bytes"});
    }
}

TEST(SectionDecompression, UnknownTypesAreReportedAndLeaveTheOutputUntouched)
{
    // As many bytes are stored as are expanded, so the size check for plain data could not be what
    // refuses these calls.
    const std::vector<std::uint8_t> data(64, 0x11);
    for (std::int32_t type : {7, 3, -1})
    {
        for (bool chunk : {false, true})
        {
            // A new log for each call, so the count of one below belongs to a single dispatch.
            CapturedRuntimeLog log;
            const DecodedOutput output = Dispatch(type, chunk, StoredStream(data), 16, 32, 64);
            EXPECT_FALSE(output.ok);
            EXPECT_EQ(output.bytes, std::vector<std::uint8_t>(64, Untouched));
            const auto entries = log.Entries();
            // Stops the test here when nothing was logged, since the lines below index the first
            // entry.
            ASSERT_EQ(entries.size(), 1u);
            // Both entries give the same text here, unlike the refusal of short plain data, which
            // names the entry that was called.
            EXPECT_EQ(entries[0].message, "Unrecognized compression type " + std::to_string(type));
            EXPECT_EQ(entries[0].type, RuntimeLogType::Error);
            EXPECT_EQ(entries[0].sourceFile, "gr2_file_compressor");
        }
    }
}
