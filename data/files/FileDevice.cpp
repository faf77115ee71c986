/*
 * Default answers for devices, built on the virtual Open and GetFileTime that each back end
 * supplies. Existence and size are found by opening the file, so both cost a real open.
 */
#include "data/files/FileDevice.h"

#include "foundation/diagnostics/Log.h"

bool FileDevice::FileExists(const String& path)
{
    FileImpl* file = Open(path, FileMode::Read);
    if (file == nullptr)
        return false;
    // Release only drops the reference; the file is closed explicitly first, as File does for its
    // last one.
    file->Close();
    file->Release();
    return true;
}

std::uint32_t FileDevice::GetFileSize(const String& path)
{
    FileImpl* file = Open(path, FileMode::Read);
    if (file == nullptr)
    {
        Log("FileUtil::FileLength: file not found: %s\n", path.GetCString());
        return 0;
    }
    // The position at the end is the length, so an empty file also gives 0, but unlogged.
    file->Seek(0, SeekOrigin::End);
    const std::uint32_t size = file->Tell();
    file->Close();
    file->Release();
    return size;
}

DateTime FileDevice::GetLastAccessTime(const String& path)
{
    return GetFileTime(path);
}

DateTime FileDevice::GetLastWriteTime(const String& path)
{
    return GetFileTime(path);
}

DateTime FileDevice::GetCreationTime(const String& path)
{
    return GetFileTime(path);
}

std::int32_t FileDevice::GetMinimumAlignment(const String&)
{
    return DEFAULT_MINIMUM_ALIGNMENT;
}

bool FileDevice::MoveFile(const String&, const String&)
{
    return false;
}

bool FileDevice::CopyFile(const String&, const String&, bool)
{
    return false;
}
