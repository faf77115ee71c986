#pragma once

#include "modelfile/compression/Lz0Decompression.h"
#include "modelfile/compression/Lz1Decompression.h"

#include <cstdint>
#include <vector>

// Stored Lz0 and Lz1 streams as a section loader hands them to a decoder (followed by the readable
// padding), and decoding into an output that is watched past its expanded size.
//
//   const StoredStream stream(Lz1CompressChunk(data.data(), size));
//   const DecodedOutput output = DecodeChunk(Lz1Codec, stream, size);
//   EXPECT_TRUE(output.ok && output.intact);
struct StoredStream
{
    static constexpr std::int32_t PaddingSize = 4;
    static_assert(PaddingSize == Lz0PaddingSize && PaddingSize == Lz1PaddingSize);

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

// A codec's section and chunk entries.
struct LzCodec
{
    bool (*section)(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                    std::int32_t expandedSize, void* expanded);
    bool (*chunk)(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                  void* expanded);
};

namespace LzTestDetail
{
constexpr std::uint8_t Guard = 0xCD;
constexpr std::int32_t GuardBytes = 64;

inline bool Lz1Chunk(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                     void* expanded)
{
    return Lz1DecompressChunk(byteReversed, storedSize, stored, expandedSize, expanded);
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

inline constexpr LzCodec Lz0Codec = {&Lz0Decompress, &Lz0DecompressChunk};
inline constexpr LzCodec Lz1Codec = {&Lz1Decompress, &LzTestDetail::Lz1Chunk};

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
