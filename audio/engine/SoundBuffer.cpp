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

std::uint8_t* SoundBuffer::Allocate(std::uint32_t bytes)
{
    if (bytes == 0)
        return nullptr;
    MemoryHint hint(Memory::DefaultHeapId, Memory::DefaultHeapId);
    return new (Alignment{ALIGNMENT}) std::uint8_t[RoundUp(bytes)];
}

void SoundBuffer::Free(std::uint8_t* buffer)
{
    delete[] buffer;
}

std::uint8_t* SoundBuffer::ReadFrom(File& file, std::uint32_t count, std::uint32_t& read)
{
    std::uint8_t* buffer = Allocate(count);
    read = buffer != nullptr ? file.Read(buffer, count) : 0;
    if (buffer != nullptr)
        std::memset(buffer + read, 0, RoundUp(count) - read);
    return buffer;
}
