#pragma once

#include "tools/codec/LzTokens.h"

#include <cstdint>
#include <vector>

// Writes Lz1 streams (compression type 2 of model-file sections) for tests, fuzz seeds, benchmarks and
// the model-file writer; the program only decodes them. A stream is coded from tokens (WriteLz1Stream
// takes them as given, so tests can ask for exact matches) or from data through the greedy parser.
//
//   std::vector<std::uint8_t> stored = Lz1CompressSection(bytes.data(), end32, end16, size);
//   stored.resize(stored.size() + 4);   // the readable padding the decoder expects

// One part's parameters as the stream header stores them.
struct Lz1EncoderParameters
{
    std::uint32_t literalAlphabet = 256;
    std::uint32_t window = 0x3FFFF;
    std::uint32_t literalCapacity = 256;
    // 0: one slot per high value the window allows.
    std::uint32_t highCapacity = 0;
    // Capacity of length models 16g .. 16g + 15 (model 64 uses the last).
    std::uint32_t lengthCapacity[4] = {65, 65, 65, 65};

    std::uint32_t HighCount() const { return (window >> 10) + 1; }
    std::uint32_t LowAlphabet() const { return window < 4 ? window + 1 : 4; }
    std::uint32_t MidAlphabet() const { return (window >> 2) < 256 ? (window >> 2) + 1 : 256; }
    std::uint32_t EffectiveHighCapacity() const { return highCapacity != 0 ? highCapacity : HighCount(); }
};

struct Lz1Part
{
    Lz1EncoderParameters parameters;
    std::vector<LzToken> tokens;
};

// Codes the parts' tokens (a section has three parts, a chunk one) after their header words: each part
// with fresh models, the literal models chosen by the output offset modulo 4 across parts. False when a
// token cannot be coded: a length that does not exist, a distance of 0 or beyond the window or the part's
// bytes so far, parameters the header cannot hold, or a symbol a model cannot take.
// reachBeforePart lets matches reach before their part when the models can still code them (only a
// damaged stream does that: tests of the decoder's checks write such streams).
bool WriteLz1Stream(const std::vector<Lz1Part>& parts, bool byteReversed, std::vector<std::uint8_t>* stored,
                    bool reachBeforePart = false);

// Parses and codes a section with parts ending at end32, end16 and size (the same parameters for all);
// empty when it cannot be coded.
std::vector<std::uint8_t> Lz1CompressSection(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                             std::int32_t size, const Lz1EncoderParameters& parameters = {},
                                             bool byteReversed = false);
std::vector<std::uint8_t> Lz1CompressChunk(const std::uint8_t* data, std::int32_t size,
                                           const Lz1EncoderParameters& parameters = {}, bool byteReversed = false);
