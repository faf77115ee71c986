#pragma once

#include <cstdint>

namespace modelfile
{
// The byte-oriented range decoder of Lz1 streams. Every input byte contributes 8 bits, shifted so that
// its low bit enters the code with the next byte (7 bits now, 1 bit later). The interval is renormalised
// whenever its width is at most 2^23; a full width is 2^31.
//
// Input is read through a bounded reader: past the end it was given the decoder reads zeros and sets
// Overran(), so a damaged stream never makes it read outside its bytes; callers test Overran() and fail.
//
//   RangeCoder coder(stream, streamEnd);
//   const std::uint32_t slot = coder.DecodeShift(14, 0x4000);
//   coder.Update(cumulative, frequency, 0x4000);
class RangeCoder
{
public:
    // The width at or below which the interval takes in another byte.
    static constexpr std::uint32_t RenormaliseBelow = 1u << 23;

    // Starts on the first stream byte (read through the bounded reader like every other).
    RangeCoder(const std::uint8_t* stream, const std::uint8_t* end) : m_next(stream), m_end(end)
    {
        const std::uint32_t first = NextByte();
        m_code = first >> 1;
        m_savedBit = first & 1;
        m_range = 1u << 7;
    }

    // Takes in bytes until the interval is wider than 2^23.
    void Normalise()
    {
        while (m_range <= RenormaliseBelow)
        {
            const std::uint32_t byte = NextByte();
            m_code = (m_code << 8) | (m_savedBit << 7) | (byte >> 1);
            m_savedBit = byte & 1;
            m_range <<= 8;
        }
    }

    // The slot position of the coded value in a span of 2^bits, at most limit - 1; Update must follow.
    std::uint32_t DecodeShift(std::uint32_t bits, std::uint32_t limit)
    {
        Normalise();
        m_help = m_range >> bits;
        const std::uint32_t position = m_code / m_help;
        return position < limit ? position : limit - 1;
    }

    // Narrows the interval to [cumulative, cumulative + frequency) of total; the last interval takes
    // the rounding remainder.
    void Update(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t total)
    {
        m_code -= cumulative * m_help;
        if (cumulative + frequency < total)
            m_range = frequency * m_help;
        else
            m_range -= cumulative * m_help;
    }

    // A value equally likely in 0 .. count - 1; count must be at least 1.
    std::uint32_t DecodeUniform(std::uint32_t count)
    {
        Normalise();
        return TakeUniform(m_range / count, count);
    }

    // The same over a span of 2^bits; with bits 1 and count 2 it reads one binary decision.
    std::uint32_t DecodeUniformShift(std::uint32_t bits, std::uint32_t count)
    {
        Normalise();
        return TakeUniform(m_range >> bits, count);
    }

    // True once a read went past the end of the input, the only failure the decoder sees.
    bool Overran() const { return m_overran; }
    bool Failed() const { return m_overran; }
    std::uint32_t Range() const { return m_range; }
    std::uint32_t Code() const { return m_code; }
    const std::uint8_t* ReadPosition() const { return m_next; }

private:
    std::uint32_t NextByte()
    {
        if (m_next < m_end)
            return *m_next++;
        m_overran = true;
        return 0;
    }

    std::uint32_t TakeUniform(std::uint32_t help, std::uint32_t count)
    {
        const std::uint32_t quotient = m_code / help;
        const std::uint32_t value = quotient < count ? quotient : count - 1;
        m_code -= value * help;
        m_range = value + 1 < count ? help : m_range - value * help;
        return value;
    }

    const std::uint8_t* m_next;
    const std::uint8_t* m_end;
    std::uint32_t m_code = 0;
    std::uint32_t m_range = 0;
    std::uint32_t m_help = 0;
    std::uint32_t m_savedBit = 0;
    bool m_overran = false;
};
} // namespace modelfile
