#include "platform/module/ReadOnlyData.h"

#include <link.h>

#include <cstddef>
#include <cstdint>

namespace
{
struct AddressRange
{
    std::uintptr_t begin;
    std::uintptr_t end;
};

struct ReadOnlySegments
{
    static constexpr std::size_t kCapacity = 16;
    AddressRange ranges[kCapacity];
    std::size_t count = 0;
};

int CollectMainProgramSegments(dl_phdr_info* info, std::size_t, void* data)
{
    auto& segments = *static_cast<ReadOnlySegments*>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && segments.count < ReadOnlySegments::kCapacity; ++i)
    {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W) != 0)
            continue;
        const std::uintptr_t begin = info->dlpi_addr + header.p_vaddr;
        segments.ranges[segments.count++] = {begin, begin + header.p_memsz};
    }
    return 1; // the main program is always reported first: stop after it
}

const ReadOnlySegments& MainProgramSegments()
{
    // Searched once, found or not: the loader maps the main program's segments before it runs and reports
    // the same ones for the life of the process, so a search that found none would find none later, and
    // searching again would only take the loader's lock on every string built.
    static const ReadOnlySegments segments = [] {
        ReadOnlySegments found;
        dl_iterate_phdr(CollectMainProgramSegments, &found);
        return found;
    }();
    return segments;
}
} // namespace

bool IsProgramReadOnlyData(const void* address)
{
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    const ReadOnlySegments& segments = MainProgramSegments();
    for (std::size_t i = 0; i < segments.count; ++i)
        if (value >= segments.ranges[i].begin && value < segments.ranges[i].end)
            return true;
    return false;
}
