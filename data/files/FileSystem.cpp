#include "data/files/FileSystem.h"

#include "data/files/FileNaming.h"
#include "data/files/StdFileDevice.h"
#include "foundation/diagnostics/DataProblemPaths.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"
#include "platform/windows/PathTranslation.h"

#include <algorithm>

namespace
{
// Holds a CriticalSection for the scope.
class SectionLock
{
public:
    explicit SectionLock(CriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~SectionLock() { m_section.Unlock(); }
    SectionLock(const SectionLock&) = delete;
    SectionLock& operator=(const SectionLock&) = delete;

private:
    CriticalSection& m_section;
};
} // namespace

std::string NameFileOnDisk(const std::string& path)
{
    FileSystem* files = FileSystem::GetInstance();
    const String resolved = files != nullptr ? files->ResolvePath(String(path)) : String();
    return TranslatePath(resolved.IsEmpty() ? path.c_str() : resolved.GetCString());
}

FileSystem::FileSystem() : m_defaultDevice(new StdFileDevice())
{
    m_devices.reserve(4);
    m_shortcuts.reserve(10);
    // The engine's allocator answers null rather than throwing: a start-up without memory for the
    // default device gets a file system with no device, whose lookups answer null, instead of a list
    // entry that points nowhere.
    if (m_defaultDevice != nullptr)
        m_devices.push_back({m_defaultDevice, 0});
    SetDataProblemPathNamer(&NameFileOnDisk);
}

FileSystem::~FileSystem()
{
    for (const DeviceEntry& entry : m_devices)
        delete entry.device;
}

void FileSystem::AddShortcut(const String& name, const String& target)
{
    SectionLock lock(m_shortcutLock);
    if (RemoveShortcut(name))
        Log("Remapping shortcut '%s'", name.GetCString());
    m_shortcuts.push_back({name, ResolvePath(target)});
    // Sorted by target length, longest first (ties keep their order of insertion), not by name length:
    // a caller that walks the list to turn a full path back into a shortcut (GetShortcut by index) meets
    // the most specific folder before one that contains it. The bracketed names never overlap, so a
    // resolving pass replaces the same names in either order.
    std::stable_sort(m_shortcuts.begin(), m_shortcuts.end(), [](const ShortcutEntry& a, const ShortcutEntry& b) {
        return a.target.GetLength() > b.target.GetLength();
    });
}

bool FileSystem::RemoveShortcut(const String& name)
{
    SectionLock lock(m_shortcutLock);
    const auto removed = std::remove_if(m_shortcuts.begin(), m_shortcuts.end(),
                                        [&name](const ShortcutEntry& entry) { return entry.name == name; });
    const bool any = removed != m_shortcuts.end();
    m_shortcuts.erase(removed, m_shortcuts.end());
    return any;
}

String FileSystem::ResolvePath(const String& path)
{
    SectionLock lock(m_shortcutLock);
    String resolved(path);
    bool replaced = true;
    for (std::int32_t pass = 0; replaced; ++pass)
    {
        if (pass == MAXIMUM_RESOLVE_PASSES || resolved.GetLength() > MAXIMUM_RESOLVED_LENGTH)
        {
            // Named in the log: the empty result alone would read as a missing file, and the shortcut
            // cycle behind it (a mistake in the shortcuts set up, not in any file) would go unseen.
            Log("FileSystem::ResolvePath: the shortcuts in '%s' form a cycle\n", path.GetCString());
            return String();
        }
        replaced = false;
        for (const ShortcutEntry& shortcut : m_shortcuts)
        {
            if (resolved.ReplaceNoCase(shortcut.name, shortcut.target) >= 0)
                replaced = true;
        }
    }
    return PathUtil::NormalizeSeparators(resolved, "\\");
}

std::int32_t FileSystem::GetShortcutCount()
{
    SectionLock lock(m_shortcutLock);
    return static_cast<std::int32_t>(m_shortcuts.size());
}

bool FileSystem::GetShortcut(std::int32_t index, String& name, String& target)
{
    SectionLock lock(m_shortcutLock);
    // A caller cannot keep the index in bounds: the count it checked against was read under an earlier
    // lock, and another thread may have removed shortcuts since, so the index would read past the list.
    if (index < 0 || static_cast<std::size_t>(index) >= m_shortcuts.size())
        return false;
    name = m_shortcuts[static_cast<std::size_t>(index)].name;
    target = m_shortcuts[static_cast<std::size_t>(index)].target;
    return true;
}

void FileSystem::AddDevice(FileDevice* device, std::int32_t priority)
{
    SectionLock lock(m_deviceLock);
    m_devices.push_back({device, priority});
    std::stable_sort(m_devices.begin(), m_devices.end(),
                     [](const DeviceEntry& a, const DeviceEntry& b) { return a.priority > b.priority; });
}

std::vector<FileSystem::DeviceEntry> FileSystem::CopyDevices()
{
    SectionLock lock(m_deviceLock);
    return m_devices;
}

FileDevice* FileSystem::GetDevice(const String& path)
{
    const String resolved = ResolvePath(path);
    for (const DeviceEntry& entry : CopyDevices())
    {
        if (entry.device->FileExists(resolved))
            return entry.device;
    }
    return m_defaultDevice;
}

FileImpl* FileSystem::OpenFile(const String& path, int mode)
{
    const String resolved = ResolvePath(path);
    for (const DeviceEntry& entry : CopyDevices())
    {
        if (FileImpl* file = entry.device->Open(resolved, mode))
            return file;
    }
    return nullptr;
}

bool FileSystem::FileExists(const String& path)
{
    const String resolved = ResolvePath(path);
    for (const DeviceEntry& entry : CopyDevices())
    {
        if (entry.device->FileExists(resolved))
            return true;
    }
    return false;
}

std::uint32_t FileSystem::GetFileSize(const String& path)
{
    const String resolved = ResolvePath(path);
    for (const DeviceEntry& entry : CopyDevices())
    {
        if (const std::uint32_t size = entry.device->GetFileSize(resolved))
            return size;
    }
    return 0;
}

std::int32_t FileSystem::GetMinimumAlignment(const String& path)
{
    FileDevice* device = GetDevice(path);
    if (device == nullptr)
    {
        Log("Couldn't get FileDevice for file %s to retrieve the minimum alignment.", path.GetCString());
        return FileDevice::DEFAULT_MINIMUM_ALIGNMENT;
    }
    return device->GetMinimumAlignment(path);
}
