#include "foundation/core/Checksum.h"

#include <zlib.h>

// Both checksums are zlib's own (same polynomial, same start values), which is vectorised.

std::uint32_t Adler32(const void* data, std::int32_t length, std::uint32_t start)
{
    if (data == nullptr)
        return 1;
    if (length <= 0)
        return start;
    return static_cast<std::uint32_t>(
        adler32(start, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

std::uint32_t Crc32(const void* data, std::int32_t length, std::uint32_t crc)
{
    if (data == nullptr)
        return 0;
    if (length <= 0)
        return crc;
    return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}
