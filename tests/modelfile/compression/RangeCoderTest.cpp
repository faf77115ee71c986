/*
 * Checks the range decoder bit by bit on hand-made streams, then against the encoder on generated
 * operations. The hand-made cases fix the starting state, what normalising pulls in, and what
 * happens when the input runs out. The round trip encodes a list of operations, finishes the
 * stream, and replays the same list through a decoder, because the stream itself does not say
 * which kind of operation comes next.
 */
#include "modelfile/compression/RangeCoder.h"
#include "tools/codec/RangeEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace modelfile;

TEST(RangeCoder, TakesSevenBitsOfTheFirstByteAndCarriesEachLowBitIntoTheNextStep)
{
    const std::uint8_t stream[] = {0x81, 0x01, 0x00, 0xFE};
    RangeCoder coder(stream, stream + sizeof(stream));
    EXPECT_EQ(coder.Code(), 0x40u);
    EXPECT_EQ(coder.Range(), 128u);

    // Three steps of eight bits raise the range from 2^7 to 2^31 and use up the three bytes left,
    // so the input ends exactly here without an overrun.
    coder.Normalise();
    // 0x40; the first byte's low bit with 0x01 >> 1 gives 0x80; 0x01's low bit with 0x00 >> 1 gives 0x80;
    // then 0 with 0xFE >> 1 gives 0x7F.
    EXPECT_EQ(coder.Code(), (0x40u << 24) | (0x80u << 16) | (0x80u << 8) | 0x7Fu);
    EXPECT_EQ(coder.Range(), 1u << 31);
    EXPECT_FALSE(coder.Overran());
}

TEST(RangeCoder, UniformOfOneIsZeroAndTakesNothing)
{
    const std::uint8_t stream[] = {0x12, 0x34, 0x56, 0x78};
    RangeCoder coder(stream, stream + sizeof(stream));
    coder.Normalise();
    const std::uint32_t code = coder.Code();
    const std::uint32_t range = coder.Range();
    EXPECT_EQ(coder.DecodeUniform(1), 0u);
    EXPECT_EQ(coder.Code(), code);
    EXPECT_EQ(coder.Range(), range);
}

TEST(RangeCoder, ReadsZerosAndReportsOnceItPassesItsInput)
{
    const std::uint8_t stream[] = {0xFF, 0xFF};
    RangeCoder coder(stream, stream + sizeof(stream));
    EXPECT_FALSE(coder.Overran());
    coder.Normalise();
    EXPECT_TRUE(coder.Overran());
    EXPECT_EQ(coder.ReadPosition(), stream + sizeof(stream));
    // 0x7F from the first byte, then 0xFF (its low bit with 0xFF >> 1), 0x80 (the last real low
    // bit with a zero byte) and 0x00.
    EXPECT_EQ(coder.Code(), 0x7FFF80u << 8);
}

namespace
{
// One coder operation: 0 a slot of a span of 2^14, 1 a uniform value, 2 a binary decision.
struct Operation
{
    int kind;
    std::uint32_t value;
    std::uint32_t extent;
};

std::vector<Operation> RandomOperations(std::uint32_t seed, int count)
{
    std::vector<Operation> operations;
    std::uint32_t state = seed;
    const auto next = [&state](std::uint32_t bound) {
        state = state * 214013u + 2531011u;
        return ((state >> 16) & 0x7FFF) * 3 % bound;
    };
    for (int i = 0; i < count; ++i)
    {
        const int kind = static_cast<int>(next(3));
        if (kind == 0)
        {
            const std::uint32_t cumulative = next(1u << 14);
            // The extent is at least 1 and the slot ends within the span: a cumulative of 16383
            // leaves next(1), which is 0, so the extent is 1.
            operations.push_back({0, cumulative, 1 + next((1u << 14) - cumulative)});
        }
        else if (kind == 1)
        {
            const std::uint32_t extent = 1 + next(300);
            operations.push_back({1, next(extent), extent});
        }
        else
        {
            operations.push_back({2, next(2), 2});
        }
    }
    return operations;
}
} // namespace

// The encoder against the decoder on every operation kind, with carries through runs of 0xFF bytes:
// each value comes back and the decoder reads exactly the bytes written, no more.
TEST(RangeCoder, EncoderAndDecoderAgreeOnRandomOperations)
{
    for (std::uint32_t seed = 1; seed <= 300; ++seed)
    {
        // Seed 200 gives an empty list, so a stream without operations is covered too.
        const std::vector<Operation> operations = RandomOperations(seed, static_cast<int>(seed % 200));
        RangeEncoder encoder;
        for (const Operation& operation : operations)
        {
            if (operation.kind == 0)
                encoder.EncodeShift(operation.value, operation.extent, 14);
            else if (operation.kind == 1)
                encoder.EncodeUniform(operation.value, operation.extent);
            else
                encoder.EncodeUniformShift(operation.value, 1, 2);
        }
        bool consistent = false;
        const std::vector<std::uint8_t> bytes = encoder.Finish(&consistent);
        ASSERT_TRUE(consistent) << seed;

        RangeCoder decoder(bytes.data(), bytes.data() + bytes.size());
        for (const Operation& operation : operations)
        {
            if (operation.kind == 0)
            {
                // The decoder may return any point of the slot. The subtraction is unsigned, so
                // one check covers both ends: for value 100 and extent 5, 104 gives 4 and passes,
                // while 99 wraps to a huge number and fails.
                ASSERT_LE(decoder.DecodeShift(14, 1u << 14) - operation.value, operation.extent - 1) << seed;
                // A slot is only consumed here, after the lookup; the uniform decodes below need
                // no such second call.
                decoder.Update(operation.value, operation.extent, 1u << 14);
            }
            else
            {
                const std::uint32_t value = operation.kind == 1 ? decoder.DecodeUniform(operation.extent)
                                                                : decoder.DecodeUniformShift(1, 2);
                ASSERT_EQ(value, operation.value) << seed;
            }
        }
        // Both checks are needed: reading past the input leaves the position at the end, so the
        // position alone would not show an overrun.
        EXPECT_FALSE(decoder.Overran()) << seed;
        EXPECT_EQ(decoder.ReadPosition(), bytes.data() + bytes.size()) << seed;
    }
}
