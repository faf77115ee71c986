#include "modelfile/compression/Lz1Decompression.h"

#include "modelfile/compression/Lz1Model.h"
#include "modelfile/compression/LzStreamDecoding.h"
#include "modelfile/compression/RangeCoder.h"

#include <algorithm>
#include <cstring>

namespace modelfile
{
namespace
{
constexpr std::int32_t Lz1DecompressionSectionParts = 3;

struct Lz1Codec
{
    using Parameters = Lz1PartParameters;
    using Models = Lz1Model;
    using Coder = RangeCoder;
    static constexpr const char* SourceFile = "gr2_lz1_compression";
    static constexpr const char* AllocationName = "Lz1Decompress";
    static constexpr std::int32_t PaddingSize = Lz1PaddingSize;

    static Parameters ReadParameters(const std::uint8_t* bytes, bool byteReversed)
    {
        return Parameters::Read(bytes, byteReversed);
    }

    static std::int32_t DecodeLength(Models& models, Coder& coder, std::uint32_t previousLengthSymbol)
    {
        return DecodeAdaptiveSymbol(models.Length(previousLengthSymbol), coder, Models::LengthSymbols);
    }

    static bool DecodeToken(Models& models, Coder& coder, LzOutput& output, const Parameters& parameters,
                            std::uint32_t lengthSymbol)
    {
        if (lengthSymbol != 0)
            return DecodeMatch(models, coder, output, parameters, lengthSymbol);
        const auto offset = static_cast<std::uint32_t>(output.Produced());
        const std::int32_t literal = DecodeAdaptiveSymbol(models.Literal(offset), coder, parameters.literalAlphabet);
        return literal >= 0 && !coder.Failed() && output.PutLiteral(static_cast<std::uint8_t>(literal));
    }

    // Length, low, high and mid, always in this order; the ranges of new symbols use the part position
    // as it was before the match.
    static bool DecodeMatch(Models& models, Coder& coder, LzOutput& output, const Parameters& parameters,
                            std::uint32_t lengthSymbol)
    {
        const std::uint32_t reach = std::min(parameters.window, output.Position());
        const std::int32_t low = DecodeAdaptiveSymbol(models.Low(), coder, parameters.LowAlphabet());
        const std::int32_t high = DecodeAdaptiveSymbol(models.High(), coder, (reach >> 10) + 1);
        if (low < 0 || high < 0 || static_cast<std::uint32_t>(high) >= parameters.HighCount())
            return false;
        const std::int32_t mid =
            DecodeAdaptiveSymbol(models.Mid(static_cast<std::uint32_t>(high)), coder, reach < 1024 ? (reach >> 2) + 1 : 256);
        if (mid < 0 || coder.Failed())
            return false;
        const std::uint32_t distance = static_cast<std::uint32_t>(high) * 1024 + static_cast<std::uint32_t>(mid) * 4 +
                                       static_cast<std::uint32_t>(low) + 1;
        return output.PutMatch(LzMatchLength(lengthSymbol), distance);
    }
};
} // namespace

bool Lz1Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded)
{
    if (!DecompressionArgumentsValid(Lz1Codec::SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    auto* bytes = static_cast<std::uint8_t*>(stored);
    // The coder may look at the bytes up to the next word; they lie in the padding.
    const std::int64_t wordEnd = (std::int64_t{storedSize} + 3) & ~std::int64_t{3};
    std::memset(bytes + storedSize, 0, static_cast<std::size_t>(wordEnd - storedSize));
    const std::int32_t partEnds[Lz1DecompressionSectionParts] = {end32, end16, expandedSize};
    return DecodeLzStream<Lz1Codec>("Lz1Decompress", byteReversed, storedSize, bytes, partEnds, Lz1DecompressionSectionParts,
                                    expandedSize, expanded);
}

// The stored size is used here too: it is the only bound on what the range coder may read, so a damaged
// chunk stops at its own bytes instead of reading whatever memory follows them, and a size that cannot
// hold the part parameters is refused before they are read.
bool Lz1DecompressChunk(bool byteReversed, std::int32_t storedSize, const void* stored, std::int32_t expandedSize,
                        void* expanded)
{
    if (!DecompressionArgumentsValid(Lz1Codec::SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    return DecodeLzStream<Lz1Codec>("Lz1DecompressChunk", byteReversed, storedSize,
                                    static_cast<const std::uint8_t*>(stored), &expandedSize, 1, expandedSize, expanded);
}
} // namespace modelfile
