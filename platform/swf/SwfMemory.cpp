/*
 * Sends each request for memory to the installed allocator record, or to the global operator new
 * and delete while there is none.
 */
#include "platform/swf/SwfMemory.h"

#include <atomic>

namespace
{
// A copy of the installed record; valid while g_installed is set.
SwfAllocator g_allocator{};
std::atomic<bool> g_installed{false};
} // namespace

void SwfMemory::Install(const SwfAllocator* allocator)
{
    if (allocator != nullptr)
        g_allocator = *allocator;
    // The record is copied before this release store, so a thread whose acquire load sees true
    // also sees the complete record.
    g_installed.store(allocator != nullptr, std::memory_order_release);
}

void* SwfMemory::Allocate(std::size_t size)
{
    if (!g_installed.load(std::memory_order_acquire))
        return ::operator new(size, std::nothrow);
    std::size_t actualSize = 0;
    return g_allocator.allocate(g_allocator.userData, size, &actualSize);
}

void SwfMemory::Free(void* block)
{
    if (block == nullptr)
        return;
    if (!g_installed.load(std::memory_order_acquire))
        ::operator delete(block);
    else
        g_allocator.free(g_allocator.userData, block);
}
