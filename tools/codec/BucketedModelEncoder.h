#pragma once

#include "modelfile/compression/BucketedModel.h"
#include "tools/codec/ArithmeticEncoder.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The model-file reader's bucketed frequency model (Lz0) with storage of its own, coding symbols: it is
// the decoder's model, moved by the same steps (escape for new symbols, the escape disabled when the model
// is full, the rescale at a total of 0x4000 with its bucket layout deciding where the most frequent symbol
// goes), so the two cannot drift apart; a map from symbol to slot finds a symbol's slot.
//
//   BucketedModelEncoder model(256);
//   bool coded = model.Encode(encoder, 'A', 256);
class BucketedModelEncoder : public modelfile::BucketedModel
{
public:
    explicit BucketedModelEncoder(std::uint32_t capacity);
    // The storage moves with the model.
    BucketedModelEncoder(BucketedModelEncoder&& other) noexcept = default;
    BucketedModelEncoder(const BucketedModelEncoder&) = delete;
    BucketedModelEncoder& operator=(const BucketedModelEncoder&) = delete;
    BucketedModelEncoder& operator=(BucketedModelEncoder&&) = delete;

    // Codes the symbol; one new to the model goes out with EncodeRaw(symbol, newSymbolRange). False, with
    // nothing coded, when the model cannot code it: it is new and the model is full, or it is not below
    // newSymbolRange.
    bool Encode(ArithmeticEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange);

    // The decoder's rescale; the symbols' slots are looked up again after it.
    void Rescale();

private:
    void EncodeSlot(ArithmeticEncoder& encoder, std::uint32_t slot);

    std::vector<std::uint16_t> m_frequencies;
    std::vector<std::uint32_t> m_symbols;
    std::unordered_map<std::uint32_t, std::uint32_t> m_slotOf;
};
