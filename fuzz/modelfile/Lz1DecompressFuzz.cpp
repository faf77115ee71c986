// Feeds arbitrary streams to the Lz1 section and chunk decoders, with region ends, expanded size and
// byte-reversal flag from the input (see Lz1FuzzInput.h). The stored bytes sit in a buffer that ends with
// exactly the readable padding, and the output buffer holds exactly the expanded size rounded up to 4, so
// the sanitizers see any access past either.
#include "fuzz/modelfile/Lz1FuzzInput.h"
#include "modelfile/compression/Lz1Decompression.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
// An allocation pair that keeps the last freed block for the next request of the same size, poisoned
// while it waits: the decoder's large working block is then not mapped and unmapped for every input,
// and the sanitizer still sees every access outside a block in use. Each block carries its size in a
// 16-byte header in front of it.
constexpr std::size_t HeaderBytes = 16;
void* g_spare = nullptr;

std::size_t& SizeOf(void* memory)
{
    return *reinterpret_cast<std::size_t*>(static_cast<std::uint8_t*>(memory) - HeaderBytes);
}

void* AllocateRecycled(const char*, std::int32_t, std::size_t, std::size_t size, std::int32_t)
{
    if (g_spare != nullptr && SizeOf(g_spare) == size)
    {
        void* memory = g_spare;
        g_spare = nullptr;
        ASAN_UNPOISON_MEMORY_REGION(memory, size);
        return memory;
    }
    auto* base = static_cast<std::uint8_t*>(std::aligned_alloc(HeaderBytes, HeaderBytes + ((size + 15) & ~std::size_t{15})));
    if (base == nullptr)
        return nullptr;
    SizeOf(base + HeaderBytes) = size;
    return base + HeaderBytes;
}

void Release(void* memory)
{
    if (memory != nullptr)
        std::free(static_cast<std::uint8_t*>(memory) - HeaderBytes);
}

void FreeRecycled(const char*, std::int32_t, void* memory)
{
    if (memory == nullptr)
        return;
    Release(g_spare);
    g_spare = memory;
    ASAN_POISON_MEMORY_REGION(memory, SizeOf(memory));
}

// The decoder's allocations all need at most 16-byte alignment.
const bool g_installed = (InstallAllocationHooks(&AllocateRecycled, &FreeRecycled), true);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Lz1FuzzInput input;
    if (!ReadLz1FuzzInput(data, size, &input) || input.storedSize > (1u << 20))
        return 0;
    std::vector<std::uint8_t> stored(input.stored, input.stored + input.storedSize);
    stored.resize(input.storedSize + Lz1PaddingSize, 0xA5);
    std::vector<std::uint8_t> expanded(static_cast<std::size_t>((input.expandedSize + 3) & ~3));
    const bool reversed = (input.flags & Lz1FuzzByteReversed) != 0;
    const std::int32_t storedSize = static_cast<std::int32_t>(input.storedSize);
    if (input.flags & Lz1FuzzChunk)
        Lz1DecompressChunk(reversed, storedSize, stored.data(), input.expandedSize, expanded.data());
    else
        Lz1Decompress(reversed, storedSize, stored.data(), input.end32, input.end16, input.expandedSize, expanded.data());
    return 0;
}
