#pragma once

#include "data/files/FileImpl.h"
#include "foundation/core/DateTime.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// Attribute bits of FileDevice::GetAttributes and FileDevice::SetAttributes.
namespace FileAttribute
{
constexpr std::uint32_t ReadOnly = 0x1;
constexpr std::uint32_t Archive = 0x2;
} // namespace FileAttribute

// What FileDevice::FindFiles collects.
namespace FindKind
{
constexpr int Files = 0x1;
constexpr int Directories = 0x2;
} // namespace FindKind

// A back end that holds files. The FileSystem hands each device the resolved path and asks its
// devices in priority order. Every operation reports failure through its result (false, 0, null, a
// zero DateTime, an empty list).
class FileDevice
{
public:
    // The read alignment every device of the program reports.
    static constexpr std::int32_t DEFAULT_MINIMUM_ALIGNMENT = 32;

    virtual ~FileDevice() = default;

    // The caller receives the one reference of the new implementation; null on failure.
    virtual FileImpl* Open(const String& path, int mode) = 0;
    // By default: whether the file opens for reading.
    virtual bool FileExists(const String& path);
    // By default: opens the file and measures it; 0 (logged) when it does not open.
    virtual std::uint32_t GetFileSize(const String& path);
    virtual bool DirectoryExists(const String& path) = 0;
    virtual String GetCurrentDirectory() = 0;
    virtual bool SetCurrentDirectory(const String& path) = 0;
    virtual bool CreateDirectory(const String& path) = 0;
    virtual bool DeleteDirectory(const String& path) = 0;
    virtual bool DeleteFile(const String& path) = 0;
    // FileAttribute bits; 0 for a file that does not exist.
    virtual std::uint32_t GetAttributes(const String& path) = 0;
    virtual bool SetAttributes(const String& path, std::uint32_t attributes) = 0;
    // By default the three times are GetFileTime.
    virtual DateTime GetLastAccessTime(const String& path);
    virtual DateTime GetLastWriteTime(const String& path);
    virtual DateTime GetCreationTime(const String& path);
    virtual DateTime GetFileTime(const String& path) = 0;
    // Collects the paths below the folder whose names match the wildcard pattern (FindKind bits);
    // names are compared in lower case unless keepCase is set.
    virtual void FindFiles(std::vector<String>& paths, const String& path, const String& pattern, bool recursive,
                           int kinds, bool keepCase) = 0;
    virtual std::int32_t GetMinimumAlignment(const String& path);
    // By default devices cannot move or copy.
    virtual bool MoveFile(const String& from, const String& to);
    virtual bool CopyFile(const String& from, const String& to, bool overwrite);
};
