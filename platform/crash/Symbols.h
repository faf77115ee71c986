#pragma once

#include <cstddef>
#include <cstdint>

// Symbol names for code addresses, read from the dynamic symbol tables of the loaded modules (the
// programs are linked with their symbols exported). Names of functions with internal linkage are
// not found.

// Writes the name of the function holding the address into the buffer (cut to size - 1 characters).
// With demangle set, C++ names are demangled; that allocates, so code running inside a fault handler
// asks for the raw name. False when no symbol covers the address.
bool FindSymbolName(std::uintptr_t address, char* buffer, std::size_t size, bool demangle);
