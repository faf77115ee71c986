#pragma once

#include <cstdint>

// Blocks of file data: 32-byte aligned (the read alignment the devices report), taken from the engine
// allocator. A block that a memory file or memory input stream owns must come from AllocateFileBlock.

// Null when the allocation fails.
void* AllocateFileBlock(std::uint32_t size);
void FreeFileBlock(void* block);

// The size raised to the next multiple of 32; false when that does not fit 32 bits.
bool RoundUpToFileBlockSize(std::uint32_t size, std::uint32_t* rounded);

constexpr std::uint32_t FILE_BLOCK_ALIGNMENT = 32;
