#include "platform/common/ZeroedAllocator.h"

#include <cstdlib>

#include <sys/mman.h>

namespace
{
// From this size on a buffer has pages of its own (the C library's own default for mapping).
constexpr std::size_t kZeroedMappedBytes = 128 * 1024;

bool IsZeroedMapped(std::size_t bytes)
{
#ifdef VELMORA_SYSTEM_ALLOCATOR
    // Memory checkers see the bounds of the C library's blocks only.
    static_cast<void>(bytes);
    return false;
#else
    return bytes >= kZeroedMappedBytes;
#endif
}
} // namespace

void* AllocateZeroedBytes(std::size_t bytes) noexcept
{
    if (!IsZeroedMapped(bytes))
        return std::calloc(bytes, 1);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory != MAP_FAILED ? memory : nullptr;
}

void FreeZeroedBytes(void* memory, std::size_t bytes) noexcept
{
    if (memory == nullptr)
        return;
    if (IsZeroedMapped(bytes))
        munmap(memory, bytes);
    else
        std::free(memory);
}
