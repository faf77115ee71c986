#pragma once

#include <cstdint>

// Lz0, compression type 1 of model-file sections: an LZ77 coder whose literals, match lengths and match
// distances are coded with the arithmetic bit decoder and bucketed models. A section is coded as three
// parts that end at the end of its 32-bit region, the end of its 16-bit region and its expanded size; each
// part starts with fresh models, all in one stream of 32-bit little-endian words. A chunk is a single part.
//
// The stored bytes must be followed by Lz0PaddingSize readable bytes of the same buffer; the expanded
// buffer holds the expanded size. Both decoders check the stream as they go: a damaged one makes them
// answer false with an error in the runtime's log; they never read outside the stored bytes and their
// padding, nor write outside the expanded size.
//
//   std::vector<std::uint8_t> stored(storedSize + Lz0PaddingSize);   // read from the file
//   bool ok = Lz0Decompress(false, storedSize, stored.data(), end32, end16, expandedSize, expanded);

namespace modelfile
{
inline constexpr std::int32_t Lz0PaddingSize = 4;

// byteReversed: the stream's words are stored in the other byte order. Every whole word of the stored
// bytes (headers and coded words) is then reversed in place before anything is read.
bool Lz0Decompress(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t end32, std::int32_t end16,
                   std::int32_t expandedSize, void* expanded);

bool Lz0DecompressChunk(bool byteReversed, std::int32_t storedSize, void* stored, std::int32_t expandedSize,
                        void* expanded);
} // namespace modelfile
