/*
 * Codes symbols through slots that m_slotOf remembers, with slot 0 as the escape for a symbol not
 * held yet. Encode rescales before the lookup, because a rescale can move symbols to other slots
 * and rebuilds the map. EncodeSlot codes with the counts as they stand and adds one only
 * afterwards.
 */
#include "tools/codec/BucketedModelEncoder.h"

// One entry more than the capacity, since slot 0 is the escape and symbols start at slot 1.
BucketedModelEncoder::BucketedModelEncoder(std::uint32_t capacity)
    : m_frequencies(capacity + 1, 0), m_symbols(capacity + 1, 0)
{
    Create(capacity, m_frequencies.data(), m_symbols.data());
}

bool BucketedModelEncoder::Encode(ArithmeticEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange)
{
    if (Total() >= RescaleTotal)
        Rescale();
    const auto found = m_slotOf.find(symbol);
    if (found != m_slotOf.end())
    {
        EncodeSlot(encoder, found->second);
        return true;
    }
    if (Count() >= Capacity() || EscapeFrequency() == 0 || symbol >= newSymbolRange)
        return false;
    EncodeSlot(encoder, 0);
    const std::uint32_t slot = AppendSlot();
    SetSlotSymbol(slot, symbol);
    m_slotOf[symbol] = slot;
    encoder.EncodeRaw(symbol, newSymbolRange);
    return true;
}

void BucketedModelEncoder::EncodeSlot(ArithmeticEncoder& encoder, std::uint32_t slot)
{
    encoder.Encode(CumulativeBelow(slot), Frequency(slot), Total());
    Add(slot, 1);
}

void BucketedModelEncoder::Rescale()
{
    BucketedModel::Rescale();
    m_slotOf.clear();
    for (std::uint32_t slot = 1; slot <= Count(); ++slot)
        m_slotOf[Symbol(slot)] = slot;
}
