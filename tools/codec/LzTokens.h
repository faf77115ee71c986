#pragma once

#include <cstdint>
#include <vector>

// What the two LZ coders of model-file sections (Lz0 and Lz1) share on the encoding side: the tokens, the
// match lengths a length symbol can stand for, the greedy parser that turns data into tokens, and the
// writing of the streams' 32-bit words.
//
//   std::vector<LzToken> tokens = ParseLzPart(data, 0, size, window);

// A literal byte, or a match of an allowed length (2..61, 128, 192, 256, 512) reaching back distance bytes.
struct LzToken
{
    std::uint32_t length = 1;
    std::uint32_t distance = 0;
    std::uint8_t literal = 0;

    static LzToken Literal(std::uint8_t byte) { return {1, 0, byte}; }
    static LzToken Match(std::uint32_t length, std::uint32_t distance) { return {length, distance, 0}; }
    bool IsLiteral() const { return distance == 0; }
};

// The length symbol of a match length (1..64), 0 when the length cannot be coded.
std::uint32_t LzLengthSymbol(std::uint32_t length);
// The longest codable match length not above the given one (0 below 2).
std::uint32_t LzCodableLength(std::uint32_t length);

// Greedy parse of data[start, end) into tokens: at each byte the longest match within the window and the
// part's bytes so far, cut to a codable length, else a literal.
std::vector<LzToken> ParseLzPart(const std::uint8_t* data, std::int32_t start, std::int32_t end, std::uint32_t window);

// Appends a 32-bit word least significant byte first, or most significant first when byteReversed.
void AppendStreamWord(std::vector<std::uint8_t>* bytes, std::uint32_t word, bool byteReversed);
