#pragma once

#include "platform/common/ByteOrder.h"

#include <bit>
#include <cstdint>

namespace modelfile
{
// The bit-oriented arithmetic decoder of Lz0 streams: the coder of Witten, Neal and Cleary with 31-bit
// registers (top value 2^31 - 1, first quarter 2^29, half 2^30). Its input bits come from 32-bit
// little-endian words, least significant bit first; the code register holds the 31 stream bits under the
// interval, the earliest read bit most significant.
//
// Words are read through a bounded reader: past the end it was given the decoder reads zero words and
// sets Overran(). A target at or above its total, or a raw value over an empty range (only a damaged
// stream asks for either), sets Damaged() and answers a value inside the range, so that no caller looks
// past its tables. Callers test Failed() and give up. The stream comes out of a file's section: padding
// behind the coded words only keeps a sound stream inside its buffer, while a cut or damaged one would
// run on past the buffer and past the models' tables, reading memory that is not the file's.
//
//   ArithmeticDecoder decoder(words, wordsEnd);
//   const std::uint32_t target = decoder.Target(total);
//   // ... the slot whose cumulative count c satisfies c <= target < c + frequency ...
//   decoder.Update(c, frequency, total);
class ArithmeticDecoder
{
public:
    static constexpr std::uint32_t CodeBits = 31;
    static constexpr std::uint32_t CodeMask = (1u << CodeBits) - 1;
    static constexpr std::uint32_t Half = 1u << 30;
    static constexpr std::uint32_t FirstQuarter = 1u << 29;
    static constexpr std::uint32_t WordBits = 32;

    // Starts on the first word (read through the bounded reader like every other).
    ArithmeticDecoder(const std::uint8_t* stream, const std::uint8_t* end) : m_start(stream), m_next(stream), m_end(end)
    {
        const std::uint32_t first = ReversedBits(NextWord());
        m_code = first >> 1;
        m_bits = std::uint64_t{first} << (2 * WordBits - 1);
        m_bitCount = 1;
    }

    // Where the coded value lies within a total: ((code - low + 1) × total - 1) / (high - low + 1).
    std::uint32_t Target(std::uint32_t total)
    {
        const std::uint64_t scaled = std::uint64_t{m_code - m_low + 1} * total - 1;
        const std::uint32_t target = static_cast<std::uint32_t>(scaled / Range());
        if (target < total)
            return target;
        m_damaged = true;
        return total - 1;
    }

    // Narrows the interval to [cumulative, cumulative + frequency) of total, then renormalises.
    void Update(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t total)
    {
        const std::uint64_t range = Range();
        m_high = m_low + static_cast<std::uint32_t>(range * (cumulative + frequency) / total) - 1;
        m_low = m_low + static_cast<std::uint32_t>(range * cumulative / total);
        Renormalise();
    }

    // A value equally likely in 0 .. count - 1.
    std::uint32_t DecodeRaw(std::uint32_t count)
    {
        if (count == 0)
        {
            m_damaged = true;
            return 0;
        }
        const std::uint32_t value = Target(count);
        Update(value, 1, count);
        return value;
    }

    // The first word of the coded stream.
    const std::uint8_t* Start() const { return m_start; }
    bool Overran() const { return m_overran; }
    bool Damaged() const { return m_damaged; }
    bool Failed() const { return m_overran || m_damaged; }

    std::uint32_t Low() const { return m_low; }
    std::uint32_t High() const { return m_high; }
    std::uint32_t Code() const { return m_code; }
    // The stream bits not yet taken from the current word, the next one in bit 0, and their count.
    std::uint32_t BitBuffer() const { return ReversedBits(static_cast<std::uint32_t>(m_bits >> WordBits)); }
    std::uint32_t BitCount() const { return m_bitCount; }
    // The next word the reader will load.
    const std::uint8_t* ReadPosition() const { return m_next; }

private:
    std::uint64_t Range() const { return std::uint64_t{m_high - m_low} + 1; }

    // The leading bits on which low and high agree leave the interval all at once. Shifting them out by
    // their count rather than a byte, a nibble and then a bit at a time gives the same registers: on
    // x86-64 the count is one instruction (std::countl_zero), and the 64-bit bit buffer hands over up to
    // 30 stream bits in one shift, so the byte-wise steps and their nibble table would only add branches. Then the interval
    // straddling the half from the second quarter to the third is widened, as many times as it stays
    // there at once: each time takes out bit 29 of low, high and code (low has it set, high clear, and
    // bit 30 of code tells which side of the half it lies) and shifts in one bit below.
    void Renormalise()
    {
        const std::uint32_t differing = (m_low ^ m_high) & CodeMask;
        const std::uint32_t agreeing = static_cast<std::uint32_t>(std::countl_zero(differing | 1)) - 1;
        m_low = (m_low << agreeing) & CodeMask;
        m_high = ((m_high << agreeing) | ((1u << agreeing) - 1)) & CodeMask;
        m_code = ((m_code << agreeing) | ReadBits(agreeing)) & CodeMask;
        // Runs of low bits set over high bits clear, from bit 29 down.
        const std::uint32_t middle = static_cast<std::uint32_t>(std::countl_one((m_low & ~m_high) << 2));
        m_low = (m_low << middle) & (Half - 1);
        m_high = (((m_high << middle) | ((1u << middle) - 1)) & (Half - 1)) | Half;
        m_code = (m_code & Half) | ((m_code << middle) & (Half - 1)) | ReadBits(middle);
    }

    // The next count (0 .. 30) stream bits, the first one most significant.
    std::uint32_t ReadBits(std::uint32_t count)
    {
        if (count > m_bitCount)
            Refill();
        const auto value = static_cast<std::uint32_t>(m_bits >> 1 >> (2 * WordBits - 1 - count));
        m_bits <<= count;
        m_bitCount -= count;
        return value;
    }

    // Puts the next word behind the bits not yet taken.
    void Refill()
    {
        m_bits |= std::uint64_t{ReversedBits(NextWord())} << (WordBits - m_bitCount);
        m_bitCount += WordBits;
    }

    std::uint32_t NextWord()
    {
        if (m_end - m_next >= 4)
        {
            const std::uint32_t word = ReadUInt32LittleEndian(m_next);
            m_next += 4;
            return word;
        }
        m_overran = true;
        return 0;
    }

    // The word's bits in the opposite order: stream order becomes most significant first. Swapping bits,
    // pairs and nibbles in place and then the bytes (one instruction) reverses a whole word in a few
    // register operations, which on x86-64 is cheaper than a look-up per nibble.
    static std::uint32_t ReversedBits(std::uint32_t word)
    {
        word = ((word >> 1) & 0x55555555u) | ((word & 0x55555555u) << 1);
        word = ((word >> 2) & 0x33333333u) | ((word & 0x33333333u) << 2);
        word = ((word >> 4) & 0x0F0F0F0Fu) | ((word & 0x0F0F0F0Fu) << 4);
        return __builtin_bswap32(word);
    }

    const std::uint8_t* m_start;
    const std::uint8_t* m_next;
    const std::uint8_t* m_end;
    std::uint32_t m_low = 0;
    std::uint32_t m_high = CodeMask;
    std::uint32_t m_code = 0;
    // The bits not yet taken (BitCount() of them, at most 32 after a read), the next one most
    // significant; the rest are zero.
    std::uint64_t m_bits = 0;
    std::uint32_t m_bitCount = 0;
    bool m_overran = false;
    bool m_damaged = false;
};
} // namespace modelfile
