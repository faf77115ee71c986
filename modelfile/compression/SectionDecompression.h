#pragma once

#include <cstdint>

// The one place that maps a section's compression type to its codec: 0 stored plain, 1 Lz0, 2 Lz1. It
// tells the section loader how much readable padding to place behind the stored bytes, and turns stored
// bytes into expanded bytes. An unknown type is reported ("Unrecognized compression type %d") through the
// runtime's log and leaves the output untouched. The byte-reversal flag goes to the codecs; a plain copy
// ignores it (the section loader swaps plain data itself).
//
//   std::vector<std::uint8_t> stored(storedSize + CompressedPaddingSize(type));
//   bool ok = DecompressSectionData(type, reversed, storedSize, stored.data(), end32, end16, expandedSize, expanded);

namespace modelfile
{
namespace CompressionType
{
constexpr std::int32_t Plain = 0;
constexpr std::int32_t Lz0 = 1;
constexpr std::int32_t Lz1 = 2;
} // namespace CompressionType

// 4 for the two codecs, 0 for plain and unknown types.
std::int32_t CompressedPaddingSize(std::int32_t compressionType);

// A section coded as three parts ending at end32, end16 and the expanded size. A plain section copies
// expanded-size bytes, and is refused when fewer are stored.
bool DecompressSectionData(std::int32_t compressionType, bool byteReversed, std::int32_t storedSize, void* stored,
                           std::int32_t end32, std::int32_t end16, std::int32_t expandedSize, void* expanded);

// The same dispatch for a stream of one part.
bool DecompressChunkData(std::int32_t compressionType, bool byteReversed, std::int32_t storedSize, void* stored,
                         std::int32_t expandedSize, void* expanded);
} // namespace modelfile
