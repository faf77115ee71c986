#pragma once

#include <cstdint>

// Lz1, compression type 2 of model-file sections: an LZ77 coder whose literals, match lengths and match
// distances are range coded with adaptive models. A section is coded as three parts that end at the end
// of its 32-bit region, the end of its 16-bit region and its expanded size; each part starts with fresh
// models, all in one coded stream. A chunk is a single part.
//
// The stored bytes must be followed by PaddingSize readable bytes of the same buffer; the expanded buffer
// holds the expanded size rounded up to 4. Both decoders check the stream as they go: a damaged one makes
// them answer false with an error in the runtime's log; they never read outside the stored bytes and
// their padding, nor write outside the expanded size.
//
//   std::vector<std::uint8_t> stored(storedSize + Lz1PaddingSize);   // read from the file
//   bool ok = Lz1Decompress(false, storedSize, stored.data(), end32, end16, expandedSize, expanded);

namespace modelfile
{
inline constexpr std::int32_t Lz1PaddingSize = 4;

// Clears the padding bytes up to the next multiple of 4 (they must be the caller's) before decoding.
// byteReversed: the nine header words are stored in the other byte order; the coded bytes never are.
bool Lz1Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded);

bool Lz1DecompressChunk(bool byteReversed, std::int32_t storedSize, const void* stored, std::int32_t expandedSize,
                        void* expanded);
} // namespace modelfile
