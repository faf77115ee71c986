/*
 * Serves library loading from a table of registered names instead of from disk. RegisterLibrary
 * fills a record, LoadLibraryA hands out its address as the handle and counts the load, and
 * FreeLibrary counts it back down. Records are not removed from the table, so a handle keeps
 * pointing at a live record after UnregisterLibrary. One mutex guards the table and the records.
 */
#include "platform/input/DynamicLibrary.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

struct LibraryModule
{
    DynamicLibraryStandIn::EntryPoints entryPoints;
    bool registered = false;
    int loadCount = 0;
};

namespace
{
std::mutex g_dynamicLibraryLock;

std::string Key(std::string name)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char character) { return static_cast<char>(std::tolower(character)); });
    return name;
}

std::map<std::string, std::unique_ptr<LibraryModule>>& Libraries()
{
    static std::map<std::string, std::unique_ptr<LibraryModule>> libraries;
    return libraries;
}
} // namespace

HMODULE LoadLibraryA(const char* name)
{
    if (name == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    const auto library = Libraries().find(Key(name));
    if (library == Libraries().end() || !library->second->registered)
        return nullptr;
    ++library->second->loadCount;
    return library->second.get();
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (module == nullptr || name == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    // Unlike library names, entry names are compared exactly, including letter case. Registration
    // is not checked, so a held handle still resolves names after UnregisterLibrary.
    const auto entry = module->entryPoints.find(name);
    return entry != module->entryPoints.end() ? entry->second : nullptr;
}

bool FreeLibrary(HMODULE module)
{
    if (module == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    // Refuses a free without a matching load, so the count cannot go below zero.
    if (module->loadCount <= 0)
        return false;
    --module->loadCount;
    return true;
}

namespace DynamicLibraryStandIn
{
void RegisterLibrary(const std::string& name, const EntryPoints& entryPoints)
{
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    // Registering a name again reuses its record: the load count carries on, and handles already
    // held see the new entry points.
    auto& library = Libraries()[Key(name)];
    if (library == nullptr)
        library = std::make_unique<LibraryModule>();
    library->entryPoints = entryPoints;
    library->registered = true;
}

void UnregisterLibrary(const std::string& name)
{
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    // The record stays for handles still held; it can no longer be loaded.
    const auto library = Libraries().find(Key(name));
    if (library != Libraries().end())
        library->second->registered = false;
}

int GetLoadCount(const std::string& name)
{
    std::lock_guard<std::mutex> guard(g_dynamicLibraryLock);
    const auto library = Libraries().find(Key(name));
    return library != Libraries().end() ? library->second->loadCount : 0;
}
} // namespace DynamicLibraryStandIn
