#include "modelfile/compression/Lz1Decompression.h"

#include "modelfile/compression/Lz1ModelSet.h"
#include "modelfile/compression/RangeDecoder.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
constexpr const char* SourceFile = "gr2_lz1_compression";
constexpr std::int32_t SectionParts = 3;
constexpr std::size_t WorkingBlockAlignment = 16;

// Match lengths of the length symbols 61..64; symbols 1..60 stand for lengths 2..61.
constexpr std::int32_t LongLengths[] = {128, 192, 256, 512};
constexpr std::uint32_t LastShortLengthSymbol = 60;

std::int32_t MatchLength(std::uint32_t symbol)
{
    return symbol <= LastShortLengthSymbol ? static_cast<std::int32_t>(symbol) + 1
                                           : LongLengths[symbol - LastShortLengthSymbol - 1];
}

// Errors go to the runtime's log under the name of the entry that was called; the first one of a
// stream is the one reported.
#define LZ1_ERROR(format, ...)                                                                                   \
    (m_reported = true,                                                                                          \
     RuntimeLog(RuntimeLogType::Error, LogOrigin::Compression, SourceFile, __LINE__, "%s" format, m_name, __VA_ARGS__))

// Decodes the parts of one stream into the expanded buffer, checking every token.
class Lz1StreamDecoder
{
public:
    Lz1StreamDecoder(const char* name, RangeDecoder& coder, Lz1ModelSet& models, std::uint8_t* output,
                     std::int32_t expandedSize)
        : m_name(name), m_coder(coder), m_models(models), m_output(output), m_expandedSize(expandedSize)
    {
    }

    // Decodes tokens until the output reaches the part's end (an offset in the whole output).
    bool DecodePart(std::int32_t part, const Lz1PartParameters& parameters, std::int32_t partEnd)
    {
        if (m_produced >= partEnd)
            return true;
        if (!parameters.WithinLimits())
        {
            LZ1_ERROR(": the parameters of part %d exceed the decoder's limits", part);
            return false;
        }
        m_models.Create(parameters);
        m_parameters = &parameters;
        m_partStart = m_produced;
        m_limit = std::min(partEnd, m_expandedSize);
        std::uint32_t previousLength = 0;
        // The coder's state stays in a local while the part decodes, out of reach of the output's stores.
        RangeDecoder coder = m_coder;
        bool decoded = true;
        while (m_produced < partEnd && decoded)
        {
            const std::int32_t symbol = m_models.Length(previousLength).DecodeSymbol(coder, Lz1ModelSet::LengthSymbols);
            decoded = symbol >= 0 &&
                      (symbol == 0 ? DecodeLiteral(coder) : DecodeMatch(coder, static_cast<std::uint32_t>(symbol)));
            previousLength = static_cast<std::uint32_t>(symbol);
        }
        m_coder = coder;
        return decoded || Damaged(part);
    }

private:
    bool DecodeLiteral(RangeDecoder& coder)
    {
        if (m_produced >= m_limit)
        {
            LZ1_ERROR(": a literal at byte %d runs past byte %d", m_produced, m_limit);
            return false;
        }
        const std::int32_t literal =
            m_models.Literal(static_cast<std::uint32_t>(m_produced)).DecodeSymbol(coder, m_parameters->literalAlphabet);
        if (literal < 0)
            return false;
        m_output[m_produced++] = static_cast<std::uint8_t>(literal);
        return !coder.Overran();
    }

    // Length, low, high and mid, always in this order; the ranges of new symbols use the part position
    // as it was before the match.
    bool DecodeMatch(RangeDecoder& coder, std::uint32_t lengthSymbol)
    {
        const std::uint32_t position = static_cast<std::uint32_t>(m_produced - m_partStart);
        const std::uint32_t reach = std::min(m_parameters->window, position);
        const std::int32_t low = m_models.Low().DecodeSymbol(coder, m_parameters->LowAlphabet());
        const std::int32_t high = m_models.High().DecodeSymbol(coder, (reach >> 10) + 1);
        if (low < 0 || high < 0 || static_cast<std::uint32_t>(high) >= m_parameters->HighCount())
            return false;
        const std::int32_t mid =
            m_models.Mid(static_cast<std::uint32_t>(high)).DecodeSymbol(coder, reach < 1024 ? (reach >> 2) + 1 : 256);
        if (mid < 0 || coder.Overran())
            return false;

        const std::int32_t length = MatchLength(lengthSymbol);
        const std::uint32_t distance = static_cast<std::uint32_t>(high) * 1024 + static_cast<std::uint32_t>(mid) * 4 +
                                       static_cast<std::uint32_t>(low) + 1;
        if (length > m_limit - m_produced)
        {
            LZ1_ERROR(": a match of %d bytes at byte %d runs past byte %d", length, m_produced, m_limit);
            return false;
        }
        if (distance > position)
        {
            LZ1_ERROR(": a match at byte %d reaches %u bytes back, before its part", m_produced, distance);
            return false;
        }
        Copy(distance, length);
        return true;
    }

    // Copies forward byte by byte in effect, so a distance below the length repeats the last bytes.
    void Copy(std::uint32_t distance, std::int32_t length)
    {
        std::uint8_t* target = m_output + m_produced;
        const std::uint8_t* source = target - distance;
        if (distance >= static_cast<std::uint32_t>(length))
            std::memcpy(target, source, static_cast<std::size_t>(length));
        else
            for (std::int32_t i = 0; i < length; ++i)
                target[i] = source[i];
        m_produced += length;
    }

    bool Damaged(std::int32_t part)
    {
        if (m_reported)
            return false;
        if (m_coder.Overran())
            LZ1_ERROR(": part %d reads past the end of the stored bytes", part);
        else
            LZ1_ERROR(": part %d is damaged at byte %d", part, m_produced);
        return false;
    }

    const char* m_name;
    RangeDecoder& m_coder;
    Lz1ModelSet& m_models;
    std::uint8_t* m_output;
    const std::int32_t m_expandedSize;
    const Lz1PartParameters* m_parameters = nullptr;
    std::int32_t m_produced = 0;
    std::int32_t m_partStart = 0;
    std::int32_t m_limit = 0;
    bool m_reported = false;
};

#undef LZ1_ERROR

bool ArgumentsValid(std::int32_t storedSize, const void* stored, std::int32_t expandedSize, const void* expanded)
{
    if (stored != nullptr && storedSize >= 0 && expandedSize >= 0 && (expanded != nullptr || expandedSize == 0))
        return true;
    LogParameterCheckFailed(LogOrigin::Compression, SourceFile, __LINE__);
    return false;
}

// Decodes the parts whose parameters stand at the start of the stored bytes, the coded bytes following them.
bool DecodeStream(const char* name, bool byteReversed, std::int32_t storedSize, const std::uint8_t* stored,
                  const std::int32_t* partEnds, std::int32_t partCount, std::int32_t expandedSize, void* expanded)
{
    const std::int32_t headerSize = partCount * static_cast<std::int32_t>(Lz1PartParameters::StoredSize);
    if (storedSize < headerSize)
    {
        RuntimeLog(RuntimeLogType::Error, LogOrigin::Compression, SourceFile, __LINE__,
                   "%s: %d stored bytes cannot hold the %d-byte header", name, storedSize, headerSize);
        return false;
    }
    Lz1PartParameters parameters[SectionParts];
    for (std::int32_t part = 0; part < partCount; ++part)
        parameters[part] = Lz1PartParameters::Read(stored + part * Lz1PartParameters::StoredSize, byteReversed);

    RangeDecoder coder(stored + headerSize, stored + storedSize + Lz1PaddingSize);
    void* block =
        RuntimeAllocate(SourceFile, __LINE__, WorkingBlockAlignment, sizeof(Lz1ModelSet), Gr2AllocationTemporary);
    if (block == nullptr)
    {
        RuntimeLog(RuntimeLogType::Error, LogOrigin::Compression, SourceFile, __LINE__,
                   "Lz1Decompress unable to alloc %d bytes", static_cast<std::int32_t>(sizeof(Lz1ModelSet)));
        return false;
    }
    Lz1ModelSet* models = new (block) Lz1ModelSet;
    Lz1StreamDecoder decoder(name, coder, *models, static_cast<std::uint8_t*>(expanded), expandedSize);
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
    if (!ArgumentsValid(storedSize, stored, expandedSize, expanded))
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
    if (!ArgumentsValid(storedSize, stored, expandedSize, expanded))
        return false;
    return DecodeStream("Lz1DecompressChunk", byteReversed, storedSize, static_cast<const std::uint8_t*>(stored),
                        &expandedSize, 1, expandedSize, expanded);
}
