#pragma once

#include "platform/swf/SwfTypes.h"

#include <cstddef>
#include <new>
#include <string>
#include <utility>
#include <vector>

// Where the library's memory comes from: the allocator record installed by SwfInit, or, while none is
// installed (the movie tool, fuzz targets), the C++ runtime. A block must be given back under the same
// installation it was taken under; SwfShutdown refuses while players or libraries live, so their
// blocks never cross.
namespace SwfMemory
{
void Install(const SwfAllocator* allocator);
// Null when the allocator has nothing left.
void* Allocate(std::size_t size);
void Free(void* block);
} // namespace SwfMemory

// The standard containers' allocator over SwfMemory. It throws std::bad_alloc when SwfMemory has no
// memory left; the library's entry points catch it and answer SWF_ERROR_OUT_OF_MEMORY.
template <typename T>
class SwfStdAllocator
{
public:
    using value_type = T;

    SwfStdAllocator() = default;
    template <typename U>
    SwfStdAllocator(const SwfStdAllocator<U>&)
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* block = SwfMemory::Allocate(count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) { SwfMemory::Free(block); }

    template <typename U>
    bool operator==(const SwfStdAllocator<U>&) const
    {
        return true;
    }
};

using SwfString = std::basic_string<char, std::char_traits<char>, SwfStdAllocator<char>>;
using SwfU16String = std::basic_string<char16_t, std::char_traits<char16_t>, SwfStdAllocator<char16_t>>;
template <typename T>
using SwfVector = std::vector<T, SwfStdAllocator<T>>;

// Objects of the library: made in and given back to SwfMemory.
template <typename T, typename... Arguments>
T* SwfNew(Arguments&&... arguments)
{
    void* block = SwfMemory::Allocate(sizeof(T));
    if (block == nullptr)
        throw std::bad_alloc();
    try
    {
        return new (block) T(std::forward<Arguments>(arguments)...);
    }
    catch (...)
    {
        SwfMemory::Free(block);
        throw;
    }
}

template <typename T>
void SwfDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    SwfMemory::Free(object);
}
