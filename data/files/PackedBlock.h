#pragma once

#include <cstdint>

// A packed block: a 16-byte little-endian header followed by compressed bytes.
//
//   offset 0   magic PACKED_BLOCK_MAGIC
//   offset 4   compression type (PackedBlockType)
//   offset 8   unpacked size in bytes
//   offset 12  packed size in bytes
//   offset 16  the packed bytes
constexpr std::uint32_t PACKED_BLOCK_MAGIC = 0xC082F17Eu;
constexpr std::uint32_t PACKED_BLOCK_HEADER_SIZE = 16;

namespace PackedBlockType
{
constexpr std::uint32_t None = 0;
constexpr std::uint32_t ZLib = 1;
constexpr std::uint32_t BZ2 = 2;
constexpr std::uint32_t Lzma = 3;
} // namespace PackedBlockType

// Inflates a packed block into a new 32-byte aligned buffer (free it with FreeFileBlock) and sets
// *size to the unpacked size. The decompressor is the one registered under the class name of the
// block's type. Fails without allocating for a block that does not start with the magic (the outputs
// stay as they were); any other failure (a type without a registered decompressor, sizes beyond the
// block, an unpacked size beyond what the packed bytes can give, damaged data, fewer or more bytes than
// the header gives) sets *buffer to null, and nothing is allocated for a size that cannot be.
bool UnpackBlock(const void* block, std::uint32_t blockSize, void** buffer, std::uint32_t* size);
