#pragma once

#include "modelfile/compression/AdaptiveModel.h"
#include "tools/codec/RangeEncoder.h"

#include <cstdint>
#include <vector>

// The model-file reader's adaptive frequency model (Lz1) with storage of its own, coding symbols: it is
// the decoder's model, moved by the same steps (the rebuild that falls due at the start of a symbol, the
// escape for symbols the table does not cover, with its binary decision once symbols have been added
// since the last rebuild, and the same frequency updates), so the two cannot drift apart.
//
//   AdaptiveModelEncoder model(255, 256);
//   bool coded = model.Encode(encoder, 'A', 256);
class AdaptiveModelEncoder : public modelfile::AdaptiveModel
{
public:
    AdaptiveModelEncoder(std::uint32_t maximumSymbol, std::uint32_t capacity);
    // The storage moves with the model.
    AdaptiveModelEncoder(AdaptiveModelEncoder&& other) noexcept = default;
    AdaptiveModelEncoder(const AdaptiveModelEncoder&) = delete;
    AdaptiveModelEncoder& operator=(const AdaptiveModelEncoder&) = delete;
    AdaptiveModelEncoder& operator=(AdaptiveModelEncoder&&) = delete;

    // Codes the symbol; one new to the model goes out with EncodeUniform(symbol, newSymbolRange). False,
    // with nothing coded, when the model cannot code it: the model is full and lacks the symbol, the
    // symbol is not below newSymbolRange, or its interval has no width.
    bool Encode(RangeEncoder& encoder, std::uint32_t symbol, std::uint32_t newSymbolRange);

private:
    // The slot holding the symbol, 0 when it is absent.
    std::uint32_t SlotOf(std::uint32_t symbol) const;
    std::uint32_t Width(std::uint32_t slot) const { return Cumulative(slot + 1) - Cumulative(slot); }
    void EncodeSlot(RangeEncoder& encoder, std::uint32_t slot);

    std::vector<std::uint16_t> m_storage;
};
