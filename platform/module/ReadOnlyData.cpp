#include "platform/module/ReadOnlyData.h"

#include <link.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::size_t kCapacity = 16;

struct AddressRange
{
    std::uintptr_t begin;
    std::uintptr_t end;
};

struct ReadOnlySegments
{
    AddressRange ranges[kCapacity];
    std::size_t count = 0;
};

// The segments found, kept for every later use. Filled on first use without a lock: threads that meet
// the first use together each search and store the same values. The words are atomic because they cross
// threads; the flag is set after the ranges and read before them.
struct CachedSegments
{
    std::atomic<std::uintptr_t> begins[kCapacity];
    std::atomic<std::uintptr_t> ends[kCapacity];
    std::atomic<std::size_t> count;
    std::atomic<bool> searched;
};

constinit CachedSegments g_cached{};

int CollectMainProgramSegments(dl_phdr_info* info, std::size_t, void* data)
{
    auto& segments = *static_cast<ReadOnlySegments*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && segments.count < kCapacity; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
            continue;
        // The bytes the file holds, where the literals come from, not the segment's size in memory.
        const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        segments.ranges[segments.count++] = {begin, begin + header.p_filesz};
    }
    return 1; // the main program is always reported first: stop after it
}

// Searched once, found or not: the loader maps the main program's segments before it runs and reports
// the same ones for the life of the process, so a search that found none would find none later, and
// searching again would only take the loader's lock on every string built.
void SearchMainProgramSegments()
{
    ReadOnlySegments found;
    dl_iterate_phdr(CollectMainProgramSegments, &found);
    for (std::size_t i = 0; i < found.count; ++i)
    {
        g_cached.begins[i].store(found.ranges[i].begin, std::memory_order_relaxed);
        g_cached.ends[i].store(found.ranges[i].end, std::memory_order_relaxed);
    }
    g_cached.count.store(found.count, std::memory_order_relaxed);
    g_cached.searched.store(true, std::memory_order_release);
}
} // namespace

bool IsProgramReadOnlyData(const void* address)
{
    if (!g_cached.searched.load(std::memory_order_acquire))
        SearchMainProgramSegments();
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    const std::size_t count = g_cached.count.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < count; ++i)
        if (value >= g_cached.begins[i].load(std::memory_order_relaxed) &&
            value < g_cached.ends[i].load(std::memory_order_relaxed))
            return true;
    return false;
}
