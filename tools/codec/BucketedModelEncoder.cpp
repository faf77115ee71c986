#include "tools/codec/BucketedModelEncoder.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr std::uint32_t RescaleTotal = 0x4000;
constexpr std::uint32_t Buckets = 16;
} // namespace

BucketedModelEncoder::BucketedModelEncoder(std::uint32_t capacity)
    : m_capacity(capacity), m_frequency(capacity + 1, 0), m_symbol(capacity + 1, 0), m_tree(capacity + 2, 0)
{
    SetBuckets(capacity + 1);
    Add(0, 3);
}

bool BucketedModelEncoder::Encode(ArithmeticEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange)
{
    if (m_total >= RescaleTotal)
        Rescale();
    const auto found = m_slotOf.find(symbol);
    if (found != m_slotOf.end())
    {
        EncodeSlot(encoder, found->second);
        return true;
    }
    if (m_count >= m_capacity || m_frequency[0] == 0 || symbol >= newSymbolRange)
        return false;
    EncodeSlot(encoder, 0);
    ++m_count;
    m_frequency[m_count] = 0;
    m_symbol[m_count] = symbol;
    m_slotOf[symbol] = m_count;
    Add(m_count, 2);
    if (m_count == m_capacity)
        Add(0, -static_cast<std::int32_t>(m_frequency[0])); // full: no escapes from now on
    encoder.EncodeRaw(symbol, newSymbolRange);
    return true;
}

void BucketedModelEncoder::EncodeSlot(ArithmeticEncoder& encoder, std::uint32_t slot)
{
    encoder.Encode(CumulativeBelow(slot), m_frequency[slot], m_total);
    Add(slot, 1);
}

void BucketedModelEncoder::SetBuckets(std::uint32_t slots)
{
    // Below six slots no buckets: the decoder searches from slot 0. Otherwise the width of a bucket is the
    // power of two whose last bucket (which takes every slot past the fifteenth bucket, but counts at least
    // one width) is smallest; the first such width wins.
    m_shift = 15;
    m_width = 0;
    m_threshold = 0;
    if (slots < 6)
        return;
    std::uint32_t smallest = ~0u;
    for (std::uint32_t shift = 0; shift < Buckets; ++shift)
    {
        const std::uint32_t width = 1u << shift;
        const std::uint32_t used = std::min((slots + width - 1) >> shift, Buckets);
        const std::uint32_t lastBucket = std::max(slots - (used - 1) * width, width);
        if (lastBucket < smallest)
        {
            smallest = lastBucket;
            m_shift = shift;
        }
        if (width > slots)
            break;
    }
    m_width = 1u << m_shift;
    m_threshold = (Buckets - 1) << m_shift;
}

void BucketedModelEncoder::Rescale()
{
    SetBuckets(m_count + 1);
    m_frequency[0] = static_cast<std::uint16_t>(m_frequency[0] / 2);
    std::uint32_t largest = 0;
    std::uint32_t largestSlot = 0;
    bool stopped = false;
    for (std::uint32_t i = 1; i <= m_count && !stopped; ++i)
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
        if (m_frequency[i] > largest)
        {
            largest = m_frequency[i];
            largestSlot = i;
        }
    }
    if (largest > 0)
    {
        // The first slot of the last bucket that holds slots, slot 1 at the least.
        std::uint32_t first = m_count < m_threshold ? (m_count >> m_shift) << m_shift : m_threshold;
        first = first == 0 ? 1 : first;
        if (first != largestSlot)
        {
            std::swap(m_frequency[first], m_frequency[largestSlot]);
            std::swap(m_symbol[first], m_symbol[largestSlot]);
        }
    }
    if (m_count != m_capacity && m_frequency[0] == 0)
        m_frequency[0] = 2;
    Reindex();
}

void BucketedModelEncoder::Add(std::uint32_t slot, std::int32_t amount)
{
    m_frequency[slot] = static_cast<std::uint16_t>(m_frequency[slot] + amount);
    m_total += static_cast<std::uint32_t>(amount);
    for (std::uint32_t i = slot + 1; i < m_tree.size(); i += i & (0u - i))
        m_tree[i] += static_cast<std::uint32_t>(amount);
}

std::uint32_t BucketedModelEncoder::CumulativeBelow(std::uint32_t slot) const
{
    std::uint32_t sum = 0;
    for (std::uint32_t i = slot; i > 0; i -= i & (0u - i))
        sum += m_tree[i];
    return sum;
}

void BucketedModelEncoder::Reindex()
{
    std::fill(m_tree.begin(), m_tree.end(), 0u);
    m_slotOf.clear();
    const std::vector<std::uint16_t> frequencies = m_frequency;
    m_total = 0;
    for (std::uint32_t slot = 0; slot <= m_count; ++slot)
    {
        m_frequency[slot] = 0;
        Add(slot, frequencies[slot]);
        if (slot > 0)
            m_slotOf[m_symbol[slot]] = slot;
    }
}
