#pragma once

#include "modelfile/compression/Lz0Decompression.h"
#include "modelfile/compression/Lz1Decompression.h"
#include "tools/codec/Lz0Encoder.h"
#include "tools/codec/Lz1Encoder.h"
#include "tools/codec/LzTokens.h"

#include <cstdint>
#include <string>
#include <vector>

// Stored Lz0 and Lz1 streams as a section loader hands them to a decoder (followed by the readable
// padding), decoding into an output that is watched past its expanded size, and the small pieces the
// tests of both codecs build their streams from.
//
//   const StoredStream stream(Lz1CompressChunk(data.data(), size));
//   const DecodedOutput output = DecodeChunk(Lz1Codec, stream, size);
//   EXPECT_TRUE(output.ok && output.intact);
struct StoredStream
{
    static constexpr std::int32_t PaddingSize = 4;
    static_assert(PaddingSize == modelfile::Lz0PaddingSize && PaddingSize == modelfile::Lz1PaddingSize);

    explicit StoredStream(std::vector<std::uint8_t> coded, std::uint8_t paddingValue = 0xA5)
        : size(static_cast<std::int32_t>(coded.size())), bytes(std::move(coded))
    {
        bytes.resize(bytes.size() + PaddingSize, paddingValue);
    }

    std::int32_t size;
    std::vector<std::uint8_t> bytes;
};

struct DecodedOutput
{
    bool ok = false;
    // The expanded bytes (expanded size of them).
    std::vector<std::uint8_t> bytes;
    // False when a byte past the expanded size was written.
    bool intact = true;
};

// The part parameters of the three parts in front of a section's coded data.
inline constexpr std::int32_t LzSectionHeaderBytes = 36;

// A codec's section and chunk entries, and its encoder with its default parameters.
struct LzCodec
{
    const char* name;
    // Where the codec's working block and messages come from.
    const char* sourceFile;
    bool (*section)(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                    std::int32_t expandedSize, void* expanded);
    bool (*chunk)(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                  void* expanded);
    std::vector<std::uint8_t> (*compressSection)(const std::uint8_t* data, std::int32_t end32, std::int32_t end16,
                                                 std::int32_t size, bool byteReversed);
    std::vector<std::uint8_t> (*compressChunk)(const std::uint8_t* data, std::int32_t size, bool byteReversed);
    // Parts of tokens with the encoder's default parameters; reachBeforePart lets matches reach into the
    // parts before their own.
    std::vector<std::uint8_t> (*writeParts)(const std::vector<std::vector<LzToken>>& partTokens, bool reachBeforePart);
    // The stored bytes at the end of a stream that its decoder may never need (the encoder's flush).
    std::size_t unneededTail;
};

namespace LzTestDetail
{
constexpr std::uint8_t Guard = 0xCD;
constexpr std::int32_t GuardBytes = 64;

inline bool Lz1Chunk(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                     void* expanded)
{
    return modelfile::Lz1DecompressChunk(byteReversed, storedSize, stored, expandedSize, expanded);
}

// The output buffer starts filled with a guard value, the expanded size rounded up to 4 plus guard bytes.
inline std::vector<std::uint8_t> GuardedBuffer(std::int32_t expandedSize)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(((expandedSize + 3) & ~3) + GuardBytes), Guard);
}

inline DecodedOutput Finish(bool ok, std::vector<std::uint8_t> buffer, std::int32_t expandedSize)
{
    DecodedOutput output;
    output.ok = ok;
    for (std::size_t i = static_cast<std::size_t>(expandedSize); i < buffer.size(); ++i)
        output.intact = output.intact && buffer[i] == Guard;
    buffer.resize(static_cast<std::size_t>(expandedSize));
    output.bytes = std::move(buffer);
    return output;
}
} // namespace LzTestDetail

inline constexpr LzCodec Lz0Codec = {
    "Lz0",
    "gr2_lz0_compression",
    &modelfile::Lz0Decompress,
    &modelfile::Lz0DecompressChunk,
    [](const std::uint8_t* data, std::int32_t end32, std::int32_t end16, std::int32_t size, bool byteReversed) {
        return Lz0CompressSection(data, end32, end16, size, 0x3FFFF, byteReversed);
    },
    [](const std::uint8_t* data, std::int32_t size, bool byteReversed) {
        return Lz0CompressChunk(data, size, 0x3FFFF, byteReversed);
    },
    [](const std::vector<std::vector<LzToken>>& partTokens, bool reachBeforePart) {
        std::vector<Lz0Part> parts;
        for (const std::vector<LzToken>& tokens : partTokens)
            parts.push_back({Lz0EncoderParameters{}, tokens});
        std::vector<std::uint8_t> stored;
        return WriteLz0Stream(parts, false, &stored, reachBeforePart) ? stored : std::vector<std::uint8_t>();
    },
    7,
};
inline constexpr LzCodec Lz1Codec = {
    "Lz1",
    "gr2_lz1_compression",
    &modelfile::Lz1Decompress,
    &LzTestDetail::Lz1Chunk,
    [](const std::uint8_t* data, std::int32_t end32, std::int32_t end16, std::int32_t size, bool byteReversed) {
        return Lz1CompressSection(data, end32, end16, size, {}, byteReversed);
    },
    [](const std::uint8_t* data, std::int32_t size, bool byteReversed) {
        return Lz1CompressChunk(data, size, {}, byteReversed);
    },
    [](const std::vector<std::vector<LzToken>>& partTokens, bool reachBeforePart) {
        std::vector<Lz1Part> parts;
        for (const std::vector<LzToken>& tokens : partTokens)
            parts.push_back({Lz1EncoderParameters{}, tokens});
        std::vector<std::uint8_t> stored;
        return WriteLz1Stream(parts, false, &stored, reachBeforePart) ? stored : std::vector<std::uint8_t>();
    },
    5,
};

// The stream is passed by value: decoders may change the stored bytes (Lz0 reverses words in place).
inline DecodedOutput DecodeSection(const LzCodec& codec, StoredStream stream, std::int32_t end32, std::int32_t end16,
                                   std::int32_t expandedSize, bool byteReversed = false)
{
    std::vector<std::uint8_t> buffer = LzTestDetail::GuardedBuffer(expandedSize);
    const bool ok =
        codec.section(byteReversed, stream.size, stream.bytes.data(), end32, end16, expandedSize, buffer.data());
    return LzTestDetail::Finish(ok, std::move(buffer), expandedSize);
}

inline DecodedOutput DecodeChunk(const LzCodec& codec, StoredStream stream, std::int32_t expandedSize,
                                 bool byteReversed = false)
{
    std::vector<std::uint8_t> buffer = LzTestDetail::GuardedBuffer(expandedSize);
    const bool ok = codec.chunk(byteReversed, stream.size, stream.bytes.data(), expandedSize, buffer.data());
    return LzTestDetail::Finish(ok, std::move(buffer), expandedSize);
}

inline std::vector<std::uint8_t> Text(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

template <typename T>
std::vector<T> Concatenate(std::vector<T> first, const std::vector<T>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

inline std::vector<LzToken> Literals(const std::string& text)
{
    std::vector<LzToken> tokens;
    for (char character : text)
        tokens.push_back(LzToken::Literal(static_cast<std::uint8_t>(character)));
    return tokens;
}

// A fixed pseudo-random sequence (15 bits a step) for damage that tests repeat exactly.
inline std::uint32_t NextRandom(std::uint32_t& state)
{
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
}
