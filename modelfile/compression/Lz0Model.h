#pragma once

#include "modelfile/compression/BucketedModel.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
// The parameters of one part of an Lz0 stream (12 bytes: three little-endian 32-bit words) and the limits
// of the decoder's working state.
struct Lz0PartParameters
{
    static constexpr std::size_t StoredSize = 12;
    // Limits of the working state; parameters beyond them are refused.
    static constexpr std::uint32_t MaximumLiteralCapacity = 256;
    static constexpr std::uint32_t MaximumLengthCapacity = 65;
    static constexpr std::uint32_t MaximumLowAlphabet = 4;
    static constexpr std::uint32_t MaximumMidCapacity = 0xFFFF;
    static constexpr std::uint32_t LengthGroups = 4;

    std::uint32_t literalAlphabet = 0;
    std::uint32_t window = 0;
    std::uint32_t literalCapacity = 0;
    std::uint32_t midCapacity = 0;
    // Capacity of length models 16g .. 16g + 15; model 64 uses the last group.
    std::uint32_t lengthCapacity[LengthGroups] = {};

    static Lz0PartParameters Read(const std::uint8_t* bytes);
    // Zero alphabets and capacities pass: they only fail a stream that uses their model (a part with a
    // window of 0 has a low alphabet of 0 and no matches).
    bool WithinLimits() const;

    // Distances are mid × 4 + low + 1.
    std::uint32_t LowAlphabet() const { return window < MaximumLowAlphabet ? window : MaximumLowAlphabet; }
};

// The models of one part: the literal model, 65 length models (chosen by the previous token's length
// symbol) and the low and mid distance models. It lives in one working block sized for the largest
// parameters; Create starts a part.
class Lz0Model
{
public:
    // Length symbols: 0 is a literal, 1..64 are matches.
    static constexpr std::uint32_t LengthSymbols = 65;

    // Fresh models for a part whose parameters are within the limits.
    void Create(const Lz0PartParameters& parameters);

    BucketedModel& Literal() { return m_literal; }
    BucketedModel& Length(std::uint32_t previousLengthSymbol) { return m_length[previousLengthSymbol]; }
    BucketedModel& Low() { return m_low; }
    BucketedModel& Mid() { return m_mid; }

private:
    // Frequencies and symbols of slots 0..capacity.
    template <std::uint32_t Capacity>
    struct Slots
    {
        std::uint16_t frequency[Capacity + 1];
        std::uint32_t symbol[Capacity + 1];

        void Give(BucketedModel& model, std::uint32_t capacity) { model.Create(capacity, frequency, symbol); }
    };

    BucketedModel m_literal;
    BucketedModel m_length[LengthSymbols];
    BucketedModel m_low;
    BucketedModel m_mid;
    Slots<Lz0PartParameters::MaximumLiteralCapacity> m_literalSlots;
    Slots<Lz0PartParameters::MaximumLengthCapacity> m_lengthSlots[LengthSymbols];
    Slots<Lz0PartParameters::MaximumLowAlphabet> m_lowSlots;
    Slots<Lz0PartParameters::MaximumMidCapacity> m_midSlots;
};
} // namespace modelfile
