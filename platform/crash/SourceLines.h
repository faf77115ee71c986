#pragma once

#include <cstddef>
#include <cstdint>

// Source files and lines of code addresses, read from the DWARF line tables of the loaded modules
// (programs built with debug information carry them; release builds and system libraries do not).
// The modules are reported on the first lookup and each module's line tables read on its first lookup
// in it, which allocates: a fault handler never asks (see FindModuleOffset in Symbols.h). Lookups from
// several threads are serialised; each runs on a thread of its own, so that a caller with little stack
// left may ask.

// Writes the source file of the address into the buffer (cut to size - 1 characters) and its line into
// line. False, with buffer and line untouched, when no line table covers the address.
bool FindSourceLine(std::uintptr_t address, char* buffer, std::size_t size, std::int32_t& line);
