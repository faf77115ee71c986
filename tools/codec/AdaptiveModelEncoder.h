#pragma once

#include "tools/codec/RangeEncoder.h"

#include <cstdint>
#include <vector>

// The encoding mirror of the model-file reader's adaptive frequency model (Lz1). It keeps the same state
// as the decoder's model and moves it the same way: the rebuild (and rescale) that falls due at the start
// of a symbol, the escape for symbols the table does not cover, with its binary decision once symbols
// have been added since the last rebuild, and the same frequency updates.
//
//   AdaptiveModelEncoder model(255, 256);
//   bool coded = model.Encode(encoder, 'A', 256);
class AdaptiveModelEncoder
{
public:
    AdaptiveModelEncoder(std::uint32_t maximumSymbol, std::uint32_t capacity);

    // Codes the symbol; one new to the model goes out with EncodeUniform(symbol, newSymbolRange). False,
    // with nothing coded, when the model cannot code it: the model is full and lacks the symbol, the
    // symbol is not below newSymbolRange, or its interval has no width.
    bool Encode(RangeEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange);

    void Rebuild();
    void Rescale();

    std::uint32_t Total() const { return m_total; }
    std::uint32_t NextRebuild() const { return m_nextRebuild; }
    std::uint32_t Interval() const { return m_interval; }
    std::uint32_t MaximumInterval() const { return m_maximumInterval; }
    std::uint32_t RescaleLimit() const { return m_rescaleLimit; }
    std::uint32_t Count() const { return m_count; }
    std::uint32_t TableCount() const { return m_tableCount; }
    std::uint32_t EscapeFrequency() const { return m_frequency[0]; }
    std::uint32_t Frequency(std::uint32_t slot) const { return m_frequency[slot]; }
    std::uint32_t Symbol(std::uint32_t slot) const { return m_symbol[slot]; }
    std::uint32_t Cumulative(std::uint32_t index) const { return m_cumulative[index]; }

private:
    // The slot holding the symbol, 0 when it is absent.
    std::uint32_t SlotOf(std::uint32_t symbol) const;
    std::uint32_t Width(std::uint32_t slot) const { return m_cumulative[slot + 1] - m_cumulative[slot]; }
    void EncodeSlot(RangeEncoder& encoder, std::uint32_t slot);
    void Count(std::uint32_t slot, std::uint32_t amount);

    std::uint32_t m_capacity;
    std::uint16_t m_total = 4;
    std::uint16_t m_nextRebuild = 8;
    std::uint16_t m_interval = 4;
    std::uint16_t m_maximumInterval;
    std::uint16_t m_rescaleLimit;
    std::uint16_t m_count = 0;
    std::uint16_t m_tableCount = 0;
    std::vector<std::uint16_t> m_frequency;
    std::vector<std::uint16_t> m_symbol;
    std::vector<std::uint16_t> m_cumulative;
};
