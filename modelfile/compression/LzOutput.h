#pragma once

#include <cstdint>

namespace modelfile
{
// The output side shared by the LZ decoders of model-file sections. It writes literals and copies matches
// into the expanded buffer part by part, and checks every token first: a token ends at or before the
// smaller of its part's end and the expanded size, and a match reaches back no further than the start of
// its part. The first failure of a stream is reported to the runtime's log under the name of the entry
// that was called, the rest are quiet.
//
//   LzOutput output("Lz1Decompress", "gr2_lz1_compression", expanded, expandedSize);
//   if (output.StartPart(end32))
//       while (ok && output.PartOpen())
//           ok = symbol == 0 ? output.PutLiteral(literal) : output.PutMatch(LzMatchLength(symbol), distance);
class LzOutput
{
public:
    LzOutput(const char* name, const char* sourceFile, std::uint8_t* output, std::int32_t expandedSize)
        : m_name(name), m_sourceFile(sourceFile), m_output(output), m_expandedSize(expandedSize)
    {
    }

    // Starts a part that ends at partEnd (an offset in the whole output); false when the output reaches
    // that end already, so that the part has nothing to decode.
    bool StartPart(std::int32_t partEnd);
    bool PartOpen() const { return m_produced < m_partEnd; }
    // Bytes written in the whole output, and in the current part.
    std::int32_t Produced() const { return m_produced; }
    std::uint32_t Position() const { return static_cast<std::uint32_t>(m_produced - m_partStart); }

    bool PutLiteral(std::uint8_t literal)
    {
        if (m_produced >= m_limit)
            return LiteralPastEnd();
        m_output[m_produced++] = literal;
        return true;
    }

    // Copies forward byte by byte in effect, so a distance below the length repeats the last bytes.
    bool PutMatch(std::int32_t length, std::uint32_t distance);

    // Failures of the stream rather than of a token: parameters beyond the decoder's limits, a read past
    // the stored bytes, any other damage. All answer false.
    bool RefuseParameters(std::int32_t part);
    bool Fail(std::int32_t part, bool overran);

private:
    bool LiteralPastEnd();

    const char* m_name;
    const char* m_sourceFile;
    std::uint8_t* m_output;
    const std::int32_t m_expandedSize;
    std::int32_t m_produced = 0;
    std::int32_t m_partStart = 0;
    std::int32_t m_partEnd = 0;
    std::int32_t m_limit = 0;
    bool m_reported = false;
};

// The match length of a length symbol 1..64: 2..61 for 1..60, then 128, 192, 256 and 512.
std::int32_t LzMatchLength(std::uint32_t lengthSymbol);
} // namespace modelfile
