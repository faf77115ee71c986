/*
 * Walks a byte range one cache line at a time and gives a prefetch hint for each, through the
 * compiler's builtin for reading and prefetchw for writing. The write form first asks CPUID for
 * the instruction and does nothing without it.
 */
#include "platform/cpu/Prefetch.h"

#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace
{
constexpr std::uintptr_t PrefetchLineBytes = 64;

#if defined(__x86_64__) || defined(__i386__)
// CPUID 0x80000001, ECX bit 8: PREFETCHW.
constexpr unsigned int WritePrefetchExtendedLeaf = 0x80000001u;
constexpr unsigned int WritePrefetchFeatureBit = 1u << 8;

bool WritePrefetchSupported()
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(WritePrefetchExtendedLeaf, &eax, &ebx, &ecx, &edx) != 0 && (ecx & WritePrefetchFeatureBit) != 0;
}

// Written out: the compiler's prefetch builtin asks for the instruction only where the build targets it
// for every processor, and otherwise drops the hint.
void PrefetchLinesForWriting(std::uintptr_t first, std::uintptr_t end)
{
    for (std::uintptr_t line = first; line < end; line += PrefetchLineBytes)
        asm volatile("prefetchw %0" : : "m"(*reinterpret_cast<const char*>(line)));
}
#endif
} // namespace

void PrefetchForReading(const void* begin, std::size_t bytes)
{
    if (bytes == 0)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    for (std::uintptr_t line = start & ~(PrefetchLineBytes - 1); line < start + bytes; line += PrefetchLineBytes)
        __builtin_prefetch(reinterpret_cast<const void*>(line), 0, 3);
}

void PrefetchForWriting(const void* begin, std::size_t bytes)
{
#if defined(__x86_64__) || defined(__i386__)
    // Asked on the first call only, as CPUID is far slower than the hints.
    static const bool supported = WritePrefetchSupported();
    if (!supported || bytes == 0)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    PrefetchLinesForWriting(start & ~(PrefetchLineBytes - 1), start + bytes);
#else
    (void)begin;
    (void)bytes;
#endif
}
