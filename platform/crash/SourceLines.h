#pragma once

#include <cstddef>
#include <cstdint>

// Source files and lines of code addresses, read from the DWARF line tables of the loaded modules
// (programs built with debug information carry them; release builds and system libraries do not).
// Lookups from several threads are serialised.

// Reports the loaded modules once, so that a later lookup (inside a fault handler, say) finds them
// ready. Each module's line tables are read on its first lookup.
void PrepareSourceLines();

// Writes the source file of the address into the buffer (cut to size - 1 characters) and its line into
// line. False, with buffer and line untouched, when no line table covers the address. With mayWait
// clear (a fault handler, which must not wait for a lock another thread may never release) a lookup
// running on another thread makes this one fail at once.
bool FindSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line, bool mayWait);
