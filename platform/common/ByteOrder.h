#pragma once

#include <cstdint>

// Loads and stores of 16-bit, 32-bit and pointer-sized values in a given byte order at any address, for
// code that reads one layout and writes another (a file's order and width to the host's, or back).
//
//   const std::uint32_t count = LoadWordInOrder(source, sourceLittleEndian);
//   StoreWordInOrder(target, count, targetLittleEndian);

inline std::uint32_t LoadWordInOrder(const void* at, bool littleEndian)
{
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index)
        value |= static_cast<std::uint32_t>(bytes[littleEndian ? index : 3 - index]) << (8 * index);
    return value;
}

inline void StoreWordInOrder(void* at, std::uint32_t value, bool littleEndian)
{
    auto* bytes = static_cast<std::uint8_t*>(at);
    for (int index = 0; index < 4; ++index)
        bytes[littleEndian ? index : 3 - index] = static_cast<std::uint8_t>(value >> (8 * index));
}

inline std::uint16_t LoadHalfInOrder(const void* at, bool littleEndian)
{
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    return static_cast<std::uint16_t>(littleEndian ? bytes[0] | bytes[1] << 8 : bytes[1] | bytes[0] << 8);
}

inline void StoreHalfInOrder(void* at, std::uint16_t value, bool littleEndian)
{
    auto* bytes = static_cast<std::uint8_t*>(at);
    bytes[littleEndian ? 0 : 1] = static_cast<std::uint8_t>(value);
    bytes[littleEndian ? 1 : 0] = static_cast<std::uint8_t>(value >> 8);
}

// A pointer-sized value of byteCount bytes (4 or 8).
inline std::uint64_t LoadPointerInOrder(const void* at, std::int32_t byteCount, bool littleEndian)
{
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    std::uint64_t value = 0;
    for (std::int32_t index = 0; index < byteCount; ++index)
        value |= static_cast<std::uint64_t>(bytes[littleEndian ? index : byteCount - 1 - index]) << (8 * index);
    return value;
}

inline void StorePointerInOrder(void* at, std::uint64_t value, std::int32_t byteCount, bool littleEndian)
{
    auto* bytes = static_cast<std::uint8_t*>(at);
    for (std::int32_t index = 0; index < byteCount; ++index)
        bytes[littleEndian ? index : byteCount - 1 - index] = static_cast<std::uint8_t>(value >> (8 * index));
}
