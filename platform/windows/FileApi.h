#pragma once

#include "platform/windows/FileErrors.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// Files of the Windows services layer over POSIX descriptors. Paths are translated by TranslatePath
// (PathTranslation.h). A failed open returns null, with the reason in GetLastError.
//
// Share modes hold within the process: an open whose access another open handle's share mode forbids,
// or whose share mode forbids another open handle's access, fails with ERROR_SHARING_VIOLATION (and
// CREATE_ALWAYS then leaves the file as it was).
//
// Transfers take an OVERLAPPED record holding the file offset. They complete at once unless a test has
// asked for pending transfers (SetOverlappedCompletionPolls): then a transfer on a handle opened with
// FILE_FLAG_OVERLAPPED starts with ERROR_IO_PENDING, and GetOverlappedResult without waiting reports
// ERROR_IO_INCOMPLETE that many times before it moves the bytes and completes. One transfer per handle
// is outstanding at a time; its buffer must stay valid until it completes.

// Access rights.
inline constexpr std::uint32_t GENERIC_READ = 0x80000000u;
inline constexpr std::uint32_t GENERIC_WRITE = 0x40000000u;
// Share modes: what other handles may do with the file while this one is open.
inline constexpr std::uint32_t FILE_SHARE_READ = 0x1u;
inline constexpr std::uint32_t FILE_SHARE_WRITE = 0x2u;
// Creation dispositions.
inline constexpr std::uint32_t CREATE_NEW = 1;
inline constexpr std::uint32_t CREATE_ALWAYS = 2;
inline constexpr std::uint32_t OPEN_EXISTING = 3;
inline constexpr std::uint32_t OPEN_ALWAYS = 4;
// Flags.
inline constexpr std::uint32_t FILE_FLAG_OVERLAPPED = 0x40000000u;

// Origins of SetFilePointer.
inline constexpr std::uint32_t FILE_BEGIN = 0;
inline constexpr std::uint32_t FILE_CURRENT = 1;
inline constexpr std::uint32_t FILE_END = 2;

inline constexpr std::uint32_t INVALID_FILE_SIZE = 0xFFFFFFFFu;
inline constexpr std::uint32_t INVALID_SET_FILE_POINTER = 0xFFFFFFFFu;

// Where an overlapped transfer starts in the file.
struct OVERLAPPED
{
    std::uint32_t offset;
    std::uint32_t offsetHigh;
};

HANDLE CreateFileA(const char* path, std::uint32_t access, std::uint32_t shareMode, std::uint32_t creation,
                   std::uint32_t flags);

// Transfers at the record's offset. True when the transfer completed; *transferred receives the bytes
// moved so far. A read that starts at or behind the end of the file fails with ERROR_HANDLE_EOF.
bool ReadFile(HANDLE file, void* buffer, std::uint32_t length, std::uint32_t* transferred, OVERLAPPED* overlapped);
bool WriteFile(HANDLE file, const void* data, std::uint32_t length, std::uint32_t* transferred,
               OVERLAPPED* overlapped);
// The outcome of the handle's last transfer. *transferred receives the bytes moved when it completes
// now, 0 otherwise.
bool GetOverlappedResult(HANDLE file, OVERLAPPED* overlapped, std::uint32_t* transferred, bool wait);

// Moves the handle's file pointer (used by SetEndOfFile); returns the new position's low word.
std::uint32_t SetFilePointer(HANDLE file, std::int32_t distance, std::int32_t* distanceHigh, std::uint32_t origin);
// Cuts or extends the file to the file pointer.
bool SetEndOfFile(HANDLE file);
// The size's low word; the high word goes to *sizeHigh when that is not null.
std::uint32_t GetFileSize(HANDLE file, std::uint32_t* sizeHigh);

// How many GetOverlappedResult calls report a transfer started afterwards as still pending (0, the
// default, completes every transfer at once). Returns the previous value. For tests.
std::uint32_t SetOverlappedCompletionPolls(std::uint32_t polls);
