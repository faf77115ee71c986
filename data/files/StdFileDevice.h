#pragma once

#include "data/files/FileDevice.h"

// The device over the operating system's files, created by the FileSystem with priority 0. Paths are
// the engine's resolved paths; the Windows services layer translates them (PathTranslation.h).
class StdFileDevice final : public FileDevice
{
public:
    FileImpl* Open(const String& path, int mode) override;
    bool FileExists(const String& path) override;
    std::uint32_t GetFileSize(const String& path) override;
    bool DirectoryExists(const String& path) override;
    String GetCurrentDirectory() override;
    bool SetCurrentDirectory(const String& path) override;
    bool CreateDirectory(const String& path) override;
    bool DeleteDirectory(const String& path) override;
    bool DeleteFile(const String& path) override;
    std::uint32_t GetAttributes(const String& path) override;
    bool SetAttributes(const String& path, std::uint32_t attributes) override;
    DateTime GetLastAccessTime(const String& path) override;
    DateTime GetLastWriteTime(const String& path) override;
    DateTime GetCreationTime(const String& path) override;
    DateTime GetFileTime(const String& path) override;
    // Paths are the folder's resolved path, "\" and the name as the folder spells it. A folder's
    // contents follow the folder itself.
    void FindFiles(std::vector<String>& paths, const String& path, const String& pattern, bool recursive, int kinds,
                   bool keepCase) override;
    std::int32_t GetMinimumAlignment(const String& path) override;
    bool MoveFile(const String& from, const String& to) override;
    bool CopyFile(const String& from, const String& to, bool overwrite) override;
};
