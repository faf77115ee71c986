#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileUtil.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"
#include "platform/swf/Swf.h"
#include "render/device/LockScope.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"

#include <algorithm>

namespace
{
constexpr std::uint32_t PLAYER_MESSAGE_CAPACITY = 512;
constexpr std::uint32_t LIBRARY_MESSAGE_CAPACITY = 1024;

// The whole file in a new file block taken from the heap (DEFAULT when it is full). A file that cannot
// be opened or reads short gives no bytes and size 0: the player is handed no movie, never bytes that were
// not read, and refuses it with its own error. The caller's file stays open until the caller is done with
// the movie.
char* ReadMovieFile(File& file, const String& path, int heapId, std::uint32_t& size)
{
    size = 0;
    if (!file.Open(path, FileMode::Read))
        return nullptr;
    const std::uint32_t expected = file.GetSize();
    char* bytes = nullptr;
    {
        MemoryHint hint(heapId, Memory::DefaultHeapId);
        bytes = FileUtil::ReadToEnd(file, &size, 0);
    }
    if (bytes != nullptr && size == expected)
        return bytes;
    FreeFileBlock(bytes);
    size = 0;
    return nullptr;
}
} // namespace

FlashFile* FlashFile::Load(const String& path)
{
    File source;
    std::uint32_t size = 0;
    char* bytes = ReadMovieFile(source, path, Memory::TempHeapId, size);
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    Log("LOADED FLASH FILES (loading %s):", path.GetCString());
    for (const FlashFile* file : manager.loaded)
        Log("%s", file->m_name.GetCString());
    FlashFile* file = CreateFromMemory(bytes, size, path);
    FreeFileBlock(bytes);
    return file;
}

FlashFile* FlashFile::CreateFromMemory(const void* bytes, std::uint32_t size, const String& name)
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    std::int32_t error = SWF_OK;
    char message[PLAYER_MESSAGE_CAPACITY] = {};
    SwfPlayer* player = SwfPlayerCreateFromMemory(bytes, size, 0, &error, message, sizeof(message));
    if (error != SWF_OK)
    {
        // A movie the player refuses is damaged data, and problems with data reach standard error even
        // with logging off.
        LogDataProblem("Error creating Swf flash (%d): %s", error, message);
        return nullptr;
    }
    Log("CREATED FLASH FILE %s", name.GetCString());
    if (const std::int32_t result = SwfPlayerInitializeAndTickRS(player); result != SWF_OK)
    {
        Log("Error creating Swf player: %d", result);
        // No FlashFile takes the player over, so nothing would ever destroy it: it is destroyed here.
        SwfPlayerDestroy(player);
        return nullptr;
    }
    SwfPlayerPlay(player);
    auto* file = new FlashFile(name, player);
    manager.loaded.push_back(file);
    return file;
}

void FlashFile::LoadLibrary(const String& path, const String& name)
{
    File source;
    std::uint32_t size = 0;
    char* bytes = ReadMovieFile(source, path, Memory::DefaultHeapId, size);
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    std::int32_t error = SWF_OK;
    char message[LIBRARY_MESSAGE_CAPACITY] = {};
    SwfLibrary* library =
        SwfLibraryCreateFromMemory(name.GetCString(), bytes, size, 0, &error, message, sizeof(message));
    FreeFileBlock(bytes);
    // A fonts movie the player refuses is damaged data, and problems with data reach standard error even
    // with logging off (the game runs on without the fonts).
    if (error != SWF_OK)
        LogDataProblem("Error creating Swf Flash Library: %d", error);
    else
        manager.libraries.push_back(library);
}

void FlashFile::Unload(FlashFile*& file)
{
    if (file == nullptr)
        return;
    Log("UNLOADING FLASH FILE '%s'", file->m_name.GetCString());
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    if (manager.ticking)
    {
        // Completed when the tick ends. A movie asked twice is listed once: the second unload at the end
        // of the tick would read the name of, hide and unregister a movie the first has already deleted.
        if (std::find(manager.pendingUnloads.begin(), manager.pendingUnloads.end(), file) == manager.pendingUnloads.end())
            manager.pendingUnloads.push_back(file);
        file = nullptr;
        return;
    }
    Log("R E A L L Y UNLOADING FLASH FILE '%s'", file->m_name.GetCString());
    Hide(file);
    UnregisterCallback(file);
    // The focused and the cursor file are plain pointers that the next tick and draw follow: left on a
    // deleted movie they would dangle.
    if (manager.mouse.focused == file)
        manager.mouse.focused = nullptr;
    if (manager.cursor == file)
        manager.cursor = nullptr;
    const auto loaded = std::find(manager.loaded.begin(), manager.loaded.end(), file);
    if (loaded != manager.loaded.end())
    {
        manager.pendingDestroys.push_back({file->m_player, file->m_name});
        manager.loaded.erase(loaded);
        delete file;
    }
    file = nullptr;
}

void FlashFile::DestroyPendingPlayers()
{
    FlashManager& manager = GetFlashManager();
    LockScope lock(manager.lock);
    while (!manager.pendingDestroys.empty())
    {
        const FlashManager::PendingDestroy& entry = manager.pendingDestroys.back();
        Log("DESTROYING UNLOADING FLASH FILE '%s'", entry.name.GetCString());
        SwfPlayerDestroy(entry.player);
        manager.pendingDestroys.pop_back();
    }
}
