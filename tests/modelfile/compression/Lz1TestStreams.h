#pragma once

#include "modelfile/compression/Lz1Decompression.h"

#include <cstdint>
#include <vector>

// Stored Lz1 streams as a section loader hands them to the decoder (followed by the readable padding),
// and decoding into an output that is watched past its expanded size.
//
//   const StoredStream stream(Lz1CompressChunk(data.data(), size));
//   const DecodedOutput output = DecodeChunk(stream, size);
//   EXPECT_TRUE(output.ok && output.intact);
struct StoredStream
{
    explicit StoredStream(std::vector<std::uint8_t> coded, std::uint8_t paddingValue = 0xA5)
        : size(static_cast<std::int32_t>(coded.size())), bytes(std::move(coded))
    {
        bytes.resize(bytes.size() + Lz1PaddingSize, paddingValue);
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

namespace Lz1TestDetail
{
constexpr std::uint8_t Guard = 0xCD;
constexpr std::int32_t GuardBytes = 64;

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
} // namespace Lz1TestDetail

// The output buffer starts filled with a guard value, the expanded size rounded up to 4 plus guard bytes.
inline DecodedOutput DecodeSection(StoredStream stream, std::int32_t end32, std::int32_t end16,
                                   std::int32_t expandedSize, bool byteReversed = false)
{
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(((expandedSize + 3) & ~3) + Lz1TestDetail::GuardBytes),
                                     Lz1TestDetail::Guard);
    const bool ok =
        Lz1Decompress(byteReversed, stream.size, stream.bytes.data(), end32, end16, expandedSize, buffer.data());
    return Lz1TestDetail::Finish(ok, std::move(buffer), expandedSize);
}

inline DecodedOutput DecodeChunk(const StoredStream& stream, std::int32_t expandedSize, bool byteReversed = false)
{
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(((expandedSize + 3) & ~3) + Lz1TestDetail::GuardBytes),
                                     Lz1TestDetail::Guard);
    const bool ok = Lz1DecompressChunk(byteReversed, stream.size, stream.bytes.data(), expandedSize, buffer.data());
    return Lz1TestDetail::Finish(ok, std::move(buffer), expandedSize);
}
