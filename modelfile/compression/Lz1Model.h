#pragma once

#include "modelfile/compression/AdaptiveModel.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
// The parameters of one part of an Lz1 stream (12 bytes: three 32-bit words in the file's byte order)
// and the limits of the decoder's working state.
struct Lz1PartParameters
{
    static constexpr std::size_t StoredSize = 12;
    // Limits of the working state; parameters beyond them are refused, and so are a zero literal alphabet
    // or literal capacity, which leave no part anything to decode (every part opens with a literal). A
    // length capacity of 0 passes: its models fail only a stream that uses them.
    static constexpr std::uint32_t MaximumLiteralCapacity = 256;
    static constexpr std::uint32_t MaximumLengthCapacity = 65;
    static constexpr std::uint32_t MaximumWindow = 0x3FFFF;
    static constexpr std::uint32_t MaximumHighCapacity = 256;
    static constexpr std::uint32_t MaximumLowAlphabet = 4;
    static constexpr std::uint32_t MaximumMidAlphabet = 256;
    static constexpr std::uint32_t MaximumHighCount = (MaximumWindow >> 10) + 1;
    static constexpr std::uint32_t LengthGroups = 4;

    std::uint32_t literalAlphabet = 0;
    std::uint32_t window = 0;
    std::uint32_t literalCapacity = 0;
    std::uint32_t highCapacity = 0;
    // Capacity of length models 16g .. 16g + 15; model 64 uses the last group.
    std::uint32_t lengthCapacity[LengthGroups] = {};

    // Reads the three words; byteReversed when they are stored in the other byte order.
    static Lz1PartParameters Read(const std::uint8_t* bytes, bool byteReversed);
    bool WithinLimits() const;

    // Distances are high × 1024 + mid × 4 + low + 1.
    std::uint32_t LowAlphabet() const { return window < 4 ? window + 1 : 4; }
    std::uint32_t MidAlphabet() const { return (window >> 2) < 256 ? (window >> 2) + 1 : 256; }
    std::uint32_t HighCount() const { return (window >> 10) + 1; }
};

// The models of one part: four literal models (chosen by the output offset modulo 4), 65 length models
// (chosen by the previous token's length symbol), the low and high distance models and one mid model per
// high value. It lives in one working block sized for the largest parameters; Create starts a part.
class Lz1Model
{
public:
    static constexpr std::uint32_t LiteralContexts = 4;
    // Length symbols: 0 is a literal, 1..64 are matches.
    static constexpr std::uint32_t LengthSymbols = 65;

    // Fresh models for a part whose parameters are within the limits.
    void Create(const Lz1PartParameters& parameters);

    AdaptiveModel& Literal(std::uint32_t outputOffset) { return m_literal[outputOffset % LiteralContexts]; }
    AdaptiveModel& Length(std::uint32_t previousLengthSymbol) { return m_length[previousLengthSymbol]; }
    AdaptiveModel& Low() { return m_low; }
    AdaptiveModel& High() { return m_high; }
    // The mid model of a high value below HighCount(); made on its first use.
    AdaptiveModel& Mid(std::uint32_t high)
    {
        if (!m_midCreated[high])
            CreateMid(high);
        return m_mid[high];
    }

private:
    static constexpr std::size_t StorageWords =
        LiteralContexts * AdaptiveModel::StorageWords(Lz1PartParameters::MaximumLiteralCapacity) +
        LengthSymbols * AdaptiveModel::StorageWords(Lz1PartParameters::MaximumLengthCapacity) +
        AdaptiveModel::StorageWords(Lz1PartParameters::MaximumLowAlphabet) +
        AdaptiveModel::StorageWords(Lz1PartParameters::MaximumHighCapacity) +
        Lz1PartParameters::MaximumHighCount * AdaptiveModel::StorageWords(Lz1PartParameters::MaximumMidAlphabet);

    void CreateMid(std::uint32_t high);

    AdaptiveModel m_literal[LiteralContexts];
    AdaptiveModel m_length[LengthSymbols];
    AdaptiveModel m_low;
    AdaptiveModel m_high;
    AdaptiveModel m_mid[Lz1PartParameters::MaximumHighCount];
    bool m_midCreated[Lz1PartParameters::MaximumHighCount];
    // Where the mid models' storage starts, and their alphabet.
    std::uint16_t* m_midStorage;
    std::uint32_t m_midAlphabet;
    std::uint16_t m_storage[StorageWords];
};
} // namespace modelfile
