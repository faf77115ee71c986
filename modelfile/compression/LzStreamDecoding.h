#pragma once

#include "modelfile/compression/DecompressionCall.h"
#include "modelfile/compression/LzOutput.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <cstdint>
#include <new>

namespace modelfile
{
// The frame both LZ decoders of model-file sections (Lz0 and Lz1) run in: the part parameters at the
// start of the stored bytes, the coded data after them, one working block for the models, and for every
// part fresh models and tokens until the output reaches the part's end. What differs is the codec's:
//
//   struct Codec
//   {
//       using Parameters = ...;   // WithinLimits(), StoredSize
//       static Parameters ReadParameters(const std::uint8_t* bytes, bool byteReversed);
//       using Models = ...;       // Create(parameters); its length models are chosen by the previous symbol
//       using Coder = ...;        // Coder(begin, end) over the coded bytes; Failed(), Overran()
//       static constexpr const char* SourceFile, AllocationName; static constexpr std::int32_t PaddingSize;
//       static std::int32_t DecodeLength(Models&, Coder&, std::uint32_t previousLengthSymbol);
//       // The literal or match after its length symbol; false when the stream is damaged.
//       static bool DecodeToken(Models&, Coder&, LzOutput&, const Parameters&, std::uint32_t lengthSymbol);
//   };
//
//   return DecodeLzStream<Lz0Codec>("Lz0Decompress", reversed, storedSize, stored, ends, 3, size, expanded);
template <typename Codec>
class LzPartDecoder
{
public:
    LzPartDecoder(typename Codec::Coder& coder, typename Codec::Models& models, LzOutput& output)
        : m_coder(coder), m_models(models), m_output(output)
    {
    }

    // Decodes tokens until the output reaches the part's end (an offset in the whole output).
    bool DecodePart(std::int32_t part, const typename Codec::Parameters& parameters, std::int32_t partEnd)
    {
        if (!m_output.StartPart(partEnd))
            return true;
        if (!parameters.WithinLimits())
            return m_output.RefuseParameters(part);
        m_models.Create(parameters);
        std::uint32_t previousLength = 0;
        // The coder's state stays in a local while the part decodes, out of reach of the output's stores.
        typename Codec::Coder coder = m_coder;
        bool decoded = true;
        while (decoded && m_output.PartOpen())
        {
            const std::int32_t symbol = Codec::DecodeLength(m_models, coder, previousLength);
            decoded = symbol >= 0 && !coder.Failed() &&
                      Codec::DecodeToken(m_models, coder, m_output, parameters, static_cast<std::uint32_t>(symbol));
            previousLength = static_cast<std::uint32_t>(symbol);
        }
        m_coder = coder;
        return decoded || m_output.Fail(part, m_coder.Overran());
    }

private:
    typename Codec::Coder& m_coder;
    typename Codec::Models& m_models;
    LzOutput& m_output;
};

// Decodes the parts whose parameters stand at the start of the stored bytes (followed by the codec's
// padding), the coded data following them; partEnds are offsets in the expanded bytes.
template <typename Codec>
bool DecodeLzStream(const char* name, bool byteReversed, std::int32_t storedSize, const std::uint8_t* stored,
                    const std::int32_t* partEnds, std::int32_t partCount, std::int32_t expandedSize, void* expanded)
{
    constexpr std::int32_t MaximumParts = 3;
    const std::int32_t headerSize = partCount * static_cast<std::int32_t>(Codec::Parameters::StoredSize);
    if (!StoredBytesHoldHeader(Codec::SourceFile, __LINE__, name, storedSize, headerSize))
        return false;
    typename Codec::Parameters parameters[MaximumParts];
    for (std::int32_t part = 0; part < partCount; ++part)
        parameters[part] = Codec::ReadParameters(stored + part * Codec::Parameters::StoredSize, byteReversed);

    typename Codec::Coder coder(stored + headerSize, stored + storedSize + Codec::PaddingSize);
    void* block =
        AllocateWorkingBlock(Codec::SourceFile, __LINE__, Codec::AllocationName, sizeof(typename Codec::Models));
    if (block == nullptr)
        return false;
    auto* models = new (block) typename Codec::Models;
    LzOutput output(name, Codec::SourceFile, static_cast<std::uint8_t*>(expanded), expandedSize);
    LzPartDecoder<Codec> decoder(coder, *models, output);
    bool decoded = true;
    for (std::int32_t part = 0; part < partCount && decoded; ++part)
        decoded = decoder.DecodePart(part, parameters[part], partEnds[part]);
    RuntimeFree(Codec::SourceFile, __LINE__, block);
    return decoded;
}
} // namespace modelfile
