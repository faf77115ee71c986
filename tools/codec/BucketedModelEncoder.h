#pragma once

#include "tools/codec/ArithmeticEncoder.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The encoding mirror of the model-file reader's bucketed frequency model (Lz0). It keeps the same slots
// as the decoder's model and moves them the same way (escape for new symbols, the escape disabled when the
// model is full, the rescale at a total of 0x4000 with its bucket layout deciding where the most frequent
// symbol goes), but finds cumulative counts its own way: a binary indexed tree over the slots and a map
// from symbol to slot.
//
//   BucketedModelEncoder model(256);
//   bool coded = model.Encode(encoder, 'A', 256);
class BucketedModelEncoder
{
public:
    explicit BucketedModelEncoder(std::uint32_t capacity);

    // Codes the symbol; one new to the model goes out with EncodeRaw(symbol, newSymbolRange). False, with
    // nothing coded, when the model cannot code it: it is new and the model is full, or it is not below
    // newSymbolRange.
    bool Encode(ArithmeticEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange);

    void SetBuckets(std::uint32_t slots);
    void Rescale();

    std::uint32_t Capacity() const { return m_capacity; }
    std::uint32_t Count() const { return m_count; }
    std::uint32_t Total() const { return m_total; }
    std::uint32_t Shift() const { return m_shift; }
    std::uint32_t Width() const { return m_width; }
    std::uint32_t Threshold() const { return m_threshold; }
    std::uint32_t EscapeFrequency() const { return m_frequency[0]; }
    std::uint32_t Frequency(std::uint32_t slot) const { return m_frequency[slot]; }
    std::uint32_t Symbol(std::uint32_t slot) const { return m_symbol[slot]; }

private:
    void EncodeSlot(ArithmeticEncoder& encoder, std::uint32_t slot);
    void Add(std::uint32_t slot, std::int32_t amount);
    // The sum of the frequencies of slots 0 .. slot - 1.
    std::uint32_t CumulativeBelow(std::uint32_t slot) const;
    // The tree and the map after the slots have moved.
    void Reindex();

    std::uint32_t m_capacity;
    std::uint32_t m_count = 0;
    std::uint32_t m_total = 0;
    std::uint32_t m_shift = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_threshold = 0;
    std::vector<std::uint16_t> m_frequency;
    std::vector<std::uint32_t> m_symbol;
    // Binary indexed tree: entry i covers slots i - (i & -i) .. i - 1.
    std::vector<std::uint32_t> m_tree;
    std::unordered_map<std::uint32_t, std::uint32_t> m_slotOf;
};
