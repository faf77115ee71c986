#include "render/device/StridedArray.h"

#include <algorithm>
#include <cstring>

namespace
{
// Inlined into each copy, so that a fixed element size becomes plain moves per element.
[[gnu::always_inline]] inline void MoveElements(StridedArray& to, const StridedArray& from, std::size_t bytes)
{
    const std::int32_t elements = std::min(from.count, to.count);
    for (std::int32_t i = 0; i < elements; ++i)
        std::memmove(to.base + static_cast<std::ptrdiff_t>(i) * to.stride,
                     from.base + static_cast<std::ptrdiff_t>(i) * from.stride, bytes);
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

template <std::size_t Bytes>
void StridedArray::CopyElements(const StridedArray& source)
{
    MoveElements(*this, source, Bytes);
}

void StridedArray::CopyElementBytes(const StridedArray& source, std::size_t bytes)
{
    MoveElements(*this, source, bytes);
}
