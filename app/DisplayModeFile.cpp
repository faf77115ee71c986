#include "app/DisplayModeFile.h"

#include "data/files/File.h"
#include "data/files/FileUtil.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/FormatString.h"
#include "foundation/text/StringConversions.h"
#include "platform/windows/DurableFileApi.h"
#include "platform/windows/FileApi.h"
#include "platform/windows/FolderApi.h"
#include "platform/windows/PathTranslation.h"

#include <cstdint>

namespace
{
constexpr const char* kFileName = "ZMK3.ini";
constexpr const char* kFormat = "%dx%dx%d";
constexpr char kSeparator = 'x';
// The launcher's line is at most 35 characters (three 11-character numbers and two separators). The
// file lies in the player's folder where anything may replace it, and read whole a file of gigabytes
// would take that much memory before the scan gives up on it; 4,096 bytes hold any line the launcher
// wrote with room for stray white space.
constexpr std::uint32_t kMaximumReadSize = 4096;
constexpr const char* kTemporarySuffix = ".tmp";

// Names a failed write of the file on standard error with what stays in its place (a folder there is
// named as such), by the program's rule that a problem with a file reaches standard error as one line
// naming it (README, the logging paragraph): skipped without a word, the player's chosen mode would be
// forgotten at the next start (a full disk, a read-only user folder) with nothing to say why. Reading
// stays silent where there is simply no file yet.
void ReportNotStored(const String& path, const char* what, std::uint32_t error)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    const bool missing = attributes == INVALID_FILE_ATTRIBUTES;
    const bool folder = !missing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    LogDataProblem("The display mode was not stored in '%s': %s (%s); %s\n", TranslatePath(path.GetCString()).c_str(),
                   what, folder ? "a folder is in its place" : DescribeFileError(error),
                   missing  ? "there is no old file yet"
                   : folder ? "the folder stays"
                            : "the old file stays");
}
} // namespace

bool ParseDisplayModeText(const char* text, StoredDisplayMode& mode)
{
    StoredDisplayMode read;
    const char* end = text;
    if (!ReadInt(end, read.width, end) || *end != kSeparator || !ReadInt(end + 1, read.height, end) ||
        *end != kSeparator || !ReadInt(end + 1, read.refreshRate, end))
        return false;
    mode = read;
    return true;
}

bool IsDisplayMode(const StoredDisplayMode& mode)
{
    return mode.width > 0 && mode.height > 0 && mode.refreshRate >= 0;
}

String GetDisplayModeFilePath(const String& userFolder)
{
    if (userFolder.IsEmpty())
        return String(kFileName);
    return userFolder + "\\" + kFileName;
}

StoredDisplayMode ReadDisplayModeFile(const String& userFolder)
{
    StoredDisplayMode mode;
    File file;
    // Without a user folder there is no file. On this platform the working directory is wherever the
    // shell that started the game stands (not the game's own folder, as a Windows shortcut makes it), so
    // the name alone would read and write a ZMK3.ini in any folder the player happens to be in; the
    // mode is then not remembered, as the save file is not, and the launcher's fallbacks apply.
    if (userFolder.IsEmpty() || !file.Open(GetDisplayModeFilePath(userFolder), FileMode::Read))
        return mode;
    char text[kMaximumReadSize + 1] = {};
    const std::uint32_t size = file.GetSize() < kMaximumReadSize ? file.GetSize() : kMaximumReadSize;
    file.Read(text, size);
    file.Close();
    if (!ParseDisplayModeText(text, mode))
    {
        // Problems with the data reach standard error: a hand-edited file that lost a number would
        // otherwise be replaced by the launcher's default without the player learning why.
        LogDataProblem("The display-mode file '%s' holds no display mode WIDTHxHEIGHTxRATE; the launcher's default "
                       "applies and replaces it\n",
                       TranslatePath(GetDisplayModeFilePath(userFolder).GetCString()).c_str());
        mode = StoredDisplayMode();
    }
    return mode;
}

void WriteDisplayModeFile(const String& userFolder, const StoredDisplayMode& mode)
{
    char text[64];
    const int length = FormatString(text, sizeof(text), kFormat, mode.width, mode.height, mode.refreshRate);
    if (length <= 0)
        return;
    // Not into the working directory either: it is any folder the player's shell stands in (see the
    // reading above).
    if (userFolder.IsEmpty())
    {
        Log("The display mode is not stored: there is no user folder\n");
        return;
    }
    FileUtil::EnsurePathExists(userFolder + "\\");

    // Written whole beside the file, flushed, then renamed over it in one step: a crash at any instant
    // leaves the old or the new file.
    const String path = GetDisplayModeFilePath(userFolder);
    const String temporaryPath = path + kTemporarySuffix;
    HANDLE file = CreateFileA(temporaryPath.GetCString(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
    if (file == nullptr)
    {
        ReportNotStored(path, "its temporary file cannot be created", GetLastError());
        return;
    }
    OVERLAPPED at{0, 0};
    std::uint32_t written = 0;
    const char* failed = nullptr;
    std::uint32_t error = ERROR_SUCCESS;
    if (!WriteFile(file, text, static_cast<std::uint32_t>(length), &written, &at) ||
        written != static_cast<std::uint32_t>(length))
        failed = "its temporary file cannot be written";
    else if (!FlushFileBuffers(file))
        failed = "its temporary file cannot be flushed to the disk";
    if (failed != nullptr)
        error = GetLastError();
    if (!CloseHandle(file) && failed == nullptr)
    {
        failed = "its temporary file cannot be closed";
        error = GetLastError();
    }
    if (failed == nullptr && !MoveFileExA(temporaryPath.GetCString(), path.GetCString(), MOVEFILE_REPLACE_EXISTING))
    {
        failed = "the new file cannot be put in its place";
        error = GetLastError();
    }
    if (failed == nullptr)
        return;
    ReportNotStored(path, failed, error);
    DeleteFileA(temporaryPath.GetCString());
}

void RemoveInterruptedDisplayModeWrite(const String& userFolder)
{
    if (userFolder.IsEmpty())
        return;
    // Only the temporary file our own write makes: any other file beside it ("ZMK3.ini.old") is the
    // player's.
    const String leftover = GetDisplayModeFilePath(userFolder) + kTemporarySuffix;
    const std::uint32_t attributes = GetFileAttributesA(leftover.GetCString());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    if (DeleteFileA(leftover.GetCString()))
        Log("'%s' was left by a write of the display mode that did not end; it is removed\n",
            TranslatePath(leftover.GetCString()).c_str());
    else
        LogDataProblem("'%s' was left by a write of the display mode that did not end and cannot be removed (%s)\n",
                       TranslatePath(leftover.GetCString()).c_str(), DescribeFileError(GetLastError()));
}
