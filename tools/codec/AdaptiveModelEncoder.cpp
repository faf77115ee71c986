#include "tools/codec/AdaptiveModelEncoder.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr std::uint32_t SpanBits = 14;
constexpr std::uint16_t Start = 0x8000;
constexpr std::uint16_t End = 0xC000;
// Entries of End behind the last slot's: one that closes the table and five more.
constexpr std::uint32_t ClosingEntries = 6;
} // namespace

AdaptiveModelEncoder::AdaptiveModelEncoder(std::uint32_t maximumSymbol, std::uint32_t capacity)
    : m_capacity(capacity),
      m_frequency(capacity + 1, 0),
      m_symbol(capacity + 1, 0),
      m_cumulative(capacity + 1 + ClosingEntries, End)
{
    // Rescale limit: 32 per symbol value, between 256 and 15160. Rebuild intervals grow up to twice the
    // maximum symbol, but at least 128 and at most half the limit less 32.
    const std::uint32_t limit = std::min(std::max(32 * maximumSymbol, 256u), 15160u);
    m_rescaleLimit = static_cast<std::uint16_t>(limit);
    if (2 * maximumSymbol < 128)
        m_maximumInterval = 128;
    else
        m_maximumInterval = static_cast<std::uint16_t>(std::min(2 * maximumSymbol, limit / 2 - 32));
    m_frequency[0] = 4;
    m_cumulative[0] = Start;
}

bool AdaptiveModelEncoder::Encode(RangeEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange)
{
    if (m_total >= m_nextRebuild)
    {
        if (m_nextRebuild >= m_rescaleLimit)
            Rescale();
        Rebuild();
    }

    const std::uint32_t slot = SlotOf(symbol);
    if (slot != 0 && slot <= m_tableCount)
    {
        if (Width(slot) == 0)
            return false;
        EncodeSlot(encoder, slot);
        return true;
    }

    // Through the escape: either a symbol added since the last rebuild or a new one.
    const bool isNew = slot == 0;
    if (Width(0) == 0 || (isNew && (m_count == m_capacity || symbol >= newSymbolRange)))
        return false;
    EncodeSlot(encoder, 0);
    const bool decisionFollows = m_count != m_tableCount;
    if (!isNew)
    {
        encoder.EncodeUniformShift(1, 1, 2);
        encoder.EncodeUniform(slot - m_tableCount - 1, m_count - m_tableCount);
        Count(slot, 2);
        return true;
    }
    if (decisionFollows)
        encoder.EncodeUniformShift(0, 1, 2);
    ++m_count;
    m_symbol[m_count] = static_cast<std::uint16_t>(symbol);
    m_frequency[m_count] = 0;
    Count(m_count, 2);
    if (m_count == m_capacity)
    {
        // Full: no escapes from now on.
        m_total = static_cast<std::uint16_t>(m_total - m_frequency[0]);
        m_frequency[0] = 0;
    }
    encoder.EncodeUniform(symbol, newSymbolRange);
    return true;
}

void AdaptiveModelEncoder::EncodeSlot(RangeEncoder& encoder, std::uint32_t slot)
{
    encoder.EncodeShift(m_cumulative[slot] - Start, Width(slot), SpanBits);
    Count(slot, 1);
}

void AdaptiveModelEncoder::Count(std::uint32_t slot, std::uint32_t amount)
{
    m_frequency[slot] = static_cast<std::uint16_t>(m_frequency[slot] + amount);
    m_total = static_cast<std::uint16_t>(m_total + amount);
}

std::uint32_t AdaptiveModelEncoder::SlotOf(std::uint32_t symbol) const
{
    for (std::uint32_t slot = 1; slot <= m_count; ++slot)
        if (m_symbol[slot] == symbol)
            return slot;
    return 0;
}

void AdaptiveModelEncoder::Rebuild()
{
    // Frequencies scaled so that the table spans 2^14; the last slot ends the table at End.
    const std::uint32_t c = 0x20000 / m_total;
    std::uint32_t d = Start;
    m_cumulative[0] = Start;
    for (std::uint32_t slot = 0; slot <= m_count; ++slot)
    {
        d += (m_frequency[slot] * c) >> 3;
        m_cumulative[slot + 1] = static_cast<std::uint16_t>(d);
    }
    for (std::uint32_t entry = 0; entry < ClosingEntries; ++entry)
        m_cumulative[m_count + 1 + entry] = End;

    if (2 * m_interval <= m_maximumInterval)
    {
        m_interval = static_cast<std::uint16_t>(m_interval * 2);
        m_nextRebuild = static_cast<std::uint16_t>(m_total + m_interval);
    }
    else
    {
        m_nextRebuild = static_cast<std::uint16_t>(m_total + m_maximumInterval);
    }
    m_tableCount = m_count;
}

void AdaptiveModelEncoder::Rescale()
{
    m_frequency[0] = static_cast<std::uint16_t>(m_frequency[0] / 2);
    m_total = m_frequency[0];
    std::uint16_t largest = 0;
    std::uint32_t largestSlot = 0;
    std::uint32_t i = 1;
    bool stopped = false;
    while (i <= m_count && !stopped)
    {
        while (m_frequency[i] <= 1)
        {
            if (i >= m_count)
            {
                m_frequency[i] = 0;
                --m_count;
                stopped = true;
                break;
            }
            m_frequency[i] = m_frequency[m_count];
            m_symbol[i] = m_symbol[m_count];
            m_frequency[m_count] = 0;
            --m_count;
        }
        if (stopped)
            break;
        m_frequency[i] = static_cast<std::uint16_t>(m_frequency[i] / 2);
        m_total = static_cast<std::uint16_t>(m_total + m_frequency[i]);
        if (m_frequency[i] > largest)
        {
            largest = m_frequency[i];
            largestSlot = i;
        }
        ++i;
    }
    if (largest > 0 && m_count > 0 && largestSlot != m_count)
    {
        std::swap(m_frequency[largestSlot], m_frequency[m_count]);
        std::swap(m_symbol[largestSlot], m_symbol[m_count]);
    }
    if (m_count != m_capacity && m_frequency[0] == 0)
    {
        m_frequency[0] = 1;
        ++m_total;
    }
}
