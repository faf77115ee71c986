#include "render/device/StridedArray.h"

#include <algorithm>
#include <cstring>

namespace
{
// Each element is read whole before it is written, so that an array may be copied onto itself.
[[gnu::always_inline]] inline void MoveElement(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes)
{
    std::memmove(to, from, bytes);
}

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
    MoveElements(*this, source, [bytes](std::uint8_t* to, const std::uint8_t* from) { MoveElement(to, from, bytes); });
}
