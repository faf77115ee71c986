/*
 * Deflates the payload into a buffer sized for zlib's worst case, trims the buffer to the bytes
 * that came out and fills in the header in front as little-endian words.
 */
#include "tools/codec/PackedBlockWriter.h"

#include "data/files/PackedBlock.h"

#include <zlib.h>

namespace
{
void PutUInt32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
} // namespace

std::vector<std::uint8_t> WritePackedBlock(const std::vector<std::uint8_t>& payload)
{
    uLongf packedSize = compressBound(static_cast<uLong>(payload.size()));
    std::vector<std::uint8_t> block(PACKED_BLOCK_HEADER_SIZE + packedSize);
    // zlib takes packedSize as the room available and replaces it with the bytes written, so the
    // resize and the last header word must follow.
    compress(block.data() + PACKED_BLOCK_HEADER_SIZE, &packedSize, payload.data(), static_cast<uLong>(payload.size()));
    block.resize(PACKED_BLOCK_HEADER_SIZE + packedSize);
    PutUInt32(block, 0, PACKED_BLOCK_MAGIC);
    PutUInt32(block, 4, PackedBlockType::ZLib);
    PutUInt32(block, 8, static_cast<std::uint32_t>(payload.size()));
    PutUInt32(block, 12, static_cast<std::uint32_t>(packedSize));
    return block;
}
