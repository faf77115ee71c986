#pragma once

#include "platform/windows/FileErrors.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// File attributes, folders, moving, copying and folder enumeration of the Windows services layer.
// Paths are translated by TranslatePath (PathTranslation.h); failures set GetLastError.

inline constexpr std::uint32_t FILE_ATTRIBUTE_READONLY = 0x01u;
inline constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10u;
// Linux keeps no archive flag: every file reports it, and setting or clearing it changes nothing.
inline constexpr std::uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20u;
inline constexpr std::uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

inline constexpr std::uint32_t MAX_PATH = 260;

// A file counts as read-only when nobody may write it; clearing read-only gives its owner write access.
std::uint32_t GetFileAttributesA(const char* path);
bool SetFileAttributesA(const char* path, std::uint32_t attributes);

// The standard information of GetFileAttributesExA.
struct WIN32_FILE_ATTRIBUTE_DATA
{
    std::uint32_t attributes;
    std::uint32_t fileSizeHigh;
    std::uint32_t fileSizeLow;
};
inline constexpr std::uint32_t GetFileExInfoStandard = 0;
bool GetFileAttributesExA(const char* path, std::uint32_t level, WIN32_FILE_ATTRIBUTE_DATA* data);

// Writes the current folder with its terminator into the buffer when it fits and returns its length;
// otherwise returns the size needed (terminator included); 0 on failure.
std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferSize, char* buffer);
bool SetCurrentDirectoryA(const char* path);
// Security attributes are not supported; pass null.
bool CreateDirectoryA(const char* path, const void* securityAttributes);
bool RemoveDirectoryA(const char* path);
bool DeleteFileA(const char* path);
bool MoveFileA(const char* from, const char* to);
// The copy is written to a temporary file beside the target and renamed over it, so the target is
// never left half-written. With failIfExists an existing target makes the call fail
// (ERROR_FILE_EXISTS).
bool CopyFileA(const char* from, const char* to, bool failIfExists);
// The temporary file of CopyFileA is named as the target with a dot and six random letters or digits; a
// process killed while it copies leaves it behind. Whether the file name (without its folder) is such a
// temporary file of the target's name: IsCopyFileTemporaryName("ZMK3.ini.x3Fq9Z", "ZMK3.ini").
bool IsCopyFileTemporaryName(const char* fileName, const char* targetName);

struct WIN32_FIND_DATAA
{
    std::uint32_t attributes;
    char fileName[MAX_PATH];
};

// Enumerates the folder of the pattern; its last component is matched against the entry names with
// "*" and "?" wildcards, ignoring letter case. "." and ".." are reported like any entry. Returns null
// (ERROR_FILE_NOT_FOUND) when nothing matches; the handle is closed with FindClose.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
// False with ERROR_NO_MORE_FILES after the last entry.
bool FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
bool FindClose(HANDLE find);
