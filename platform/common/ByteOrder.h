#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// The one place that knows byte orders: loads and stores of 16-bit, 32-bit and pointer-sized values in a
// given order at any address (a file's order to the host's and back), the little-endian words the
// engine's file formats keep, and the byte-order modes of the data streams. The host's own order comes
// from std::endian, so a value already in the host's order is copied, not assembled byte by byte.
//
//   const std::uint32_t count = LoadWordInOrder(source, sourceLittleEndian);
//   StoreWordInOrder(target, count, targetLittleEndian);
//   const std::uint16_t tag = ReadUInt16LittleEndian(header);

namespace ByteOrder
{
constexpr bool HostIsLittleEndian = std::endian::native == std::endian::little;
static_assert(HostIsLittleEndian || std::endian::native == std::endian::big, "mixed-endian hosts are not supported");

// Byte-order modes of InputStream and OutputStream. Native is the machine's order (little-endian); any
// mode other than Swapped reads like it.
constexpr std::int32_t Native = 0;
// Every multi-byte value byte-swapped: 16- and 32-bit values are big-endian. A 64-bit value is two
// 32-bit words in memory order, each reversed in place, the words not exchanged.
constexpr std::int32_t Swapped = 1;

inline std::uint16_t Reversed(std::uint16_t value)
{
    return __builtin_bswap16(value);
}

inline std::uint32_t Reversed(std::uint32_t value)
{
    return __builtin_bswap32(value);
}

inline std::uint64_t Reversed(std::uint64_t value)
{
    return __builtin_bswap64(value);
}

// Reverses the bytes of a value of 2, 4 or 8 bytes in the stream's way: 8-byte values as two 4-byte
// halves.
inline void SwapInPlace(void* value, std::uint32_t size)
{
    unsigned char* bytes = static_cast<unsigned char*>(value);
    const std::uint32_t word = size == 8 ? 4 : size;
    for (std::uint32_t start = 0; start < size; start += word)
    {
        for (std::uint32_t low = start, high = start + word - 1; low < high; ++low, --high)
        {
            const unsigned char kept = bytes[low];
            bytes[low] = bytes[high];
            bytes[high] = kept;
        }
    }
}

// A value of the given unsigned type stored at any address in the given order.
template <typename Value>
Value Load(const void* at, bool littleEndian)
{
    Value value;
    std::memcpy(&value, at, sizeof(value));
    return littleEndian == HostIsLittleEndian ? value : Reversed(value);
}

template <typename Value>
void Store(void* at, Value value, bool littleEndian)
{
    if (littleEndian != HostIsLittleEndian)
        value = Reversed(value);
    std::memcpy(at, &value, sizeof(value));
}
} // namespace ByteOrder

inline std::uint32_t LoadWordInOrder(const void* at, bool littleEndian)
{
    return ByteOrder::Load<std::uint32_t>(at, littleEndian);
}

inline void StoreWordInOrder(void* at, std::uint32_t value, bool littleEndian)
{
    ByteOrder::Store(at, value, littleEndian);
}

inline std::uint16_t LoadHalfInOrder(const void* at, bool littleEndian)
{
    return ByteOrder::Load<std::uint16_t>(at, littleEndian);
}

inline void StoreHalfInOrder(void* at, std::uint16_t value, bool littleEndian)
{
    ByteOrder::Store(at, value, littleEndian);
}

// A pointer-sized value of byteCount bytes (4 or 8).
inline std::uint64_t LoadPointerInOrder(const void* at, std::int32_t byteCount, bool littleEndian)
{
    if (byteCount == 8)
        return ByteOrder::Load<std::uint64_t>(at, littleEndian);
    return LoadWordInOrder(at, littleEndian);
}

inline void StorePointerInOrder(void* at, std::uint64_t value, std::int32_t byteCount, bool littleEndian)
{
    if (byteCount == 8)
        ByteOrder::Store(at, value, littleEndian);
    else
        StoreWordInOrder(at, static_cast<std::uint32_t>(value), littleEndian);
}

// Words stored least significant byte first, as the engine's file formats keep them, whatever the
// machine's own byte order.
inline std::uint16_t ReadUInt16LittleEndian(const std::uint8_t* bytes)
{
    return LoadHalfInOrder(bytes, true);
}

inline std::uint32_t ReadUInt32LittleEndian(const std::uint8_t* bytes)
{
    return LoadWordInOrder(bytes, true);
}
