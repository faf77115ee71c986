/*
 * Places decoded tokens in the expanded buffer and turns a refused one into a logged error.
 * StartPart sets the bounds that PutMatch and the inline PutLiteral check before writing, so it
 * must run before a part's first token. Errors pass through LZ_ERROR, which sets m_reported and
 * yields false; Fail reads that flag to stay quiet after a more specific message.
 */
#include "modelfile/compression/LzOutput.h"

#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstring>

namespace modelfile
{
namespace
{
// Match lengths of the length symbols 61..64; symbols 1..60 stand for lengths 2..61.
constexpr std::int32_t LongLengths[] = {128, 192, 256, 512};
constexpr std::uint32_t LastShortLengthSymbol = 60;
} // namespace

// Errors go to the runtime's log under the name of the entry that was called; the first one of a stream
// is the one reported.
#define LZ_ERROR(format, ...)                                                                                    \
    (m_reported = true, Log(RuntimeLogType::Error, LogOrigin::Compression, m_sourceFile, __LINE__,        \
                            "%s" format, m_name, __VA_ARGS__),                                             \
     false)

std::int32_t LzMatchLength(std::uint32_t lengthSymbol)
{
    // Symbol 60 gives 61; symbol 61 gives LongLengths[0], which is 128. A symbol above 64 would
    // index past the table.
    return lengthSymbol <= LastShortLengthSymbol ? static_cast<std::int32_t>(lengthSymbol) + 1
                                                 : LongLengths[lengthSymbol - LastShortLengthSymbol - 1];
}

bool LzOutput::StartPart(std::int32_t partEnd)
{
    m_partStart = m_produced;
    m_partEnd = partEnd;
    // PartOpen tests m_partEnd, not this limit, so a part that ends beyond the expanded size stays
    // open there and its next token is refused.
    m_limit = std::min(partEnd, m_expandedSize);
    return PartOpen();
}

bool LzOutput::PutMatch(std::int32_t length, std::uint32_t distance)
{
    if (length > m_limit - m_produced)
        return LZ_ERROR(": a match of %d bytes at byte %d runs past byte %d", length, m_produced, m_limit);
    if (distance > Position())
        return LZ_ERROR(": a match at byte %d reaches %u bytes back, before its part", m_produced, distance);
    std::uint8_t* target = m_output + m_produced;
    const std::uint8_t* source = target - distance;
    // memcpy needs ranges that do not overlap. In the loop, distance 2 and length 5 after "ab"
    // append "ababa".
    if (distance >= static_cast<std::uint32_t>(length))
        std::memcpy(target, source, static_cast<std::size_t>(length));
    else
        for (std::int32_t i = 0; i < length; ++i)
            target[i] = source[i];
    m_produced += length;
    return true;
}

bool LzOutput::LiteralPastEnd()
{
    return LZ_ERROR(": a literal at byte %d runs past byte %d", m_produced, m_limit);
}

bool LzOutput::RefuseParameters(std::int32_t part)
{
    return LZ_ERROR(": the parameters of part %d exceed the decoder's limits", part);
}

bool LzOutput::Fail(std::int32_t part, bool overran)
{
    if (m_reported)
        return false;
    if (overran)
        return LZ_ERROR(": part %d reads past the end of the stored bytes", part);
    return LZ_ERROR(": part %d is damaged at byte %d", part, m_produced);
}

#undef LZ_ERROR
} // namespace modelfile
