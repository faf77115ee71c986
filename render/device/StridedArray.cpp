#include "render/device/StridedArray.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace
{
// An element of Chunk to 2 * Chunk bytes moves as two chunks that overlap where the element is shorter than
// two chunks, so that every size costs the same few moves.
template <std::size_t Chunk>
[[gnu::always_inline]] inline void MoveElementInChunks(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes)
{
    std::uint8_t head[Chunk];
    std::uint8_t tail[Chunk];
    std::memcpy(head, from, Chunk);
    std::memcpy(tail, from + bytes - Chunk, Chunk);
    std::memcpy(to, head, Chunk);
    std::memcpy(to + bytes - Chunk, tail, Chunk);
}

// Each element is read whole before it is written, so that an array may be copied onto itself.
template <std::size_t Bytes>
[[gnu::always_inline]] inline void MoveElement(std::uint8_t* to, const std::uint8_t* from)
{
    std::uint8_t element[Bytes];
    std::memcpy(element, from, Bytes);
    std::memcpy(to, element, Bytes);
}

// The arrays' fields are read once: the element stores could otherwise change them as far as the compiler
// knows.
template <typename Move>
[[gnu::always_inline]] inline void MoveElements(StridedArray& to, const StridedArray& from, Move move)
{
    const std::int32_t elements = std::min(from.count, to.count);
    std::uint8_t* target = to.base;
    const std::uint8_t* source = from.base;
    const std::ptrdiff_t targetStride = to.stride;
    const std::ptrdiff_t sourceStride = from.stride;
    for (std::int32_t i = 0; i < elements; ++i, target += targetStride, source += sourceStride)
        move(target, source);
}

// Longer elements move in chunks of 16 bytes, the last one ending with the element. Copied onto itself,
// every byte is written back with its own value.
[[gnu::always_inline]] inline void MoveLongElement(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes)
{
    constexpr std::size_t Chunk = 16;
    for (std::size_t offset = 0; offset + Chunk < bytes; offset += Chunk)
        MoveElement<Chunk>(to + offset, from + offset);
    MoveElement<Chunk>(to + bytes - Chunk, from + bytes - Chunk);
}
} // namespace

void StridedArray::Init(void* start, std::int32_t byteOffset, std::int32_t elementCount, std::int32_t byteStride,
                        std::int32_t byteElementSize)
{
    base = static_cast<std::uint8_t*>(start) + byteOffset;
    count = elementCount;
    stride = byteStride;
    elementSize = byteElementSize;
}

void StridedArray::CopyBytes(const StridedArray& source) { CopyElements<1>(source); }
void StridedArray::CopyShorts(const StridedArray& source) { CopyElements<2>(source); }
void StridedArray::CopyInts(const StridedArray& source) { CopyElements<4>(source); }
void StridedArray::CopyVector2(const StridedArray& source) { CopyElements<2 * sizeof(float)>(source); }
void StridedArray::CopyVector4(const StridedArray& source) { CopyElements<4 * sizeof(float)>(source); }

void StridedArray::CopyVector3(const StridedArray& source)
{
    if (source.base != base)
        CopyElements<3 * sizeof(std::uint32_t)>(source);
}

// A fixed element size compiles to plain moves per element.
template <std::size_t Bytes>
void StridedArray::CopyElements(const StridedArray& source)
{
    MoveElements(*this, source, [](std::uint8_t* to, const std::uint8_t* from) { MoveElement<Bytes>(to, from); });
}

void StridedArray::CopyElementBytes(const StridedArray& source, std::size_t bytes)
{
    const auto inChunks = [&](auto chunk) {
        MoveElements(*this, source, [bytes](std::uint8_t* to, const std::uint8_t* from) {
            MoveElementInChunks<decltype(chunk)::value>(to, from, bytes);
        });
    };
    if (bytes > 32)
        MoveElements(*this, source, [bytes](std::uint8_t* to, const std::uint8_t* from) { MoveLongElement(to, from, bytes); });
    else if (bytes >= 16)
        inChunks(std::integral_constant<std::size_t, 16>{});
    else if (bytes >= 8)
        inChunks(std::integral_constant<std::size_t, 8>{});
    else if (bytes >= 4)
        inChunks(std::integral_constant<std::size_t, 4>{});
    else if (bytes >= 2)
        inChunks(std::integral_constant<std::size_t, 2>{});
    else if (bytes == 1)
        CopyBytes(source);
}
