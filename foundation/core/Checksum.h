#pragma once

#include <cstdint>

// Adler-32 over length bytes, continuing from start (a fresh checksum starts from 1). Gives the same
// value as the published algorithm. Null data gives 1 whatever the other arguments; a length of 0 or
// less gives start.
std::uint32_t Adler32(const void* data, std::int32_t length, std::uint32_t start);

// CRC-32 (reflected polynomial 0xEDB88320, as in IEEE 802.3) over length bytes, continuing from the
// running crc (a fresh CRC starts from 0). Null data gives 0; a length of 0 or less gives crc unchanged.
std::uint32_t Crc32(const void* data, std::int32_t length, std::uint32_t crc);
