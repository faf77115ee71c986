#include "modelfile/compression/Lz0Decompression.h"

#include "modelfile/compression/ArithmeticDecoder.h"
#include "modelfile/compression/DecompressionCall.h"
#include "modelfile/compression/Lz0ModelSet.h"
#include "modelfile/compression/LzOutput.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr const char* SourceFile = "gr2_lz0_compression";
constexpr std::int32_t SectionParts = 3;
// Distances are mid × 4 + low + 1.
constexpr std::uint32_t MidShift = 2;

// Decodes the parts of one stream into the expanded buffer.
class Lz0StreamDecoder
{
public:
    Lz0StreamDecoder(ArithmeticDecoder& decoder, Lz0ModelSet& models, LzOutput& output)
        : m_decoder(decoder), m_models(models), m_output(output)
    {
    }

    // Decodes tokens until the output reaches the part's end (an offset in the whole output).
    bool DecodePart(std::int32_t part, const Lz0PartParameters& parameters, std::int32_t partEnd)
    {
        if (!m_output.StartPart(partEnd))
            return true;
        if (!parameters.WithinLimits())
            return m_output.RefuseParameters(part);
        m_models.Create(parameters);
        m_parameters = &parameters;
        std::uint32_t previousLength = 0;
        // The decoder's state stays in a local while the part decodes, out of reach of the output's stores.
        ArithmeticDecoder decoder = m_decoder;
        bool decoded = true;
        while (decoded && m_output.PartOpen())
        {
            const std::int32_t symbol = m_models.Length(previousLength).Decode(decoder, Lz0ModelSet::LengthSymbols);
            decoded = symbol >= 0 && !decoder.Failed() &&
                      (symbol == 0 ? DecodeLiteral(decoder) : DecodeMatch(decoder, static_cast<std::uint32_t>(symbol)));
            previousLength = static_cast<std::uint32_t>(symbol);
        }
        m_decoder = decoder;
        return decoded || m_output.Fail(part, m_decoder.Overran());
    }

private:
    bool DecodeLiteral(ArithmeticDecoder& decoder)
    {
        const std::int32_t literal = m_models.Literal().Decode(decoder, m_parameters->literalAlphabet);
        return literal >= 0 && !decoder.Failed() && m_output.PutLiteral(static_cast<std::uint8_t>(literal));
    }

    // Length, low and mid, in this order; the range of a new mid uses the part position as it was before
    // the match.
    bool DecodeMatch(ArithmeticDecoder& decoder, std::uint32_t lengthSymbol)
    {
        const std::uint32_t reach = std::min(m_parameters->window, m_output.Position());
        const std::int32_t low = m_models.Low().Decode(decoder, m_parameters->LowAlphabet());
        if (low < 0)
            return false;
        const std::int32_t mid = m_models.Mid().Decode(decoder, (reach >> MidShift) + 1);
        if (mid < 0 || decoder.Failed())
            return false;
        const std::uint32_t distance =
            (static_cast<std::uint32_t>(mid) << MidShift) + static_cast<std::uint32_t>(low) + 1;
        return m_output.PutMatch(LzMatchLength(lengthSymbol), distance);
    }

    ArithmeticDecoder& m_decoder;
    Lz0ModelSet& m_models;
    LzOutput& m_output;
    const Lz0PartParameters* m_parameters = nullptr;
};

// Reverses the byte order of every whole word of the stored bytes; a trailing partial word stays.
void ReverseWords(std::uint8_t* bytes, std::int32_t storedSize)
{
    for (std::int32_t offset = 0; offset + 4 <= storedSize; offset += 4)
    {
        std::swap(bytes[offset], bytes[offset + 3]);
        std::swap(bytes[offset + 1], bytes[offset + 2]);
    }
}

// Decodes the parts whose parameters stand at the start of the stored bytes, the coded words following them.
bool DecodeStream(const char* name, bool byteReversed, std::int32_t storedSize, std::uint8_t* stored,
                  const std::int32_t* partEnds, std::int32_t partCount, std::int32_t expandedSize, void* expanded)
{
    if (byteReversed)
        ReverseWords(stored, storedSize);
    const std::int32_t headerSize = partCount * static_cast<std::int32_t>(Lz0PartParameters::StoredSize);
    if (!StoredBytesHoldHeader(SourceFile, __LINE__, name, storedSize, headerSize))
        return false;
    Lz0PartParameters parameters[SectionParts];
    for (std::int32_t part = 0; part < partCount; ++part)
        parameters[part] = Lz0PartParameters::Read(stored + part * Lz0PartParameters::StoredSize);

    ArithmeticDecoder decoder(stored + headerSize, stored + storedSize + Lz0PaddingSize);
    void* block = AllocateWorkingBlock(SourceFile, __LINE__, "Lz0Decompress", sizeof(Lz0ModelSet));
    if (block == nullptr)
        return false;
    Lz0ModelSet* models = new (block) Lz0ModelSet;
    LzOutput output(name, SourceFile, static_cast<std::uint8_t*>(expanded), expandedSize);
    Lz0StreamDecoder streamDecoder(decoder, *models, output);
    bool decoded = true;
    for (std::int32_t part = 0; part < partCount && decoded; ++part)
        decoded = streamDecoder.DecodePart(part, parameters[part], partEnds[part]);
    RuntimeFree(SourceFile, __LINE__, block);
    return decoded;
}
} // namespace

bool Lz0Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded)
{
    if (!DecompressionArgumentsValid(SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    const std::int32_t partEnds[SectionParts] = {end32, end16, expandedSize};
    return DecodeStream("Lz0Decompress", byteReversed, storedSize, static_cast<std::uint8_t*>(stored), partEnds,
                        SectionParts, expandedSize, expanded);
}

bool Lz0DecompressChunk(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                        void* expanded)
{
    if (!DecompressionArgumentsValid(SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    return DecodeStream("Lz0DecompressChunk", byteReversed, storedSize, static_cast<std::uint8_t*>(stored),
                        &expandedSize, 1, expandedSize, expanded);
}
