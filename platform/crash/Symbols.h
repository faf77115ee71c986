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

// Writes "<module file>+0x<offset>" for the address into the buffer (cut to size - 1 characters): the
// offset within the loaded module, which `addr2line -e <module file> <offset>` turns into a source
// line afterwards. Allocates nothing, so a fault handler may ask. False when no module holds the
// address.
bool FindModuleOffset(std::uintptr_t address, char* buffer, std::size_t size);
