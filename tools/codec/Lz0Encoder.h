#pragma once

#include "tools/codec/LzTokens.h"

#include <cstdint>
#include <vector>

// Writes Lz0 streams (compression type 1 of model-file sections) for tests, fuzz seeds, benchmarks and
// the model-file writer; the program only decodes them. A stream is coded from tokens (WriteLz0Stream
// takes them and the part parameters as given, so tests can ask for exact matches and models) or from
// data through the greedy parser, with each part's capacities fitted to its tokens.
//
//   std::vector<std::uint8_t> stored = Lz0CompressSection(bytes.data(), end32, end16, size);
//   stored.resize(stored.size() + 4);   // the readable padding the decoder expects

// One part's parameters as the stream header stores them.
struct Lz0EncoderParameters
{
    std::uint32_t literalAlphabet = 256;
    std::uint32_t window = 0x3FFFF;
    std::uint32_t literalCapacity = 256;
    std::uint32_t midCapacity = 0xFFFF;
    // Capacity of length models 16g .. 16g + 15 (model 64 uses the last).
    std::uint32_t lengthCapacity[4] = {65, 65, 65, 65};

    // Distances are mid × 4 + low + 1.
    std::uint32_t LowAlphabet() const { return window < 4 ? window : 4; }
};

struct Lz0Part
{
    Lz0EncoderParameters parameters;
    std::vector<LzToken> tokens;
};

// The smallest capacities that code the tokens: one slot per distinct value each model sees (at least
// one), with the window and literal alphabet given. The mid capacity may exceed what the decoder allows.
Lz0EncoderParameters FitLz0Parameters(const std::vector<LzToken>& tokens, std::uint32_t window,
                                      std::uint32_t literalAlphabet = 256);

// Codes the parts' tokens (a section has three parts, a chunk one) after their header words, each part
// with fresh models; byteReversed stores every word, headers and coded words, most significant byte first.
// False when a token cannot be coded: a length that does not exist, a distance of 0 or beyond the window
// or the part's bytes so far, parameters the header cannot hold, or a symbol a model cannot take.
// reachBeforePart lets matches reach before their part when the models can still code them (only a
// damaged stream does that: tests of the decoder's checks write such streams).
bool WriteLz0Stream(const std::vector<Lz0Part>& parts, bool byteReversed, std::vector<std::uint8_t>* stored,
                    bool reachBeforePart = false);

// Parses and codes a section with parts ending at end32, end16 and size, each with fitted parameters;
// empty when it cannot be coded.
std::vector<std::uint8_t> Lz0CompressSection(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                             std::int32_t size, std::uint32_t window = 0x3FFFF,
                                             bool byteReversed = false);
std::vector<std::uint8_t> Lz0CompressChunk(const std::uint8_t* data, std::int32_t size,
                                           std::uint32_t window = 0x3FFFF, bool byteReversed = false);
