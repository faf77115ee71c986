#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

// Zeroed memory for ZeroedAllocator: large buffers are mapped straight from the system and unmapped
// when freed, smaller ones come from calloc. Null when there is no memory.
void* AllocateZeroedBytes(std::size_t bytes) noexcept;
void FreeZeroedBytes(void* memory, std::size_t bytes) noexcept;

// An allocator for large buffers of plain values that start as zero (pixels, texels). It takes its
// memory zeroed and constructs value-initialised elements by leaving them alone, so a buffer of
// millions of zeros costs no pass over its bytes: fresh pages come zeroed from the system and are only
// touched when written. A large buffer gives its pages back to the system when it is freed, as a
// driver's texture memory is given back when the texture is released: left to the C library, a freed
// buffer of a few megabytes raises the size from which it maps buffers, and the next buffers of that
// size stay resident in its heap after they are freed, so every render target made anew after the
// first one is released would keep its memory.
//
//   std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> pixels(width * height);
template <typename T>
class ZeroedAllocator
{
    static_assert(std::is_trivial_v<T>, "zeroed memory is a valid value only of trivial types");

public:
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        void* memory = AllocateZeroedBytes(count * sizeof(T));
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) noexcept { FreeZeroedBytes(memory, count * sizeof(T)); }

    // Value-initialisation: memory from allocate is zero already. Memory reused by a growing vector
    // is not, so a vector of this allocator only grows by value (resize(n, T{}), assign(n, T{})).
    template <typename U>
    void construct(U*) noexcept
    {
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(static_cast<Arguments&&>(arguments)...);
    }

    template <typename U>
    bool operator==(const ZeroedAllocator<U>&) const noexcept
    {
        return true;
    }
};
