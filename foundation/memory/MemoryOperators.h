#pragma once

#include <cstddef>

// The engine's own forms of operator new; the standard forms are replaced as well and all end in the
// engine allocator.
//
//   Widget* widget = new (Alignment{64}) Widget;   // payload aligned to 64 bytes
//   Widget* traced = new (__FILE__, __LINE__) Widget;
// The alignment is its own type, not a bare unsigned: a placement form taking an integer would be
// chosen for any integer placement argument written by mistake, and the type keeps the alignment
// visible at the call, apart from the standard std::align_val_t forms.
struct Alignment
{
    std::size_t value;
};

void* operator new(std::size_t size, const Alignment& alignment);
void* operator new[](std::size_t size, const Alignment& alignment);
void* operator new(std::size_t size, const char* file, int line);
void* operator new[](std::size_t size, const char* file, int line);
void operator delete(void* pointer, const Alignment& alignment) noexcept;
void operator delete[](void* pointer, const Alignment& alignment) noexcept;
void operator delete(void* pointer, const char* file, int line) noexcept;
void operator delete[](void* pointer, const char* file, int line) noexcept;
