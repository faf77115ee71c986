#pragma once

#include <cstdint>

namespace modelfile
{
// The pass both adaptive models of the section codecs (Lz0's bucketed model and Lz1's adaptive model) make
// when they rescale: over slots 1..count, every slot of frequency 1 or 0 takes the last slot's frequency and
// symbol (the last slot falls away) until it holds a frequency above 1, or is itself the last slot, which
// then falls away and ends the pass; every kept frequency is halved. The escape (slot 0) is the caller's.
//
// Returns the first slot with the largest halved frequency, 0 when none is above 0.
//
//   const std::uint32_t largestSlot = PruneAndHalveSlots(m_frequency, m_symbol, m_count);
template <typename SymbolType, typename CountType>
std::uint32_t PruneAndHalveSlots(std::uint16_t* frequency, SymbolType* symbol, CountType& count)
{
    std::uint16_t largest = 0;
    std::uint32_t largestSlot = 0;
    for (std::uint32_t slot = 1; slot <= count; ++slot)
    {
        while (frequency[slot] <= 1 && slot < count)
        {
            frequency[slot] = frequency[count];
            symbol[slot] = symbol[count];
            frequency[count] = 0;
            --count;
        }
        if (frequency[slot] <= 1)
        {
            // The last slot falls away, and with it the rest of the pass.
            frequency[slot] = 0;
            --count;
            break;
        }
        frequency[slot] >>= 1;
        if (frequency[slot] > largest)
        {
            largest = frequency[slot];
            largestSlot = slot;
        }
    }
    return largestSlot;
}
} // namespace modelfile
