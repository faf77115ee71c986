#pragma once

#include "platform/windows/FileErrors.h"
#include "platform/windows/KernelObject.h"

#include <cstdint>

// What a writer needs to replace a file so that a crash at any instant leaves the old or the new file
// whole: flushing a file to the disk, hard links, and a rename that reaches the disk. Paths are
// translated by TranslatePath (PathTranslation.h); failures set GetLastError.
//
// Every step of such a replacement (each WriteFile call, each flush, link, rename and folder sync) is
// reported to a hook before it is taken, so that a test can count the steps, stop a process at any one
// of them, or make one fail as the system would (a full disk, a folder that refuses a rename):
//
//   SetFileWriteStepHook([](FileWriteStep) { if (++steps == k) raise(SIGKILL); return ERROR_SUCCESS; });
//   SetFileWriteStepHook([](FileWriteStep step) { return step == FileWriteStep::Flush ? ERROR_DISK_FULL : ERROR_SUCCESS; });

inline constexpr std::uint32_t MOVEFILE_REPLACE_EXISTING = 0x1u;
// The rename reaches the disk before the call returns: the target's folder is synced.
inline constexpr std::uint32_t MOVEFILE_WRITE_THROUGH = 0x8u;

// Writes the file's data to the disk.
bool FlushFileBuffers(HANDLE file);
// A second name for an existing file; fails (ERROR_FILE_EXISTS) when the new name exists.
bool CreateHardLinkA(const char* newPath, const char* existingPath, const void* securityAttributes);
// Renames a file; with MOVEFILE_REPLACE_EXISTING over an existing one in one step.
bool MoveFileExA(const char* from, const char* to, std::uint32_t flags);
// Syncs the folder that holds the path, so that a rename or link in it reaches the disk (what
// MOVEFILE_WRITE_THROUGH does after the rename).
bool FlushFolderOf(const char* path);

enum class FileWriteStep
{
    Write,
    Flush,
    Link,
    Rename,
    FolderSync,
};

// The hook answers ERROR_SUCCESS to let the step be taken, or the error code the step fails with
// (GetLastError) without touching the file.
using FileWriteStepHook = std::uint32_t (*)(FileWriteStep step);
// Installs the hook (null: none) and returns the previous one.
FileWriteStepHook SetFileWriteStepHook(FileWriteStepHook hook);
// Tells the hook about a step about to be taken; false, with the hook's error as the last error, when the
// step must fail.
bool ReportFileWriteStep(FileWriteStep step);
