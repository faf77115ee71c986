#pragma once

#include <map>
#include <string>

// Libraries loaded at run time by name. No library exists unless a test registers one with its entry
// points (DynamicLibraryStandIn); loading an unknown name fails as a missing library would.

struct LibraryModule;
using HMODULE = LibraryModule*;
using FARPROC = void (*)();

// Null when no library of the name is registered. Each successful call must be paired with FreeLibrary.
HMODULE LoadLibraryA(const char* name);
// Null for a name the library does not export.
FARPROC GetProcAddress(HMODULE module, const char* name);
bool FreeLibrary(HMODULE module);

namespace DynamicLibraryStandIn
{
using EntryPoints = std::map<std::string, FARPROC>;

// Makes a library of the name loadable (names compare without regard to letter case, as file names do).
void RegisterLibrary(const std::string& name, const EntryPoints& entryPoints);
void UnregisterLibrary(const std::string& name);
// How many loads of the library have not been freed.
int GetLoadCount(const std::string& name);
} // namespace DynamicLibraryStandIn
