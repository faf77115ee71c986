/*
 * Unpacks the parameters of an Lz0 part, checks them against the fixed slot arrays and starts the
 * part's models on those arrays. Create does no checking itself, so WithinLimits has to pass
 * first. The models then point into the Lz0Model object that holds them, so a copied object's
 * models would still use the arrays of the first.
 */
#include "modelfile/compression/Lz0Model.h"

#include "platform/common/ByteOrder.h"

#include <algorithm>
#include <iterator>

namespace modelfile
{
namespace
{
constexpr std::uint32_t ParameterBits = 9;
constexpr std::uint32_t ParameterMask = (1u << ParameterBits) - 1;
} // namespace

Lz0PartParameters Lz0PartParameters::Read(const std::uint8_t* bytes)
{
    const std::uint32_t first = ReadUInt32LittleEndian(bytes);
    const std::uint32_t second = ReadUInt32LittleEndian(bytes + 4);
    const std::uint32_t third = ReadUInt32LittleEndian(bytes + 8);
    Lz0PartParameters parameters;
    // A first word of 0x20100 gives an alphabet of 256 from its low 9 bits and a window of 256
    // from the rest.
    parameters.literalAlphabet = first & ParameterMask;
    parameters.window = first >> ParameterBits;
    parameters.literalCapacity = second & ParameterMask;
    parameters.midCapacity = second >> ParameterBits;
    // Most significant byte first.
    for (std::uint32_t group = 0; group < LengthGroups; ++group)
        parameters.lengthCapacity[group] = (third >> (8 * (LengthGroups - 1 - group))) & 0xFF;
    return parameters;
}

bool Lz0PartParameters::WithinLimits() const
{
    // The low alphabet is at most MaximumLowAlphabet by its definition.
    const bool lengthsFit = std::all_of(std::begin(lengthCapacity), std::end(lengthCapacity),
                                        [](std::uint32_t capacity) { return capacity <= MaximumLengthCapacity; });
    // The packed fields can exceed the arrays: 9 bits reach 511, but only 256 literals fit.
    return lengthsFit && literalCapacity <= MaximumLiteralCapacity && midCapacity <= MaximumMidCapacity;
}

void Lz0Model::Create(const Lz0PartParameters& parameters)
{
    m_literalSlots.Give(m_literal, parameters.literalCapacity);
    for (std::uint32_t symbol = 0; symbol < LengthSymbols; ++symbol)
    {
        // Symbol 47 falls in group 2 and 48 in group 3; 64 / 16 would be 4, one past the last
        // group.
        const std::uint32_t group = std::min(symbol / 16, Lz0PartParameters::LengthGroups - 1);
        m_lengthSlots[symbol].Give(m_length[symbol], parameters.lengthCapacity[group]);
    }
    m_lowSlots.Give(m_low, parameters.LowAlphabet());
    m_midSlots.Give(m_mid, parameters.midCapacity);
}
} // namespace modelfile
