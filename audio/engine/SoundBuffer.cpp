#include "audio/engine/SoundBuffer.h"

#include "data/files/File.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "foundation/memory/MemoryOperators.h"

#include <cstring>

std::uint32_t SoundBuffer::RoundUp(std::uint32_t bytes)
{
    return (bytes + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT;
}

void SoundBuffer::Free(std::uint8_t* buffer)
{
    delete[] buffer;
}

std::uint8_t* SoundBuffer::ReadFrom(File& file, std::uint32_t count, std::uint32_t& read)
{
    read = 0;
    if (count == 0)
        return nullptr;
    // The hint stands over the read as well as the allocation, so that whatever the read allocates
    // comes from the same heap as the block.
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    auto* buffer = new (Alignment{ALIGNMENT}) std::uint8_t[RoundUp(count)];
    read = file.Read(buffer, count);
    std::memset(buffer + read, 0, RoundUp(count) - read);
    return buffer;
}
