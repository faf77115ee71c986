/*
 * Keeps the frequencies and bucket ends of an adaptive symbol model in step while it starts, grows
 * and is scaled down. Single changes go through Add, which updates a slot and the ends together.
 * Rescale writes frequencies directly and rebuilds the ends afterwards. The bucket layout decides
 * which ends a slot counts towards, so it is set before either.
 */
#include "modelfile/compression/BucketedModel.h"

#include "modelfile/compression/RareSlotPruning.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace modelfile
{
namespace
{
constexpr std::uint16_t EscapeStart = 3;
constexpr std::uint16_t NewSlotFrequency = 2;
// Escape frequency given back by a rescale to a model that is not full.
constexpr std::uint16_t RestoredEscape = 2;
// Fewer slots than this are searched linearly, all in the last bucket.
constexpr std::uint32_t BucketedSlots = 6;
constexpr std::uint32_t LinearShift = 15;
} // namespace

void BucketedModel::Create(std::uint32_t capacity, std::uint16_t* frequency, std::uint32_t* symbol)
{
    m_frequency = frequency;
    m_symbol = symbol;
    m_capacity = capacity;
    m_count = 0;
    std::fill(std::begin(m_bucketEnd), std::end(m_bucketEnd), std::uint16_t{0});
    SetBuckets(capacity + 1);
    m_frequency[0] = 0;
    Add(0, EscapeStart);
}

void BucketedModel::SetBuckets(std::uint32_t slots)
{
    if (slots < BucketedSlots)
    {
        m_shift = LinearShift;
        m_width = 0;
        m_threshold = 0;
        return;
    }
    // The cost of a width is what its last bucket holds (at least one width).
    std::uint32_t bestCost = ~0u;
    // With 257 slots, width 16 leaves 257 - 15 × 16 = 17 slots in the last bucket, while width 32
    // costs 32, so shift 4 wins and the threshold is 240. On a tie the smaller width stays.
    for (std::uint32_t shift = 0; shift < Buckets; ++shift)
    {
        const std::uint32_t width = 1u << shift;
        const std::uint32_t buckets = std::min((slots + width - 1) / width, Buckets);
        const std::uint32_t cost = std::max(slots - width * (buckets - 1), width);
        if (cost < bestCost)
        {
            bestCost = cost;
            m_shift = shift;
        }
        if (width > slots)
            break;
    }
    m_width = 1u << m_shift;
    m_threshold = LastBucket * m_width;
}

std::uint32_t BucketedModel::AppendSlot()
{
    ++m_count;
    // Create clears only slot 0, so this entry may hold anything, and Add would build on it.
    m_frequency[m_count] = 0;
    Add(m_count, NewSlotFrequency);
    if (m_count == m_capacity)
        Add(0, -static_cast<std::int32_t>(m_frequency[0])); // full: no escapes from now on
    return m_count;
}

std::uint32_t BucketedModel::CumulativeBelow(std::uint32_t slot) const
{
    const std::uint32_t bucket = BucketOf(slot);
    std::uint32_t cumulative = bucket == 0 ? 0 : m_bucketEnd[bucket - 1];
    std::uint32_t below = FirstSlot(bucket);
    while (below < slot)
        cumulative += m_frequency[below++];
    return cumulative;
}

void BucketedModel::Rescale()
{
    SetBuckets(m_count + 1);
    m_frequency[0] >>= 1;
    const std::uint32_t largestSlot = PruneAndHalveSlots(m_frequency, m_symbol, m_count);
    if (largestSlot > 0)
    {
        // Start of the last bucket in use: with shift 1 and 17 symbols it is slot 16. The lower
        // bound of 1 below keeps the escape in slot 0.
        const std::uint32_t first = m_count < m_threshold ? (m_count >> m_shift) << m_shift : m_threshold;
        const std::uint32_t target = std::max(first, 1u);
        if (target != largestSlot)
        {
            std::swap(m_frequency[largestSlot], m_frequency[target]);
            std::swap(m_symbol[largestSlot], m_symbol[target]);
        }
    }
    if (m_count != m_capacity && m_frequency[0] == 0)
        m_frequency[0] = RestoredEscape;
    // Has to come last: the layout and the frequencies have both changed above without touching
    // the ends.
    RecomputeBucketEnds();
}

void BucketedModel::RecomputeBucketEnds()
{
    std::fill(std::begin(m_bucketEnd), std::end(m_bucketEnd), std::uint16_t{0});
    for (std::uint32_t slot = 0; slot <= m_count; ++slot)
        m_bucketEnd[BucketOf(slot)] = static_cast<std::uint16_t>(m_bucketEnd[BucketOf(slot)] + m_frequency[slot]);
    for (std::uint32_t k = 1; k < Buckets; ++k)
        m_bucketEnd[k] = static_cast<std::uint16_t>(m_bucketEnd[k] + m_bucketEnd[k - 1]);
}
} // namespace modelfile
