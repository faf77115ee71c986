#pragma once

#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <unordered_map>

// The allocator of the reference containers in the benchmarks: the C library's malloc and free. The
// benchmark programs link the engine, whose global operator new would otherwise serve the references
// too and measure the engine's heap on both sides.
//
//   CLibraryString text;   // std::string on malloc
template <typename T>
struct CLibraryAllocator
{
    using value_type = T;

    CLibraryAllocator() = default;
    template <typename U>
    CLibraryAllocator(const CLibraryAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        void* block = std::malloc(count * sizeof(T));
        if (block == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { std::free(block); }

    template <typename U>
    bool operator==(const CLibraryAllocator<U>&) const noexcept
    {
        return true;
    }
};

using CLibraryString = std::basic_string<char, std::char_traits<char>, CLibraryAllocator<char>>;
using CLibraryU16String = std::basic_string<char16_t, std::char_traits<char16_t>, CLibraryAllocator<char16_t>>;
template <typename Key, typename Value, typename Hash = std::hash<Key>>
using CLibraryUnorderedMap =
    std::unordered_map<Key, Value, Hash, std::equal_to<Key>, CLibraryAllocator<std::pair<const Key, Value>>>;

// Keeps glibc from handing freed memory back to the system (no trimming, no blocks of their own mapping),
// so that a reference which frees and allocates megabytes per pass is measured, not the page faults of
// fresh memory. Once per program is enough.
inline void KeepCLibraryMemoryResident()
{
    // Above what any benchmark keeps alive.
    constexpr int kResidentBytes = 256 << 20;
    // glibc's largest mmap threshold (32 MB on 64-bit machines).
    constexpr int kMaxMmapThreshold = 32 << 20;
    static const bool kept =
        mallopt(M_TRIM_THRESHOLD, kResidentBytes) == 1 && mallopt(M_MMAP_THRESHOLD, kMaxMmapThreshold) == 1;
    static_cast<void>(kept);
}
