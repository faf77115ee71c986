/*
 * Expands Lz0 sections and single-part chunks into a caller's buffer. Both entry points describe
 * their parts as a list of end offsets and share Decode, which checks the arguments, puts the
 * words in order and runs the common LZ decoder with Lz0Codec. For each token the codec decodes a
 * length symbol, then either a literal or the two pieces of a distance. Every decoded symbol
 * changes its model and the coder, so the order of the decoding calls is part of the format.
 */
#include "modelfile/compression/Lz0Decompression.h"

#include "modelfile/compression/ArithmeticDecoder.h"
#include "modelfile/compression/Lz0Model.h"
#include "modelfile/compression/LzStreamDecoding.h"

#include <algorithm>
#include <utility>

namespace modelfile
{
namespace
{
constexpr std::int32_t SectionParts = 3;
// Distances are mid × 4 + low + 1.
constexpr std::uint32_t MidShift = 2;

struct Lz0Codec
{
    using Parameters = Lz0PartParameters;
    using Models = Lz0Model;
    using Coder = ArithmeticDecoder;
    static constexpr const char* SourceFile = "gr2_lz0_compression";
    static constexpr const char* AllocationName = "Lz0Decompress";
    static constexpr std::int32_t PaddingSize = Lz0PaddingSize;

    // The words are in the machine's order by now, whatever the stream's was.
    static Parameters ReadParameters(const std::uint8_t* bytes, bool) { return Parameters::Read(bytes); }

    static std::int32_t DecodeLength(Models& models, Coder& coder, std::uint32_t previousLengthSymbol)
    {
        return DecodeBucketedSymbol(models.Length(previousLengthSymbol), coder, Models::LengthSymbols);
    }

    static bool DecodeToken(Models& models, Coder& coder, LzOutput& output, const Parameters& parameters,
                            std::uint32_t lengthSymbol)
    {
        if (lengthSymbol != 0)
            return DecodeMatch(models, coder, output, parameters, lengthSymbol);
        const std::int32_t literal = DecodeBucketedSymbol(models.Literal(), coder, parameters.literalAlphabet);
        // A negative literal only tells that the model had no room or the alphabet was empty; a
        // coder failure is reported separately, so both are checked before a byte is put out.
        return literal >= 0 && !coder.Failed() && output.PutLiteral(static_cast<std::uint8_t>(literal));
    }

    // Length, low and mid, in this order; the range of a new mid uses the part position as it was before
    // the match.
    static bool DecodeMatch(Models& models, Coder& coder, LzOutput& output, const Parameters& parameters,
                            std::uint32_t lengthSymbol)
    {
        // With a window of 4096 at position 10, reach is 10 and a new mid has the range 10 / 4 + 1
        // = 3. Mid 2 with low 3 still gives distance 12, so the range alone does not keep
        // distances within reach.
        const std::uint32_t reach = std::min(parameters.window, output.Position());
        const std::int32_t low = DecodeBucketedSymbol(models.Low(), coder, parameters.LowAlphabet());
        if (low < 0)
            return false;
        const std::int32_t mid = DecodeBucketedSymbol(models.Mid(), coder, (reach >> MidShift) + 1);
        if (mid < 0 || coder.Failed())
            return false;
        // Mid 5 and low 2 give 5 × 4 + 2 + 1 = 23; the added 1 makes the smallest distance 1.
        const std::uint32_t distance =
            (static_cast<std::uint32_t>(mid) << MidShift) + static_cast<std::uint32_t>(low) + 1;
        return output.PutMatch(LzMatchLength(lengthSymbol), distance);
    }
};

// Reverses the byte order of every whole word of the stored bytes; a trailing partial word stays.
void Lz0DecompressionReverseWords(std::uint8_t* bytes, std::int32_t storedSize)
{
    // With 10 stored bytes, the words at 0 and 4 are reversed and bytes 8 and 9 stay.
    for (std::int32_t offset = 0; offset + 4 <= storedSize; offset += 4)
    {
        std::swap(bytes[offset], bytes[offset + 3]);
        std::swap(bytes[offset + 1], bytes[offset + 2]);
    }
}

bool Decode(const char* name, bool byteReversed, std::int32_t storedSize, void* stored, const std::int32_t* partEnds,
            std::int32_t partCount, std::int32_t expandedSize, void* expanded)
{
    if (!DecompressionArgumentsValid(Lz0Codec::SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    auto* bytes = static_cast<std::uint8_t*>(stored);
    // This changes the caller's buffer, so a second call on the same bytes with the flag set would
    // turn the words back.
    if (byteReversed)
        Lz0DecompressionReverseWords(bytes, storedSize);
    return DecodeLzStream<Lz0Codec>(name, byteReversed, storedSize, bytes, partEnds, partCount, expandedSize,
                                    expanded);
}
} // namespace

bool Lz0Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded)
{
    // Ends are offsets into the expanded data, not sizes: 100, 160 and 200 describe parts of 100,
    // 60 and 40 bytes.
    const std::int32_t partEnds[SectionParts] = {end32, end16, expandedSize};
    return Decode("Lz0Decompress", byteReversed, storedSize, stored, partEnds, SectionParts, expandedSize, expanded);
}

bool Lz0DecompressChunk(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                        void* expanded)
{
    return Decode("Lz0DecompressChunk", byteReversed, storedSize, stored, &expandedSize, 1, expandedSize, expanded);
}
} // namespace modelfile
