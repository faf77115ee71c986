#include "tools/codec/RangeEncoder.h"

namespace
{
// The interval takes another byte while it is at most 2^23 wide.
constexpr std::uint32_t RenormaliseBelow = 1u << 23;
// The low end's window: 31 bits, the top 8 of which leave at each shift; bit 31 is the carry.
constexpr std::uint32_t WindowShift = 23;
constexpr std::uint64_t KeptBits = (std::uint64_t{1} << WindowShift) - 1;
// Shifts that push the whole window, and the cached byte, out at the end.
constexpr int FlushShifts = 5;
} // namespace

void RangeEncoder::EncodeShift(std::uint32_t cumulative, std::uint32_t frequency, std::uint32_t bits)
{
    Normalise();
    const std::uint32_t help = m_range >> bits;
    m_low += std::uint64_t{cumulative} * help;
    if (cumulative + frequency < (1u << bits))
        m_range = frequency * help;
    else
        m_range -= cumulative * help;
}

void RangeEncoder::EncodeUniform(std::uint32_t value, std::uint32_t count)
{
    Normalise();
    TakeUniform(value, m_range / count, count);
}

void RangeEncoder::EncodeUniformShift(std::uint32_t value, std::uint32_t bits, std::uint32_t count)
{
    Normalise();
    TakeUniform(value, m_range >> bits, count);
}

void RangeEncoder::TakeUniform(std::uint32_t value, std::uint32_t help, std::uint32_t count)
{
    m_low += std::uint64_t{value} * help;
    m_range = value + 1 < count ? help : m_range - value * help;
}

std::vector<std::uint8_t> RangeEncoder::Finish(bool* consistent)
{
    for (int shift = 0; shift < FlushShifts; ++shift)
        ShiftLow();
    if (consistent != nullptr)
        *consistent = m_consistent;
    return m_bytes;
}

void RangeEncoder::Normalise()
{
    while (m_range <= RenormaliseBelow)
    {
        ShiftLow();
        m_range <<= 8;
    }
}

void RangeEncoder::ShiftLow()
{
    const std::uint32_t top = static_cast<std::uint32_t>(m_low >> WindowShift);
    if (top != 0xFF)
    {
        // Settled: the cached byte and the pending 0xFF bytes take the carry (if any) and leave.
        const std::uint32_t carry = top >> 8;
        if (m_hasCache)
            Emit(m_cache + carry);
        for (; m_pending > 0; --m_pending)
            Emit((0xFF + carry) & 0xFF);
        m_cache = top & 0xFF;
        m_hasCache = true;
    }
    else
    {
        // A later carry may still turn it into 0x00 and raise the byte before it.
        ++m_pending;
    }
    m_low = (m_low & KeptBits) << 8;
}

void RangeEncoder::Emit(std::uint32_t byte)
{
    m_consistent = m_consistent && byte <= 0xFF;
    if (m_leadingBytesToDrop > 0)
    {
        m_consistent = m_consistent && byte == 0;
        --m_leadingBytesToDrop;
        return;
    }
    m_bytes.push_back(static_cast<std::uint8_t>(byte));
}
