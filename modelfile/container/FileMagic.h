#pragma once

#include <cstdint>

namespace modelfile
{
struct MagicBlock;

// The magic values that open a container and tell its pointer width and byte order: four rows (32 or
// 64 bits, little- or big-endian) and an older 32-bit magic, little-endian when it matches as stored
// and big-endian when it matches with its four words byte-reversed. The host format is the 64-bit
// little-endian row.
//
//   std::int32_t width = 0;
//   bool littleEndian = false;
//   if (IdentifyMagicValue(block.MagicValue, &width, &littleEndian)) ...

// True when the 16 bytes match a known magic, as stored or word-reversed; fills the width (32 or 64)
// and the byte order. An unknown magic logs "Magic value (0x%x, 0x%x, 0x%x, 0x%x) doesn't match any
// known file format" with the four words as stored.
bool IdentifyMagicValue(const std::uint8_t* magic, std::int32_t* pointerWidth, bool* littleEndian);

// The magic block's facts for the reader: HeaderSize in host order, whether the file is big-endian,
// whether its width differs from the host's. All three outputs are required (parameter-check failure).
bool GetMagicBlockInfo(const MagicBlock* block, std::uint32_t* headerSize, bool* isByteReversed,
                       bool* pointerWidthDiffers);

// Replaces the block's magic by the magic of the row it was identified as (the older magic becomes the
// 32-bit magic of its byte order); an unknown magic is left as it is.
void CanonicalizeMagic(MagicBlock* block);

// Copies the 32-byte magic block template (the row's magic, then zeros) of the width and byte order;
// false when no row matches.
bool CopyMagicTemplate(std::int32_t pointerWidth, bool littleEndian, void* destination);

// The width and byte order of the host's own magic.
void GetHostFormat(std::int32_t* pointerWidth, bool* littleEndian);
} // namespace modelfile
