/*
 * Tests an arithmetic decoder that keeps a 31-bit interval and a code inside it, fed from 32-bit
 * words. Decoding a value takes two calls: Target tells where the code falls on a scale of total,
 * and Update narrows the interval to the chosen range and pulls in new bits. The decoder is
 * compared step by step with a plain reference model, then run on the output of the matching
 * encoder, and last driven past the end of its input. The random draws start from fixed seeds, so
 * a failing stream or run number can be reproduced.
 */
#include "modelfile/compression/ArithmeticDecoder.h"
#include "tests/modelfile/compression/LzTestStreams.h"
#include "tools/codec/ArithmeticEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace modelfile;

namespace
{
// Lays each word out lowest byte first, whatever the host's byte order: 0x12345678 becomes 78 56
// 34 12.
std::vector<std::uint8_t> WordBytes(const std::vector<std::uint32_t>& words)
{
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(word >> shift));
    return bytes;
}

// The decoder as its rules read, one bit at a time: ReadBit from the word's bit 0 upwards, and
// Renormalise shifting while bit 30 of low and high agree, then while the interval lies in the middle
// half.
class BitByBitDecoder
{
public:
    // Needs at least one word. 31 of its bits go into code, the earliest one highest, and the last
    // bit waits in the buffer for the first ReadBit.
    explicit BitByBitDecoder(const std::vector<std::uint32_t>& words) : m_words(words)
    {
        const std::uint32_t first = m_words[0];
        for (int bit = 0; bit < 31; ++bit)
            code |= ((first >> bit) & 1) << (30 - bit);
        m_buffer = first >> 31;
        m_count = 1;
    }

    // Inverse of the scaling in Update. With the full interval, code 0x40000000 and total 4, the
    // quotient is 0x100000003 / 0x80000000 = 2, and Update places the start of slot 2 at exactly
    // 0x40000000. The products need 64 bits.
    std::uint32_t Target(std::uint32_t total) const
    {
        return static_cast<std::uint32_t>((std::uint64_t{code - low + 1} * total - 1) / (std::uint64_t{high - low} + 1));
    }

    // Expects a frequency of at least 1 and cumulative + frequency no larger than total; the code
    // must lie in that range to stay between low and high.
    void Update(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t total)
    {
        const std::uint64_t range = std::uint64_t{high - low} + 1;
        // Must come before low is replaced, because both ends are measured from the old low.
        high = low + static_cast<std::uint32_t>(range * (cumulative + frequency) / total) - 1;
        low = low + static_cast<std::uint32_t>(range * cumulative / total);
        // Ends even when low equals high, because each shift brings a 0 into low and a 1 into
        // high.
        while (((low ^ high) & (1u << 30)) == 0)
        {
            low = (low << 1) & 0x7FFFFFFF;
            high = ((high << 1) | 1) & 0x7FFFFFFF;
            code = ((code << 1) | ReadBit()) & 0x7FFFFFFF;
        }
        // Here low starts with the bits 01 and high with 10, so no leading bit is settled although
        // the interval is small. Taking a quarter off all three values and doubling keeps bit 30
        // of low and high different, so the first loop need not run again.
        while ((low & (1u << 29)) != 0 && (high & (1u << 29)) == 0)
        {
            low = ((low - (1u << 29)) << 1) & 0x7FFFFFFF;
            high = (((high - (1u << 29)) << 1) | 1) & 0x7FFFFFFF;
            code = (((code - (1u << 29)) << 1) | ReadBit()) & 0x7FFFFFFF;
        }
    }

    // Both ends belong to the interval, so its width is high - low + 1.
    std::uint32_t low = 0;
    std::uint32_t high = 0x7FFFFFFF;
    std::uint32_t code = 0;

private:
    std::uint32_t ReadBit()
    {
        if (m_count == 0)
        {
            // Past the last word the stream continues as zeros.
            m_buffer = m_next < m_words.size() ? m_words[m_next] : 0;
            ++m_next;
            m_count = 32;
        }
        const std::uint32_t bit = m_buffer & 1;
        m_buffer >>= 1;
        --m_count;
        return bit;
    }

    std::vector<std::uint32_t> m_words;
    // The constructor has already used word 0.
    std::size_t m_next = 1;
    std::uint32_t m_buffer = 0;
    std::uint32_t m_count = 0;
};

// Joins two draws to cover bounds wider than 15 bits; bound must not be 0. The first draw has its
// own statement because the order of two calls within one expression is not fixed, and the
// sequence would then depend on the compiler.
std::uint32_t Random(std::uint32_t& state, std::uint32_t bound)
{
    const std::uint32_t high = NextRandom(state);
    return ((high << 15) | NextRandom(state)) % bound;
}
} // namespace

TEST(ArithmeticDecoder, StartTakesThirtyOneBitsOfTheFirstWordEarliestFirst)
{
    // Bit 0 of the word becomes bit 30 of the code, so 0x00000006, with bits 1 and 2 set, gives
    // 0x20000000 + 0x10000000. Bit 31 does not fit and stays buffered, which is why 0x80000000
    // gives code 0 and buffer 1.
    const struct
    {
        std::uint32_t word;
        std::uint32_t code;
        std::uint32_t bitBuffer;
    } cases[] = {
        {0x80000000u, 0x00000000u, 1},
        {0x00000001u, 0x40000000u, 0},
        {0x7FFFFFFFu, 0x7FFFFFFFu, 0},
        {0x00000006u, 0x30000000u, 0},
    };
    for (const auto& row : cases)
    {
        const std::vector<std::uint8_t> bytes = WordBytes({row.word});
        const ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
        EXPECT_EQ(decoder.Code(), row.code) << row.word;
        EXPECT_EQ(decoder.BitBuffer(), row.bitBuffer) << row.word;
        EXPECT_EQ(decoder.BitCount(), 1u) << row.word;
        EXPECT_EQ(decoder.Low(), 0u);
        EXPECT_EQ(decoder.High(), 0x7FFFFFFFu);
    }
}

TEST(ArithmeticDecoder, RawValueOfOneIsZeroAndTakesNothing)
{
    const std::vector<std::uint8_t> bytes = WordBytes({0x12345678u, 0x9ABCDEF0u});
    ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
    // Moves the decoder off its starting state first, so the comparison below also covers an
    // interval that has been narrowed.
    decoder.Update(decoder.Target(11), 1, 11);
    const ArithmeticDecoder before = decoder;
    EXPECT_EQ(decoder.DecodeRaw(1), 0u);
    EXPECT_EQ(decoder.Low(), before.Low());
    EXPECT_EQ(decoder.High(), before.High());
    EXPECT_EQ(decoder.Code(), before.Code());
    EXPECT_EQ(decoder.BitCount(), before.BitCount());
    EXPECT_FALSE(decoder.Failed());
}

// Renormalisation takes every leading bit on which low and high agree at once; the rule takes them one
// at a time. Both run over the same streams and the same narrowing steps, from wide intervals (a bit or
// two per step) to very narrow ones (many bytes per step, across word boundaries), and must agree after
// every step.
TEST(ArithmeticDecoder, RenormalisationShortcutsMatchTheBitByBitRule)
{
    std::uint32_t state = 5;
    for (int stream = 0; stream < 40; ++stream)
    {
        std::vector<std::uint32_t> words;
        for (int i = 0; i < 400; ++i)
        {
            // Every fourth stream alternates words of all zeros and all ones, giving long runs of
            // equal bits that random words rarely contain.
            if (stream % 4 == 0)
            {
                words.push_back(0xFFFFFFFFu * (i % 2));
                continue;
            }
            const std::uint32_t high = NextRandom(state);
            words.push_back((high << 17) ^ NextRandom(state));
        }
        const std::vector<std::uint8_t> bytes = WordBytes(words);
        ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
        BitByBitDecoder reference(words);
        for (int step = 0; step < 300 && !decoder.Overran(); ++step)
        {
            // Every third step draws from a much larger total, which allows far narrower
            // intervals.
            const std::uint32_t total = 1 + Random(state, step % 3 == 0 ? 1u << 21 : 0x4000);
            const std::uint32_t target = decoder.Target(total);
            ASSERT_EQ(target, reference.Target(total)) << stream << ", " << step;
            // Picks a random range that contains target and ends within total. For total 10,
            // target 6 and cumulative 4, the frequency is 3 to 6, so the range ends between 7 and
            // 10.
            const std::uint32_t cumulative = target - Random(state, target + 1);
            const std::uint32_t frequency = target - cumulative + 1 + Random(state, total - target);
            decoder.Update(cumulative, frequency, total);
            reference.Update(cumulative, frequency, total);
            ASSERT_EQ(decoder.Low(), reference.low) << stream << ", " << step;
            ASSERT_EQ(decoder.High(), reference.high) << stream << ", " << step;
            ASSERT_EQ(decoder.Code(), reference.code) << stream << ", " << step;
        }
        // Asks for damage alone, since the loop above may end by overrunning the input.
        EXPECT_FALSE(decoder.Damaged()) << stream;
    }
}

// The encoder against the decoder: random intervals and raw values come back, and the decoder reads no
// further than one word past the words written (the padding the section loader provides).
TEST(ArithmeticCoder, EncoderAndDecoderAgreeOnRandomOperations)
{
    struct Operation
    {
        std::uint32_t cumulative;
        std::uint32_t frequency;
        std::uint32_t total;
    };
    std::uint32_t state = 9;
    for (int run = 0; run < 200; ++run)
    {
        std::vector<Operation> operations;
        // Run 0 has no operations, so an encoder that is finished without any input is covered
        // too.
        for (int i = 0; i < run * 3; ++i)
        {
            const std::uint32_t total = 1 + Random(state, i % 4 == 0 ? 1u << 20 : 0x4003);
            const std::uint32_t cumulative = Random(state, total);
            // Every fourth operation takes a single slot of a total up to 1 << 20, the costliest
            // kind in bits.
            const std::uint32_t frequency = i % 4 == 0 ? 1 : 1 + Random(state, total - cumulative);
            operations.push_back({cumulative, frequency, total});
        }
        ArithmeticEncoder encoder;
        for (const Operation& operation : operations)
            encoder.Encode(operation.cumulative, operation.frequency, operation.total);
        std::vector<std::uint32_t> words = encoder.Finish();
        const std::size_t written = words.size();
        // Not zero, so a decoder whose results wrongly depended on the bits after the encoder's
        // last word would have a chance to show it.
        words.push_back(0xA5A5A5A5u);

        const std::vector<std::uint8_t> bytes = WordBytes(words);
        ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
        for (const Operation& operation : operations)
        {
            // The target may be any value in the encoded range, so it is checked against both
            // ends, and Update then gets the exact range the encoder used.
            const std::uint32_t target = decoder.Target(operation.total);
            ASSERT_GE(target, operation.cumulative) << run;
            ASSERT_LT(target, operation.cumulative + operation.frequency) << run;
            decoder.Update(operation.cumulative, operation.frequency, operation.total);
        }
        EXPECT_FALSE(decoder.Failed()) << run;
        EXPECT_LE(decoder.ReadPosition(), bytes.data() + 4 * (written + 1)) << run;
    }
}

TEST(ArithmeticDecoder, ReadsZerosAndReportsOnceItPassesItsInput)
{
    const std::vector<std::uint8_t> bytes = WordBytes({0xFFFFFFFFu});
    ArithmeticDecoder decoder(bytes.data(), bytes.data() + bytes.size());
    EXPECT_FALSE(decoder.Failed());
    // A narrow interval at the top shifts out more bits than the word has left.
    decoder.Update(0x3FFF, 1, 0x4000);
    // One slot of 0x4000 leaves 2^17 of 2^31 values, so 14 equal leading bits shift out while just
    // one input bit is buffered.
    EXPECT_TRUE(decoder.Overran());
    // The position stops at the end of the input even though zeros are still being supplied.
    EXPECT_EQ(decoder.ReadPosition(), bytes.data() + bytes.size());

    // No input at all: the first word is already past the end.
    const ArithmeticDecoder empty(bytes.data(), bytes.data() + 3);
    EXPECT_TRUE(empty.Overran());
    // The three bytes are all 0xFF, so a code of 0 shows that an incomplete word is not used in
    // part.
    EXPECT_EQ(empty.Code(), 0u);
}
