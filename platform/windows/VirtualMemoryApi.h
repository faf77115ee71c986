#pragma once

#include <cstddef>
#include <cstdint>

// Virtual-memory services of the Windows layer, over mmap. Regions come zero-filled and page-aligned.
// Releasing needs the region's size on this system, so VirtualFree takes the size VirtualAlloc was given.
constexpr std::uint32_t MEM_COMMIT = 0x1000;
constexpr std::uint32_t MEM_RELEASE = 0x8000;
constexpr std::uint32_t PAGE_READWRITE = 0x04;

// Null on failure. Only committed read-write regions at an address of the system's choosing are offered.
void* VirtualAlloc(void* address, std::size_t size, std::uint32_t allocationType, std::uint32_t protection);
bool VirtualFree(void* address, std::size_t size, std::uint32_t freeType);

// The calling thread's stack: lowest and one past the highest address.
bool GetCurrentThreadStackBounds(std::uintptr_t* lowest, std::uintptr_t* highest);

// The stack reserve the program image is built with. A Linux executable has no header field that holds
// one, so the value the program is built to assume stands here.
constexpr std::size_t ImageStackReserve = 4 * 1024 * 1024;
