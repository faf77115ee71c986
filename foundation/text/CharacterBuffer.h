#pragma once

#include <cstddef>
#include <new>

// Owned character buffers of String and Text come from the engine's array operator new. A text value
// cannot go on without its buffer: a failed allocation is logged and ends the program.

// Reports the fatal error "<owner>: out of memory allocating <bytes> bytes!", which ends the program.
[[noreturn]] void ReportCharacterBufferFailure(const char* owner, std::size_t bytes);

template <typename Character>
Character* AllocateCharacters(std::size_t count, const char* owner)
{
    Character* buffer = new (std::nothrow) Character[count];
    if (buffer == nullptr)
        ReportCharacterBufferFailure(owner, count * sizeof(Character));
    return buffer;
}
