#pragma once

#include <cstdint>

// The standard CRC-32 (reflected, polynomial 0xEDB88320, as zlib and Ethernet compute it) as a running
// value over any number of pieces; it checks model files and hashes names.
//
//   std::uint32_t crc;
//   BeginCRC32(crc);
//   UpdateCRC32(crc, size, bytes);
//   EndCRC32(crc);                 // crc now holds the CRC-32 of the bytes

namespace modelfile
{
// Starts a running value (all ones).
void BeginCRC32(std::uint32_t& state);

// Runs the bytes through the running value. A count of 0 leaves it unchanged; a negative count, or null
// bytes with a positive count, is a parameter-check failure that changes nothing.
void UpdateCRC32(std::uint32_t& state, std::int64_t byteCount, const void* bytes);

// Finishes the value (complements it).
void EndCRC32(std::uint32_t& state);
} // namespace modelfile
