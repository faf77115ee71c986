/*
 * Turns intervals into bits: Encode narrows the range from m_low to m_high, sends each leading bit
 * both ends agree on and doubles the range again. A bit that cannot be told yet is counted in
 * m_bitsToFollow and goes out inverted after the next settled one. Finish belongs once, after the
 * last Encode, since it flushes the partial word but does not reset the interval.
 */
#include "tools/codec/ArithmeticEncoder.h"

namespace
{
constexpr std::uint32_t Half = 1u << 30;
constexpr std::uint32_t FirstQuarter = 1u << 29;
constexpr std::uint32_t ThirdQuarter = 3 * FirstQuarter;
constexpr std::uint32_t WordBits = 32;
} // namespace

void ArithmeticEncoder::Encode(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t total)
{
    // The range can be 2^31, so the products below need 64 bits.
    const std::uint64_t range = std::uint64_t{m_high} - m_low + 1;
    // m_high goes first because both formulas need the old m_low. From the full interval,
    // Encode(1, 1, 4) gives 0x20000000 to 0x3FFFFFFF, which the loop sends as bits 0 and 1, ending
    // at the full interval again.
    m_high = m_low + static_cast<std::uint32_t>(range * (cumulative + frequency) / total) - 1;
    m_low = m_low + static_cast<std::uint32_t>(range * cumulative / total);
    for (;;)
    {
        if (m_high < Half)
        {
            PutBitAndFollowing(0);
        }
        else if (m_low >= Half)
        {
            PutBitAndFollowing(1);
            m_low -= Half;
            m_high -= Half;
        }
        else if (m_low >= FirstQuarter && m_high < ThirdQuarter)
        {
            ++m_bitsToFollow;
            m_low -= FirstQuarter;
            m_high -= FirstQuarter;
        }
        else
        {
            break;
        }
        m_low <<= 1;
        m_high = (m_high << 1) | 1;
    }
}

std::vector<std::uint32_t> ArithmeticEncoder::Finish()
{
    // The interval holds the second quarter (low below it) or the third: 01 or 10 picks it.
    ++m_bitsToFollow;
    PutBitAndFollowing(m_low < FirstQuarter ? 0 : 1);
    if (m_bitsInWord > 0)
    {
        m_words.push_back(m_word);
        m_word = 0;
        m_bitsInWord = 0;
    }
    return m_words;
}

void ArithmeticEncoder::PutBitAndFollowing(std::uint32_t bit)
{
    PutBit(bit);
    for (; m_bitsToFollow > 0; --m_bitsToFollow)
        PutBit(bit ^ 1);
}

void ArithmeticEncoder::PutBit(std::uint32_t bit)
{
    m_word |= bit << m_bitsInWord;
    if (++m_bitsInWord == WordBits)
    {
        m_words.push_back(m_word);
        m_word = 0;
        m_bitsInWord = 0;
    }
}
