#pragma once

#include "data/files/FileDevice.h"
#include "data/files/FileImpl.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The single entry point through which the program names files. Paths may hold bracketed shortcuts
// ("[PP]", "[CP]", ...) that stand for folders; the file system replaces them, makes every separator a
// "\" and asks its devices, highest priority first, for the file. The first device that can serve a
// request wins; the standard device (priority 0) is always there.
//
// Any thread may call it. The shortcut lock and the device lock are never held together, and devices
// are called without either.
class FileSystem : public Singleton<FileSystem, 4, 0>
{
public:
    // The bounds of one resolution, so that none runs for ever: a cycle among the shortcuts would
    // replace without end. A path of the game holds a shortcut a few times and resolves to a few hundred
    // characters, and no device opens a path anywhere near MAXIMUM_RESOLVED_LENGTH (the operating
    // system's limit lies far below it), so a resolution that meets either bound is given up as a cycle
    // and gives the empty path: no file that could be opened is lost by it.
    static constexpr std::int32_t MAXIMUM_RESOLVE_PASSES = 256;
    static constexpr std::int32_t MAXIMUM_RESOLVED_LENGTH = 32768;

    // The program uses the one instance of Singleton<FileSystem>::GetInstance; tests may make their own.
    FileSystem();
    ~FileSystem() override;

    // Adds a shortcut or gives an existing name a new target. The target is stored resolved with the
    // shortcuts known now.
    void AddShortcut(const String& name, const String& target);
    // Removes every shortcut of exactly this name (letter case counts); true when one was removed.
    bool RemoveShortcut(const String& name);
    // Replaces the shortcuts (in any letter case) until none is left and makes every separator one "\".
    // Shortcuts that expand into themselves are a cycle: the result is then empty (and logged).
    String ResolvePath(const String& path);
    std::int32_t GetShortcutCount();
    // False, leaving the outputs alone, for an index outside the list.
    bool GetShortcut(std::int32_t index, String& name, String& target);

    // Takes ownership. Devices are asked in priority order, highest first; equal priorities in the
    // order they were added.
    void AddDevice(FileDevice* device, std::int32_t priority);
    FileDevice* GetDefaultDevice() const { return m_defaultDevice; }
    // The first device that has the file, else the default device.
    FileDevice* GetDevice(const String& path);

    // The first implementation a device opens (FileMode bits); the caller receives its one reference.
    FileImpl* OpenFile(const String& path, int mode);
    bool FileExists(const String& path);
    // The first nonzero size; 0 for an empty and for a missing file.
    std::uint32_t GetFileSize(const String& path);
    std::int32_t GetMinimumAlignment(const String& path);

    // Whether the engine runs: set by its start-up and cleared by its shutdown.
    void SetEngineActive(bool active) { m_engineActive = active; }
    bool IsEngineActive() const { return m_engineActive; }

private:
    struct DeviceEntry
    {
        FileDevice* device;
        std::int32_t priority;
    };
    struct ShortcutEntry
    {
        String name;
        String target;
    };

    std::vector<DeviceEntry> CopyDevices();

    std::vector<DeviceEntry> m_devices;
    std::vector<ShortcutEntry> m_shortcuts;
    FileDevice* m_defaultDevice;
    CriticalSection m_shortcutLock;
    CriticalSection m_deviceLock;
    std::atomic<bool> m_engineActive{false};
};
