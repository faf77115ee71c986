#pragma once

#include <cstdint>
#include <vector>

// Wraps bytes in a zlib packed block (data/files/PackedBlock.h), the way ".gr2z" and ".grrz" model files
// hold a model file or a raw image: the 16-byte header (magic 0xC082F17E, type ZLib, unpacked size,
// packed size), then the deflated bytes.
//
//   std::vector<std::uint8_t> packed = WritePackedBlock(WriteContainer(FileInfoType, root));
std::vector<std::uint8_t> WritePackedBlock(const std::vector<std::uint8_t>& payload);
