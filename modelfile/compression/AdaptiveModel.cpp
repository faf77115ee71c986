/*
 * Turns running symbol counts into the cumulative table in which coded positions are looked up.
 * Once the total reaches the due mark, Refresh halves the counts first if that mark has reached
 * the rescale limit, then rebuilds the table, the next due mark and the search index. Encoder and
 * decoder must arrive at the same table, so the rounding here is part of the coding.
 */
#include "modelfile/compression/AdaptiveModel.h"

#include "modelfile/compression/RareSlotPruning.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace modelfile
{
namespace
{
// A fresh model: the escape alone, with this frequency, and the first rebuild due at FirstRebuild.
constexpr std::uint16_t InitialEscapeFrequency = 4;
constexpr std::uint16_t FirstRebuild = 8;
// Rescale limit = maximum symbol × RescaleFactor, kept within these bounds.
constexpr std::uint32_t RescaleFactor = 32;
constexpr std::uint32_t SmallestRescaleLimit = 256;
constexpr std::uint32_t LargestRescaleLimit = 15160;
// Rebuild intervals stop doubling at the maximum interval, never below this.
constexpr std::uint32_t SmallestMaximumInterval = 128;
// The cumulative table scales frequencies by (ScaleNumerator / total) >> ScaleShift.
constexpr std::uint32_t ScaleNumerator = 0x20000;
constexpr std::uint32_t ScaleShift = 3;
} // namespace

void AdaptiveModel::Create(std::uint32_t maximumSymbol, std::uint32_t capacity, std::uint16_t* storage)
{
    m_frequency = storage;
    // The four arrays share one block, laid out as StorageWords counts it: for capacity 256 they
    // start at words 0, 257, 514 and 777, and the index ends at 1289.
    m_symbol = storage + capacity + 1;
    m_cumulative = m_symbol + capacity + 1;
    m_index = m_cumulative + capacity + 2 + TrailingEntries;
    m_index[0] = 0;
    m_indexShift = SpanBits;
    m_capacity = static_cast<std::uint16_t>(capacity);
    m_frequency[0] = InitialEscapeFrequency;
    m_total = InitialEscapeFrequency;
    m_nextRebuild = FirstRebuild;
    m_interval = InitialEscapeFrequency;
    m_count = 0;
    m_tableCount = 0;

    const std::uint32_t rescaleLimit = std::clamp(maximumSymbol * RescaleFactor, SmallestRescaleLimit, LargestRescaleLimit);
    m_rescaleLimit = static_cast<std::uint16_t>(rescaleLimit);
    const std::uint32_t twice = 2 * maximumSymbol;
    m_maximumInterval = static_cast<std::uint16_t>(
        twice < SmallestMaximumInterval ? SmallestMaximumInterval : std::min(twice, rescaleLimit / 2 - 32));

    m_cumulative[0] = TableStart;
    std::fill_n(m_cumulative + 1, TrailingEntries, TableEnd);
}

void AdaptiveModel::Refresh()
{
    if (m_nextRebuild >= m_rescaleLimit)
        Rescale();
    Rebuild();
}

void AdaptiveModel::Rebuild()
{
    const std::uint32_t scale = ScaleNumerator / m_total;
    // Widths round down: frequencies 6, 2 and 2 give scale 13107 and widths 9830, 3276 and 3276, 2
    // short of the span of 16384. A full model's escape has frequency 0 and so no width.
    std::uint32_t edge = TableStart + ((m_frequency[0] * scale) >> ScaleShift);
    m_cumulative[0] = TableStart;
    m_cumulative[1] = static_cast<std::uint16_t>(edge);
    for (std::uint32_t slot = 1; slot <= m_count; ++slot)
    {
        edge += (m_frequency[slot] * scale) >> ScaleShift;
        m_cumulative[slot + 1] = static_cast<std::uint16_t>(edge);
    }

    // The interval starts at 4 and doubles per rebuild: with a maximum of 510 it goes 8, 16 and on
    // to 256, after which the maximum itself is used.
    if (2u * m_interval <= m_maximumInterval)
    {
        m_interval = static_cast<std::uint16_t>(2 * m_interval);
        m_nextRebuild = static_cast<std::uint16_t>(m_total + m_interval);
    }
    else
    {
        m_nextRebuild = static_cast<std::uint16_t>(m_total + m_maximumInterval);
    }

    m_tableCount = m_count;
    // The last slot takes what the rounding left over; the trailing entries close the table.
    std::fill_n(m_cumulative + m_count + 1, TrailingEntries + 1, TableEnd);
    BuildIndex();
}

void AdaptiveModel::BuildIndex()
{
    // A table of 2 symbols gets 8 buckets of 2048 positions; the minimum keeps the index inside
    // its storage.
    const std::uint32_t buckets = std::min(std::bit_ceil(2 * (m_tableCount + 1u)), IndexBuckets(m_capacity));
    m_indexShift = SpanBits - static_cast<std::uint32_t>(std::countr_zero(buckets));
    std::uint32_t slot = 0;
    for (std::uint32_t bucket = 0; bucket < buckets; ++bucket)
    {
        const std::uint32_t start = TableStart + (bucket << m_indexShift);
        // Bucket starts rise, so the slot never has to step back, and the closing TableEnd lies
        // above every start and stops the loop.
        while (m_cumulative[slot + 1] <= start)
            ++slot;
        m_index[bucket] = static_cast<std::uint16_t>(slot);
    }
}

void AdaptiveModel::Rescale()
{
    m_frequency[0] >>= 1;
    const std::uint32_t largestSlot = PruneAndHalveSlots(m_frequency, m_symbol, m_count);
    m_total = 0;
    for (std::uint32_t slot = 0; slot <= m_count; ++slot)
        m_total = static_cast<std::uint16_t>(m_total + m_frequency[slot]);
    // Rebuild gives the last slot the rounding remainder, so the most frequent symbol moves there,
    // its frequency and symbol together.
    if (largestSlot > 0 && largestSlot != m_count)
    {
        std::swap(m_frequency[largestSlot], m_frequency[m_count]);
        std::swap(m_symbol[largestSlot], m_symbol[m_count]);
    }
    // While there is room for new symbols the escape needs some width, or they could not be coded.
    if (m_count != m_capacity && m_frequency[0] == 0)
    {
        m_frequency[0] = 1;
        ++m_total;
    }
}
} // namespace modelfile
