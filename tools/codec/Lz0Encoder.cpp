/*
 * Turns data into Lz0 streams in three steps: the greedy parser makes tokens for each part,
 * FitLz0Parameters counts how many distinct values each model will meet, and WriteLz0Stream codes
 * the tokens. All part headers come first, then one run of arithmetic-coded words shared by the
 * parts. Each part gets a new Lz0PartEncoder, so no model statistics carry over, while the
 * ArithmeticEncoder runs on. Fitting and coding must choose length models by the same
 * previous-symbol rule, or a capacity could turn out too small.
 */
#include "tools/codec/Lz0Encoder.h"

#include "tools/codec/ArithmeticEncoder.h"
#include "tools/codec/BucketedModelEncoder.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace
{
// Symbol 0 announces a literal; 1 to 64 stand for match lengths.
constexpr std::uint32_t LengthSymbols = 65;
constexpr std::uint32_t LengthGroups = 4;
constexpr std::uint32_t SymbolsPerLengthGroup = 16;
// Field widths of the header words.
constexpr std::uint32_t ParameterBits = 9;
constexpr std::uint32_t LargestNineBitValue = (1u << ParameterBits) - 1;
constexpr std::uint32_t LargestUpperValue = (1u << (32 - ParameterBits)) - 1;
constexpr std::uint32_t LargestByte = 0xFF;
// What the decoder's working state allows for the mid model.
constexpr std::uint32_t MaximumMidCapacity = 0xFFFF;
// Distances are mid × 4 + low + 1.
constexpr std::uint32_t MidShift = 2;
constexpr std::uint32_t LowMask = (1u << MidShift) - 1;

std::uint32_t LengthGroup(std::uint32_t lengthSymbol)
{
    // Symbols 0 to 15 give group 0 and 48 to 63 group 3; 64 / 16 would be 4, so the minimum keeps
    // it in group 3.
    return std::min(lengthSymbol / SymbolsPerLengthGroup, LengthGroups - 1);
}

// The models of one part, as the decoder keeps them.
class Lz0PartEncoder
{
public:
    Lz0PartEncoder(const Lz0EncoderParameters& parameters, bool reachBeforePart)
        : m_parameters(parameters), m_reachBeforePart(reachBeforePart), m_literal(parameters.literalCapacity),
          m_low(parameters.LowAlphabet()), m_mid(parameters.midCapacity)
    {
        // One length model for each possible previous symbol, all 16 of a group with the same
        // capacity.
        for (std::uint32_t symbol = 0; symbol < LengthSymbols; ++symbol)
            m_length.emplace_back(parameters.lengthCapacity[LengthGroup(symbol)]);
    }

    // position: of the token in the part.
    bool Encode(ArithmeticEncoder& encoder, const LzToken& token, std::uint32_t position)
    {
        // A match whose length has no symbol also yields 0, which would read as a literal, so it
        // is refused before anything is coded.
        const std::uint32_t symbol = token.IsLiteral() ? 0 : LzLengthSymbol(token.length);
        if (!token.IsLiteral() && symbol == 0)
            return false;
        // The model is picked by the symbol of the token before; a part starts as if a literal had
        // come first.
        if (!m_length[m_previous].Encode(encoder, symbol, LengthSymbols))
            return false;
        m_previous = symbol;
        if (token.IsLiteral())
            return m_literal.Encode(encoder, token.literal, m_parameters.literalAlphabet);
        return EncodeDistance(encoder, token.distance, position);
    }

private:
    bool EncodeDistance(ArithmeticEncoder& encoder, std::uint32_t distance, std::uint32_t position)
    {
        // A match can go back no further than the window or the bytes the part has produced so
        // far.
        const std::uint32_t reach = std::min(m_parameters.window, position);
        if (distance == 0 || (distance > reach && !m_reachBeforePart))
            return false;
        // Distance 11 gives value 10, so low is 2 and mid is 2; back again, 2 × 4 + 2 + 1 = 11.
        const std::uint32_t value = distance - 1;
        // For a distance within reach, mid is below the range given here. With m_reachBeforePart a
        // larger mid still passes if the model already holds it, since the range is checked only
        // for new symbols.
        return m_low.Encode(encoder, value & LowMask, m_parameters.LowAlphabet()) &&
               m_mid.Encode(encoder, value >> MidShift, (reach >> MidShift) + 1);
    }

    // A reference, so the parameters must outlive this object; WriteLz0Stream keeps them in its
    // parts.
    const Lz0EncoderParameters& m_parameters;
    const bool m_reachBeforePart;
    BucketedModelEncoder m_literal;
    std::vector<BucketedModelEncoder> m_length;
    BucketedModelEncoder m_low;
    BucketedModelEncoder m_mid;
    std::uint32_t m_previous = 0;
};

// Each limit is the width of a field in AppendHeader; a larger value would spill into the
// neighbouring field.
bool HeaderCanHold(const Lz0EncoderParameters& parameters)
{
    const bool lengthsFit = std::all_of(std::begin(parameters.lengthCapacity), std::end(parameters.lengthCapacity),
                                        [](std::uint32_t capacity) { return capacity <= LargestByte; });
    return lengthsFit && parameters.literalAlphabet <= LargestNineBitValue &&
           parameters.literalCapacity <= LargestNineBitValue && parameters.window <= LargestUpperValue &&
           parameters.midCapacity <= LargestUpperValue;
}

void AppendHeader(std::vector<std::uint8_t>* bytes, const Lz0EncoderParameters& parameters, bool byteReversed)
{
    // The low 9 bits hold the alphabet and the upper 23 the window: 256 and 0x3FFFF make
    // 0x07FFFF00.
    AppendStreamWord(bytes, parameters.literalAlphabet | (parameters.window << ParameterBits), byteReversed);
    AppendStreamWord(bytes, parameters.literalCapacity | (parameters.midCapacity << ParameterBits), byteReversed);
    std::uint32_t lengths = 0;
    // The first group ends up in the top byte, the last in the lowest.
    for (std::uint32_t capacity : parameters.lengthCapacity)
        lengths = (lengths << 8) | capacity;
    AppendStreamWord(bytes, lengths, byteReversed);
}

std::uint32_t AtLeastOne(std::size_t count)
{
    return std::max<std::uint32_t>(static_cast<std::uint32_t>(count), 1);
}

std::vector<std::uint8_t> CompressParts(const std::uint8_t* data, const std::int32_t* ends, std::int32_t partCount,
                                        std::int32_t size, std::uint32_t window, bool byteReversed)
{
    std::vector<Lz0Part> parts;
    std::int32_t start = 0;
    for (std::int32_t part = 0; part < partCount; ++part)
    {
        // An end before the previous one gives an empty part instead of running backwards: ends
        // 40, 20 and 100 make the parts 0 to 40, 40 to 40 and 40 to 100.
        const std::int32_t partEnd = std::clamp(ends[part], start, size);
        std::vector<LzToken> tokens = ParseLzPart(data, start, partEnd, window);
        const Lz0EncoderParameters parameters = FitLz0Parameters(tokens, window);
        if (parameters.midCapacity > MaximumMidCapacity)
            return {};
        parts.push_back({parameters, std::move(tokens)});
        start = partEnd;
    }
    std::vector<std::uint8_t> stored;
    // An empty result can only mean failure: even a chunk without data yields 16 bytes, three
    // header words and one coded word.
    return WriteLz0Stream(parts, byteReversed, &stored) ? stored : std::vector<std::uint8_t>{};
}
} // namespace

Lz0EncoderParameters FitLz0Parameters(const std::vector<LzToken>& tokens, std::uint32_t window,
                                      std::uint32_t literalAlphabet)
{
    std::set<std::uint32_t> literals;
    std::set<std::uint32_t> mids;
    std::vector<std::set<std::uint32_t>> followers(LengthSymbols);
    std::uint32_t previous = 0;
    for (const LzToken& token : tokens)
    {
        const std::uint32_t symbol = token.IsLiteral() ? 0 : LzLengthSymbol(token.length);
        // Follows the same chain as m_previous in Lz0PartEncoder, so each set holds just the
        // symbols that length model will be asked to code.
        followers[previous].insert(symbol);
        previous = symbol;
        // A distance of 0 is left out, as subtracting 1 would wrap around; the coder refuses such
        // a token later.
        if (token.IsLiteral())
            literals.insert(token.literal);
        else if (token.distance > 0)
            mids.insert((token.distance - 1) >> MidShift);
    }

    Lz0EncoderParameters parameters;
    parameters.literalAlphabet = literalAlphabet;
    parameters.window = window;
    parameters.literalCapacity = AtLeastOne(literals.size());
    parameters.midCapacity = AtLeastOne(mids.size());
    std::fill(std::begin(parameters.lengthCapacity), std::end(parameters.lengthCapacity), 1u);
    for (std::uint32_t symbol = 0; symbol < LengthSymbols; ++symbol)
    {
        std::uint32_t& capacity = parameters.lengthCapacity[LengthGroup(symbol)];
        // A group shares one capacity, so its busiest model decides: with 9 followers of symbol 0
        // and 3 of symbol 5, both get at least 9.
        capacity = std::max(capacity, static_cast<std::uint32_t>(followers[symbol].size()));
    }
    return parameters;
}

bool WriteLz0Stream(const std::vector<Lz0Part>& parts, bool byteReversed, std::vector<std::uint8_t>* stored,
                    bool reachBeforePart)
{
    // On failure the output may already hold headers, so callers must go by the result and not by
    // the contents.
    stored->clear();
    for (const Lz0Part& part : parts)
    {
        if (!HeaderCanHold(part.parameters))
            return false;
        AppendHeader(stored, part.parameters, byteReversed);
    }

    ArithmeticEncoder encoder;
    for (const Lz0Part& part : parts)
    {
        Lz0PartEncoder models(part.parameters, reachBeforePart);
        std::uint32_t position = 0;
        for (const LzToken& token : part.tokens)
        {
            if (!models.Encode(encoder, token, position))
                return false;
            position += token.length;
        }
    }
    for (std::uint32_t word : encoder.Finish())
        AppendStreamWord(stored, word, byteReversed);
    return true;
}

std::vector<std::uint8_t> Lz0CompressSection(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                             std::int32_t size, std::uint32_t window, bool byteReversed)
{
    const std::int32_t ends[] = {end32, end16, size};
    return CompressParts(data, ends, 3, size, window, byteReversed);
}

std::vector<std::uint8_t> Lz0CompressChunk(const std::uint8_t* data, std::int32_t size, std::uint32_t window,
                                           bool byteReversed)
{
    // The size doubles as the one-element list of part ends.
    return CompressParts(data, &size, 1, size, window, byteReversed);
}
