/*
 * Codes LZ tokens into Lz1 streams: three header words for each part, then the bytes of a single
 * range coder that runs through all parts. Lz1PartEncoder holds the models of one part and is
 * built anew for the next, whereas the output offset that picks a literal model keeps counting
 * across parts. A token is a length symbol followed by either a literal or a distance split into
 * low, high and mid. The compress functions get their tokens from the greedy parser and use the
 * caller's parameters unchanged, so a capacity too small for the data gives an empty result.
 */
#include "tools/codec/Lz1Encoder.h"

#include "tools/codec/AdaptiveModelEncoder.h"
#include "tools/codec/RangeEncoder.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace
{
constexpr std::uint32_t Lz1EncoderLengthSymbols = 65;
constexpr std::uint32_t LiteralContexts = 4;

// The models of one part, as the decoder keeps them.
class Lz1PartEncoder
{
public:
    Lz1PartEncoder(const Lz1EncoderParameters& parameters, bool reachBeforePart)
        : m_parameters(parameters), m_reachBeforePart(reachBeforePart)
    {
        // The models take their largest symbol, hence the alphabet less one; HeaderCanHold has
        // already ruled out an alphabet of 0, which would wrap.
        for (std::uint32_t context = 0; context < LiteralContexts; ++context)
            m_literal.emplace_back(parameters.literalAlphabet - 1, parameters.literalCapacity);
        for (std::uint32_t symbol = 0; symbol < Lz1EncoderLengthSymbols; ++symbol)
            m_length.emplace_back(Lz1EncoderLengthSymbols - 1, parameters.lengthCapacity[std::min(symbol / 16, 3u)]);
        m_low = std::make_unique<AdaptiveModelEncoder>(parameters.LowAlphabet() - 1, parameters.LowAlphabet());
        m_high = std::make_unique<AdaptiveModelEncoder>(parameters.HighCount() - 1, parameters.EffectiveHighCapacity());
        // Each high value has a mid model of its own, so a window of 0x3FFFF makes 256 of them.
        for (std::uint32_t high = 0; high < parameters.HighCount(); ++high)
            m_mid.emplace_back(parameters.MidAlphabet() - 1, parameters.MidAlphabet());
    }

    // offset: of the token in the whole output; position: in the part.
    bool Encode(RangeEncoder& encoder, const LzToken& token, std::uint32_t offset, std::uint32_t position)
    {
        const std::uint32_t symbol = token.IsLiteral() ? 0 : LzLengthSymbol(token.length);
        // Symbol 0 means a literal, so a match length without a symbol must stop here.
        if (!token.IsLiteral() && symbol == 0)
            return false;
        if (!m_length[m_previous].Encode(encoder, symbol, Lz1EncoderLengthSymbols))
            return false;
        m_previous = symbol;
        // Four literal models take turns by offset, so bytes at the same place within a group of
        // four share statistics.
        if (token.IsLiteral())
            return m_literal[offset % LiteralContexts].Encode(encoder, token.literal, m_parameters.literalAlphabet);
        return EncodeDistance(encoder, token.distance, position);
    }

private:
    bool EncodeDistance(RangeEncoder& encoder, std::uint32_t distance, std::uint32_t position)
    {
        const std::uint32_t reach = std::min(m_parameters.window, position);
        if (distance == 0 || (distance > reach && !m_reachBeforePart))
            return false;
        const std::uint32_t value = distance - 1;
        // Distance 5000 gives value 4999: low 3, mid 225 and high 4, as 4 × 1024 + 225 × 4 + 3 =
        // 4999.
        const std::uint32_t low = value & 3;
        const std::uint32_t mid = (value >> 2) & 0xFF;
        const std::uint32_t high = value >> 10;
        // Guards the m_mid index below; with m_reachBeforePart a distance may lie beyond the
        // window and so beyond the last mid model.
        if (high >= m_mid.size())
            return false;
        // The ranges shrink to what the reach allows: at a reach of 500, high has 1 possible value
        // and mid 126. From 1024 on, mid needs all 256. High must be coded before mid, because it
        // selects the mid model.
        return m_low->Encode(encoder, low, m_parameters.LowAlphabet()) &&
               m_high->Encode(encoder, high, (reach >> 10) + 1) &&
               m_mid[high].Encode(encoder, mid, reach < 1024 ? (reach >> 2) + 1 : 256);
    }

    const Lz1EncoderParameters& m_parameters;
    const bool m_reachBeforePart;
    std::vector<AdaptiveModelEncoder> m_literal;
    std::vector<AdaptiveModelEncoder> m_length;
    std::unique_ptr<AdaptiveModelEncoder> m_low;
    std::unique_ptr<AdaptiveModelEncoder> m_high;
    std::vector<AdaptiveModelEncoder> m_mid;
    std::uint32_t m_previous = 0;
};

// The lower bounds matter as much as the field widths, since the model constructors subtract 1
// from the alphabet. A window below 2^23 allows at most 8192 high values, which is also the limit
// on the high capacity.
bool HeaderCanHold(const Lz1EncoderParameters& parameters)
{
    const bool lengthsFit = std::all_of(std::begin(parameters.lengthCapacity), std::end(parameters.lengthCapacity),
                                        [](std::uint32_t capacity) { return capacity >= 1 && capacity <= 255; });
    return lengthsFit && parameters.literalAlphabet >= 1 && parameters.literalAlphabet <= 511 &&
           parameters.literalCapacity >= 1 && parameters.literalCapacity <= 511 && parameters.window < (1u << 23) &&
           parameters.EffectiveHighCapacity() >= 1 && parameters.EffectiveHighCapacity() <= 8192;
}

void AppendHeader(std::vector<std::uint8_t>* bytes, const Lz1EncoderParameters& parameters, bool byteReversed)
{
    AppendStreamWord(bytes, parameters.literalAlphabet | (parameters.window << 9), byteReversed);
    // The high capacity is stored less one, so that 8192 fits the 13 bits above bit 19; 256 is
    // stored as 255.
    AppendStreamWord(bytes, parameters.literalCapacity | ((parameters.EffectiveHighCapacity() - 1) << 19), byteReversed);
    std::uint32_t lengths = 0;
    for (std::uint32_t capacity : parameters.lengthCapacity)
        lengths = (lengths << 8) | capacity;
    AppendStreamWord(bytes, lengths, byteReversed);
}
} // namespace

bool WriteLz1Stream(const std::vector<Lz1Part>& parts, bool byteReversed, std::vector<std::uint8_t>* stored,
                    bool reachBeforePart)
{
    stored->clear();
    for (const Lz1Part& part : parts)
    {
        if (!HeaderCanHold(part.parameters))
            return false;
        AppendHeader(stored, part.parameters, byteReversed);
    }

    // Coded bytes are appended as the range coder gives them; byteReversed affects just the header
    // words.
    RangeEncoder encoder;
    // Never reset between parts, unlike position, which limits how far back a match may go.
    std::uint32_t offset = 0;
    for (const Lz1Part& part : parts)
    {
        Lz1PartEncoder models(part.parameters, reachBeforePart);
        std::uint32_t position = 0;
        for (const LzToken& token : part.tokens)
        {
            if (!models.Encode(encoder, token, offset, position))
                return false;
            position += token.length;
            offset += token.length;
        }
    }
    // The range coder reports at the end whether its output is consistent, so failure can surface
    // even after every token was accepted.
    bool consistent = false;
    const std::vector<std::uint8_t> coded = encoder.Finish(&consistent);
    stored->insert(stored->end(), coded.begin(), coded.end());
    return consistent;
}

std::vector<std::uint8_t> Lz1CompressSection(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                             std::int32_t size, const Lz1EncoderParameters& parameters, bool byteReversed)
{
    const std::int32_t ends[] = {end32, end16, size};
    std::vector<Lz1Part> parts;
    std::int32_t start = 0;
    for (std::int32_t end : ends)
    {
        const std::int32_t partEnd = std::clamp(end, start, size);
        // The parser gets the window the header stores, which keeps its distances within what the
        // part encoder accepts.
        parts.push_back({parameters, ParseLzPart(data, start, partEnd, parameters.window)});
        start = partEnd;
    }
    std::vector<std::uint8_t> stored;
    return WriteLz1Stream(parts, byteReversed, &stored) ? stored : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> Lz1CompressChunk(const std::uint8_t* data, std::int32_t size,
                                           const Lz1EncoderParameters& parameters, bool byteReversed)
{
    std::vector<std::uint8_t> stored;
    const std::vector<Lz1Part> parts = {{parameters, ParseLzPart(data, 0, size, parameters.window)}};
    return WriteLz1Stream(parts, byteReversed, &stored) ? stored : std::vector<std::uint8_t>{};
}
