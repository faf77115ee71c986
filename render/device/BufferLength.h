#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// The bytes of count items of itemSize bytes each: the length of a vertex or index buffer, or of a range
// locked in one. Damaged data can ask for a count whose bytes do not fit the 32 bits the device takes (or
// a negative one); such a length does not exist, and the caller asks the device for nothing rather than
// for a size that wrapped around.
//
//   device->CreateIndexBuffer(BufferLength(indexSize, indexCount).value_or(0), ...);
inline std::optional<std::uint32_t> BufferLength(std::int32_t itemSize, std::int32_t count)
{
    if (itemSize < 0 || count < 0)
        return std::nullopt;
    const std::uint64_t bytes = static_cast<std::uint64_t>(itemSize) * static_cast<std::uint64_t>(count);
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(bytes);
}
