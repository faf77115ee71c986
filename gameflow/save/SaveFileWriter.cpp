#include "gameflow/save/SaveFileWriter.h"

#include "foundation/diagnostics/Log.h"
#include "gameflow/save/SaveFileFormat.h"
#include "gameflow/save/SaveFileRead.h"
#include "platform/windows/DurableFileApi.h"
#include "platform/windows/FileApi.h"
#include "platform/windows/FolderApi.h"
#include "platform/windows/PathTranslation.h"

#include <string>
#include <vector>

namespace
{
// Corrupt files kept aside at most; past that the oldest name is not reused and nothing more is kept.
// A disk that damages every write would otherwise fill the player's folder with a copy per save, and
// each save would try one more name than the last. Past the cap the new save replaces the rejected file
// all the same: refusing it would lose the progress it carries, and the copies kept first, from before
// the damage began, are the ones most likely to hold what the player would miss.
constexpr std::int32_t kMaximumCorruptCopies = 1000;
// The backup's new name is made as a hard link under this name beside it, then renamed into place.
constexpr const char* kLinkSuffix = ".link";
// Where hard links fail, the backup is copied (CopyFileA): its temporary copy ends in a dot and six
// letters or digits.
constexpr const char* kCopyTemporaryPattern = ".??????";

enum class CurrentFile
{
    Missing,
    Valid,
    Empty,
    Rejected,
    Newer,
    // There, but it cannot be opened or read: it is never replaced.
    Unreadable,
};

// The file's path as the player finds it on the disk.
std::string ShownPath(const String& path)
{
    return TranslatePath(path.GetCString());
}

// Why a call on the path failed with the error: a folder in the file's place is named as such.
std::string FailureReason(const String& path, std::uint32_t error)
{
    return DescribeSaveFileFailure(error, IsFolderInPlaceOf(path));
}

// What a failed save leaves in the file's place: the old file, a folder, or nothing yet (a first save).
const char* WhatStays(const String& path)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return "there is no old file yet";
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? "the folder stays" : "the old file stays";
}

void ReportNotSaved(const String& path, const char* what, const std::string& reason)
{
    LogDataProblem("Save game '%s' was not saved: %s (%s); %s\n", ShownPath(path).c_str(), what, reason.c_str(),
                   WhatStays(path));
}

// What the file now in place holds, checked without logging; error receives why an unreadable one is.
CurrentFile InspectCurrentFile(const String& path, std::uint32_t& error)
{
    // One buffer for the run: a save never allocates a file buffer. Only the file worker writes saves,
    // one at a time, so the thread's own buffer is never used twice at once.
    thread_local std::vector<std::uint8_t> image(SaveFile::FILE_SIZE);
    std::uint32_t read = 0;
    if (!ReadSaveFile(path, image.data(), SaveFile::FILE_SIZE, read, error))
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? CurrentFile::Missing
                                                                                : CurrentFile::Unreadable;
    if (error != ERROR_SUCCESS)
        return CurrentFile::Unreadable;
    // A short file, an empty one included, is damaged.
    if (read != SaveFile::FILE_SIZE)
        return CurrentFile::Rejected;
    switch (ClassifySaveHeader(image.data(), image.data() + SaveFile::HEADER_SIZE, SaveFile::BODY_SIZE))
    {
    case SaveResult::Success:
        return CurrentFile::Valid;
    case SaveResult::EmptySave:
        return CurrentFile::Empty;
    case SaveResult::VersionMismatch:
        return ReadSaveVersion(image.data()) > SaveFile::VERSION ? CurrentFile::Newer : CurrentFile::Rejected;
    default:
        return CurrentFile::Rejected;
    }
}

// Writes the image whole into a new temporary file, flushed to the disk; reports what failed.
SaveFileWriteResult WriteTemporaryFile(const String& path, const String& temporary, const void* image,
                                       std::uint32_t size, std::uint32_t& written)
{
    HANDLE file = CreateFileA(temporary.GetCString(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
    if (file == nullptr)
    {
        const std::uint32_t error = GetLastError();
        ReportNotSaved(path, ("its temporary file '" + ShownPath(temporary) + "' cannot be created").c_str(),
                       FailureReason(temporary, error));
        return SaveFileWriteResult::OpenFailed;
    }
    OVERLAPPED at{0, 0};
    const char* failed = nullptr;
    std::string reason;
    if (!WriteFile(file, image, size, &written, &at))
        failed = "its temporary file cannot be written";
    else if (written != size)
    {
        failed = "its temporary file cannot be written";
        reason = "only " + std::to_string(written) + " of " + std::to_string(size) + " bytes";
    }
    else if (!FlushFileBuffers(file))
        failed = "its temporary file cannot be flushed to the disk";
    if (failed != nullptr && reason.empty())
        reason = DescribeFileError(GetLastError());
    if (!CloseHandle(file) && failed == nullptr)
    {
        failed = "its temporary file cannot be closed";
        reason = DescribeFileError(GetLastError());
    }
    if (failed == nullptr)
        return SaveFileWriteResult::Written;
    ReportNotSaved(path, failed, reason);
    return SaveFileWriteResult::Failed;
}

// Makes the file at path also known as target: a hard link renamed into place, or a copy. False with
// the error when neither worked.
bool KeepAs(const String& path, const String& target, std::uint32_t& error)
{
    const String link = target + kLinkSuffix;
    DeleteFileA(link.GetCString());
    if (CreateHardLinkA(link.GetCString(), path.GetCString(), nullptr))
    {
        if (MoveFileExA(link.GetCString(), target.GetCString(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        error = GetLastError();
        DeleteFileA(link.GetCString());
        return false;
    }
    if (CopyFileA(path.GetCString(), target.GetCString(), false))
        return true;
    error = GetLastError();
    return false;
}

// Keeps the file at path under the first free corrupt name; never replaces one.
void KeepAside(const String& folder, const String& name, bool newer)
{
    const String path = folder + name;
    for (std::int32_t number = 1; number <= kMaximumCorruptCopies; ++number)
    {
        const String kept = GetSaveCorruptName(name, number);
        if (CreateHardLinkA((folder + kept).GetCString(), path.GetCString(), nullptr))
        {
            if (newer)
                LogDataProblem("Save game '%s' is of a newer version of the game; it is kept as '%s' and not "
                                  "overwritten\n",
                                  name.GetCString(), kept.GetCString());
            else
                LogDataProblem("Save game '%s' failed its check; it is kept as '%s'\n", name.GetCString(),
                                  kept.GetCString());
            return;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    LogDataProblem("Save game '%s' could not be kept aside before it is replaced\n", name.GetCString());
}

// A backup that fails its check is kept aside, as the file in place is, before the valid file in place
// becomes the backup: it may still hold what the player would miss.
void KeepDamagedBackupAside(const String& folder, const String& name)
{
    std::uint32_t error = ERROR_SUCCESS;
    const String backup = GetSaveBackupName(name);
    const CurrentFile found = InspectCurrentFile(folder + backup, error);
    if (found == CurrentFile::Rejected || found == CurrentFile::Newer)
        KeepAside(folder, backup, found == CurrentFile::Newer);
}

// Keeps the file in place as it should be before the new one replaces it; false (reported) when it
// must not be replaced.
bool PrepareReplacement(const String& folder, const String& name)
{
    const String path = folder + name;
    std::uint32_t error = ERROR_SUCCESS;
    switch (InspectCurrentFile(path, error))
    {
    case CurrentFile::Valid:
    {
        // The file that passed its check becomes the backup that a later load falls back to, so that
        // damage to the new file does not cost the player all their progress.
        const String backup = folder + GetSaveBackupName(name);
        KeepDamagedBackupAside(folder, name);
        if (!KeepAs(path, backup, error))
            LogDataProblem("Save game '%s': no backup could be kept as '%s' (%s)\n", ShownPath(path).c_str(),
                           ShownPath(backup).c_str(), FailureReason(backup, error).c_str());
        return true;
    }
    case CurrentFile::Rejected:
        KeepAside(folder, name, false);
        return true;
    case CurrentFile::Newer:
        KeepAside(folder, name, true);
        return true;
    case CurrentFile::Unreadable:
        ReportNotSaved(path, "the file in its place cannot be read, so it is not replaced",
                       FailureReason(path, error));
        return false;
    case CurrentFile::Missing:
    case CurrentFile::Empty:
        return true;
    }
    return true;
}
} // namespace

void RemoveInterruptedSave(const String& folder, const String& name)
{
    const String backup = GetSaveBackupName(name);
    std::vector<String> leftovers = {GetSaveTemporaryName(name), backup + kLinkSuffix};
    WIN32_FIND_DATAA found{};
    if (HANDLE find = FindFirstFileA((folder + backup + kCopyTemporaryPattern).GetCString(), &found))
    {
        do
        {
            if (IsCopyFileTemporaryName(found.fileName, backup.GetCString()))
                leftovers.emplace_back(found.fileName);
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    for (const String& leftover : leftovers)
    {
        const String path = folder + leftover;
        if (GetFileAttributesA(path.GetCString()) == INVALID_FILE_ATTRIBUTES || IsFolderInPlaceOf(path))
            continue;
        if (DeleteFileA(path.GetCString()))
            Log("SaveGame: '%s' was left by a save that did not end; it is removed\n", ShownPath(path).c_str());
        else
            LogDataProblem("Save game '%s' was left by a save that did not end and cannot be removed (%s)\n",
                           ShownPath(path).c_str(), DescribeFileError(GetLastError()));
    }
}

String GetSaveBackupName(const String& name)
{
    return name + ".bak";
}

String GetSaveTemporaryName(const String& name)
{
    return name + ".tmp";
}

String GetSaveCorruptName(const String& name, std::int32_t number)
{
    return number <= 1 ? name + ".corrupt" : String::Format("%s.corrupt%d", name.GetCString(), number);
}

SaveFileWriteResult WriteSaveFileSafely(const String& folder, const String& name, const void* image,
                                        std::uint32_t size, std::uint32_t& written)
{
    written = 0;
    const String path = folder + name;
    const String temporary = folder + GetSaveTemporaryName(name);
    const SaveFileWriteResult temporaryResult = WriteTemporaryFile(path, temporary, image, size, written);
    if (temporaryResult != SaveFileWriteResult::Written || !PrepareReplacement(folder, name))
    {
        DeleteFileA(temporary.GetCString());
        return temporaryResult != SaveFileWriteResult::Written ? temporaryResult : SaveFileWriteResult::Failed;
    }
    if (!MoveFileExA(temporary.GetCString(), path.GetCString(), MOVEFILE_REPLACE_EXISTING))
    {
        const std::uint32_t error = GetLastError();
        ReportNotSaved(path, "the new file cannot be put in its place", FailureReason(path, error));
        DeleteFileA(temporary.GetCString());
        return SaveFileWriteResult::Failed;
    }
    if (!FlushFolderOf(path.GetCString()))
    {
        LogDataProblem("Save game '%s' was saved, but its folder cannot be synced to the disk (%s); a crash now "
                       "could lose it\n",
                       ShownPath(path).c_str(), DescribeFileError(GetLastError()));
        return SaveFileWriteResult::Failed;
    }
    return SaveFileWriteResult::Written;
}
