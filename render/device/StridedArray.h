#pragma once

#include <cstddef>
#include <cstdint>

// A view of one component in an interleaved array: element i lives at base + i * stride.
// The copies move element i of the source to element i of this array for every index both hold, so
// neither side is read or written past its own count.
struct StridedArray
{
    void Init(void* start, std::int32_t byteOffset, std::int32_t elementCount, std::int32_t byteStride,
              std::int32_t byteElementSize);

    void CopyBytes(const StridedArray& source);
    void CopyShorts(const StridedArray& source);
    void CopyInts(const StridedArray& source);
    void CopyVector2(const StridedArray& source);
    // Does nothing when source and destination are the same memory.
    void CopyVector3(const StridedArray& source);
    void CopyVector4(const StridedArray& source);
    // Elements of any size: the given number of bytes per element.
    void CopyElementBytes(const StridedArray& source, std::size_t bytes);

    std::uint8_t* base = nullptr;
    std::int32_t count = 0;
    std::int32_t stride = 0;
    std::int32_t elementSize = 0;

private:
    template <std::size_t Bytes>
    void CopyElements(const StridedArray& source);
};
