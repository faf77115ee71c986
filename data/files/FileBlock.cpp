/*
 * Allocates, frees and sizes the aligned blocks that hold file data.
 */
#include "data/files/FileBlock.h"

#include <new>

void* AllocateFileBlock(std::uint32_t size)
{
    return ::operator new(size == 0 ? 1 : size, std::align_val_t{FILE_BLOCK_ALIGNMENT}, std::nothrow);
}

void FreeFileBlock(void* block)
{
    // Aligned new needs the matching aligned delete.
    if (block != nullptr)
        ::operator delete(block, std::align_val_t{FILE_BLOCK_ALIGNMENT});
}

bool RoundUpToFileBlockSize(std::uint32_t size, std::uint32_t* rounded)
{
    // Summed in 64 bits: 33 gives 64, while 4294967265 gives 4294967296 and is refused.
    const std::uint64_t raised =
        (static_cast<std::uint64_t>(size) + FILE_BLOCK_ALIGNMENT - 1) / FILE_BLOCK_ALIGNMENT * FILE_BLOCK_ALIGNMENT;
    if (raised > UINT32_MAX)
        return false;
    *rounded = static_cast<std::uint32_t>(raised);
    return true;
}
