/*
 * Serves page allocations with private anonymous mappings and reads the calling thread's stack
 * range from its pthread attributes.
 */
#include "platform/windows/VirtualMemoryApi.h"

#include <pthread.h>
#include <sys/mman.h>

void* VirtualAlloc(void* address, std::size_t size, std::uint32_t allocationType, std::uint32_t protection)
{
    // MEM_COMMIT is tested as a bit, so other bits may accompany it; the protection must match
    // exactly.
    if (address != nullptr || size == 0 || (allocationType & MEM_COMMIT) == 0 || protection != PAGE_READWRITE)
        return nullptr;
    void* region = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null, so it is translated for callers.
    return region == MAP_FAILED ? nullptr : region;
}

bool VirtualFree(void* address, std::size_t size, std::uint32_t freeType)
{
    if (address == nullptr || freeType != MEM_RELEASE)
        return false;
    return munmap(address, size) == 0;
}

bool GetCurrentThreadStackBounds(std::uintptr_t* lowest, std::uintptr_t* highest)
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return false;
    void* base = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &base, &size) == 0;
    // Destroyed before the result is tested, so the failure path releases the attributes too.
    pthread_attr_destroy(&attributes);
    if (!known)
        return false;
    *lowest = reinterpret_cast<std::uintptr_t>(base);
    *highest = *lowest + size;
    return true;
}
