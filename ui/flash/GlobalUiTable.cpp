/*
 * Keeps the named handlers in one map that is created on first use, so registering works even
 * during static start-up; every access holds the mutex.
 */
#include "ui/flash/GlobalUiTable.h"

#include <map>
#include <mutex>
#include <vector>

namespace
{
struct GlobalUiEntry
{
    GlobalUiHandler handler;
    std::vector<void*> objects;
};

std::mutex& GlobalUiLock()
{
    static std::mutex lock;
    return lock;
}

std::map<String, GlobalUiEntry>& GlobalUiEntries()
{
    static std::map<String, GlobalUiEntry> entries;
    return entries;
}
} // namespace

void RegisterGlobalUiEntry(const String& key, const GlobalUiHandler& handler, void* object)
{
    const std::lock_guard<std::mutex> hold(GlobalUiLock());
    GlobalUiEntry& entry = GlobalUiEntries()[key];
    // The latest delegate replaces the earlier one, while objects add up, duplicates included.
    entry.handler = handler;
    entry.objects.push_back(object);
}

void ClearGlobalUiTable()
{
    const std::lock_guard<std::mutex> hold(GlobalUiLock());
    GlobalUiEntries().clear();
}

std::size_t GetGlobalUiEntryCount()
{
    const std::lock_guard<std::mutex> hold(GlobalUiLock());
    return GlobalUiEntries().size();
}
