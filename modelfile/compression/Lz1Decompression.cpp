#include "modelfile/compression/Lz1Decompression.h"

#include "modelfile/compression/DecompressionCall.h"
#include "modelfile/compression/Lz1ModelSet.h"
#include "modelfile/compression/LzOutput.h"
#include "modelfile/compression/RangeDecoder.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr const char* SourceFile = "gr2_lz1_compression";
constexpr std::int32_t SectionParts = 3;

// Decodes the parts of one stream into the expanded buffer.
class Lz1StreamDecoder
{
public:
    Lz1StreamDecoder(RangeDecoder& coder, Lz1ModelSet& models, LzOutput& output)
        : m_coder(coder), m_models(models), m_output(output)
    {
    }

    // Decodes tokens until the output reaches the part's end (an offset in the whole output).
    bool DecodePart(std::int32_t part, const Lz1PartParameters& parameters, std::int32_t partEnd)
    {
        if (!m_output.StartPart(partEnd))
            return true;
        if (!parameters.WithinLimits())
            return m_output.RefuseParameters(part);
        m_models.Create(parameters);
        m_parameters = &parameters;
        std::uint32_t previousLength = 0;
        // The coder's state stays in a local while the part decodes, out of reach of the output's stores.
        RangeDecoder coder = m_coder;
        bool decoded = true;
        while (decoded && m_output.PartOpen())
        {
            const std::int32_t symbol = m_models.Length(previousLength).DecodeSymbol(coder, Lz1ModelSet::LengthSymbols);
            decoded = symbol >= 0 &&
                      (symbol == 0 ? DecodeLiteral(coder) : DecodeMatch(coder, static_cast<std::uint32_t>(symbol)));
            previousLength = static_cast<std::uint32_t>(symbol);
        }
        m_coder = coder;
        return decoded || m_output.Fail(part, m_coder.Overran());
    }

private:
    bool DecodeLiteral(RangeDecoder& coder)
    {
        const std::uint32_t offset = static_cast<std::uint32_t>(m_output.Produced());
        const std::int32_t literal = m_models.Literal(offset).DecodeSymbol(coder, m_parameters->literalAlphabet);
        return literal >= 0 && !coder.Overran() && m_output.PutLiteral(static_cast<std::uint8_t>(literal));
    }

    // Length, low, high and mid, always in this order; the ranges of new symbols use the part position
    // as it was before the match.
    bool DecodeMatch(RangeDecoder& coder, std::uint32_t lengthSymbol)
    {
        const std::uint32_t reach = std::min(m_parameters->window, m_output.Position());
        const std::int32_t low = m_models.Low().DecodeSymbol(coder, m_parameters->LowAlphabet());
        const std::int32_t high = m_models.High().DecodeSymbol(coder, (reach >> 10) + 1);
        if (low < 0 || high < 0 || static_cast<std::uint32_t>(high) >= m_parameters->HighCount())
            return false;
        const std::int32_t mid =
            m_models.Mid(static_cast<std::uint32_t>(high)).DecodeSymbol(coder, reach < 1024 ? (reach >> 2) + 1 : 256);
        if (mid < 0 || coder.Overran())
            return false;
        const std::uint32_t distance = static_cast<std::uint32_t>(high) * 1024 + static_cast<std::uint32_t>(mid) * 4 +
                                       static_cast<std::uint32_t>(low) + 1;
        return m_output.PutMatch(LzMatchLength(lengthSymbol), distance);
    }

    RangeDecoder& m_coder;
    Lz1ModelSet& m_models;
    LzOutput& m_output;
    const Lz1PartParameters* m_parameters = nullptr;
};

// Decodes the parts whose parameters stand at the start of the stored bytes, the coded bytes following them.
bool DecodeStream(const char* name, bool byteReversed, std::int32_t storedSize, const std::uint8_t* stored,
                  const std::int32_t* partEnds, std::int32_t partCount, std::int32_t expandedSize, void* expanded)
{
    const std::int32_t headerSize = partCount * static_cast<std::int32_t>(Lz1PartParameters::StoredSize);
    if (!StoredBytesHoldHeader(SourceFile, __LINE__, name, storedSize, headerSize))
        return false;
    Lz1PartParameters parameters[SectionParts];
    for (std::int32_t part = 0; part < partCount; ++part)
        parameters[part] = Lz1PartParameters::Read(stored + part * Lz1PartParameters::StoredSize, byteReversed);

    RangeDecoder coder(stored + headerSize, stored + storedSize + Lz1PaddingSize);
    void* block = AllocateWorkingBlock(SourceFile, __LINE__, "Lz1Decompress", sizeof(Lz1ModelSet));
    if (block == nullptr)
        return false;
    Lz1ModelSet* models = new (block) Lz1ModelSet;
    LzOutput output(name, SourceFile, static_cast<std::uint8_t*>(expanded), expandedSize);
    Lz1StreamDecoder decoder(coder, *models, output);
    bool decoded = true;
    for (std::int32_t part = 0; part < partCount && decoded; ++part)
        decoded = decoder.DecodePart(part, parameters[part], partEnds[part]);
    RuntimeFree(SourceFile, __LINE__, block);
    return decoded;
}
} // namespace

bool Lz1Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded)
{
    if (!DecompressionArgumentsValid(SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    auto* bytes = static_cast<std::uint8_t*>(stored);
    // The coder may look at the bytes up to the next word; they lie in the padding.
    const std::int64_t wordEnd = (std::int64_t{storedSize} + 3) & ~std::int64_t{3};
    std::memset(bytes + storedSize, 0, static_cast<std::size_t>(wordEnd - storedSize));
    const std::int32_t partEnds[SectionParts] = {end32, end16, expandedSize};
    return DecodeStream("Lz1Decompress", byteReversed, storedSize, bytes, partEnds, SectionParts, expandedSize, expanded);
}

bool Lz1DecompressChunk(bool byteReversed, std::int32_t storedSize, const void* stored, std::int32_t expandedSize,
                        void* expanded)
{
    if (!DecompressionArgumentsValid(SourceFile, __LINE__, storedSize, stored, expandedSize, expanded))
        return false;
    return DecodeStream("Lz1DecompressChunk", byteReversed, storedSize, static_cast<const std::uint8_t*>(stored),
                        &expandedSize, 1, expandedSize, expanded);
}
