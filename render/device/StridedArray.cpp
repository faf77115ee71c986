#include "render/device/StridedArray.h"

#include <algorithm>
#include <cstring>

void StridedArray::Init(void* start, std::int32_t byteOffset, std::int32_t elementCount, std::int32_t byteStride,
                        std::int32_t byteElementSize)
{
    base = static_cast<std::uint8_t*>(start) + byteOffset;
    count = elementCount;
    stride = byteStride;
    elementSize = byteElementSize;
}

void StridedArray::CopyBytes(const StridedArray& source) { CopyElements(source, 1); }
void StridedArray::CopyShorts(const StridedArray& source) { CopyElements(source, 2); }
void StridedArray::CopyInts(const StridedArray& source) { CopyElements(source, 4); }
void StridedArray::CopyVector2(const StridedArray& source) { CopyElements(source, 2 * sizeof(float)); }
void StridedArray::CopyVector4(const StridedArray& source) { CopyElements(source, 4 * sizeof(float)); }

void StridedArray::CopyVector3(const StridedArray& source)
{
    if (source.base != base)
        CopyElements(source, 3 * sizeof(std::uint32_t));
}

void StridedArray::CopyElements(const StridedArray& source, std::size_t bytes)
{
    const std::int32_t elements = std::min(source.count, count);
    for (std::int32_t i = 0; i < elements; ++i)
        std::memmove(base + static_cast<std::ptrdiff_t>(i) * stride,
                     source.base + static_cast<std::ptrdiff_t>(i) * source.stride, bytes);
}
