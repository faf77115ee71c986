#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// An allocator for large buffers of plain values that start as zero (pixels, texels). It takes its
// memory zeroed from calloc and constructs value-initialised elements by leaving them alone, so a
// buffer of millions of zeros costs no pass over its bytes: fresh pages come zeroed from the system
// and are only touched when written. Elements made with a value are constructed as usual.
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
        void* memory = std::calloc(count, sizeof(T));
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }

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
