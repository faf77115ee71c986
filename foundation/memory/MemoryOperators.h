#pragma once

#include <cstddef>

// The engine's own forms of operator new; the standard forms are replaced as well and all end in the
// engine allocator.
//
//   Widget* widget = new (Alignment{64}) Widget;   // payload aligned to 64 bytes
//   Widget* traced = new (__FILE__, __LINE__) Widget;
// The alignment is a power of two, in bytes.
using Alignment = unsigned;

void* operator new(std::size_t size, const Alignment& alignment);
void* operator new[](std::size_t size, const Alignment& alignment);
void* operator new(std::size_t size, const char* file, int line);
void* operator new[](std::size_t size, const char* file, int line);
void operator delete(void* pointer, const Alignment& alignment) noexcept;
void operator delete[](void* pointer, const Alignment& alignment) noexcept;
void operator delete(void* pointer, const char* file, int line) noexcept;
void operator delete[](void* pointer, const char* file, int line) noexcept;
