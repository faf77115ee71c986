/*
 * Turns file, folder and search requests into calls on the Windows file API, keeping no state
 * between calls. Queries about something that cannot be read answer with a neutral value (false,
 * 0, an empty string or a default DateTime), so size alone does not tell a missing file from an
 * empty one. Creating, deleting, moving and copying log a failure before returning false;
 * SetAttributes and SetCurrentDirectory just return false. Paths go to the system as given, except
 * in FindFiles, which resolves its folder through the FileSystem before FindIn walks the tree.
 */
#include "data/files/StdFileDevice.h"

#include "data/files/FileSystem.h"
#include "data/files/StdFileImpl.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/Wildcard.h"
#include "platform/windows/FileApi.h"
#include "platform/windows/FileTimeApi.h"
#include "platform/windows/FolderApi.h"

#include <cstring>
#include <vector>

namespace
{
// The values index the array ReadFileTime fills, so their order must stay that of GetFileTime's
// outputs: creation, last access, last write.
enum class FileTimeKind
{
    Creation,
    LastAccess,
    LastWrite
};

// Gives the time in the local time zone, or a default DateTime when the file cannot be opened or a
// conversion fails.
DateTime ReadFileTime(const String& path, FileTimeKind kind)
{
    HANDLE file = CreateFileA(path.GetCString(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    if (file == nullptr)
        return DateTime();
    FILETIME times[3] = {};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    DateTime time;
    // Each step needs the one before it. If one fails, time keeps its default and the handle is
    // still closed below.
    if (::GetFileTime(file, &times[0], &times[1], &times[2]) &&
        FileTimeToSystemTime(&times[static_cast<int>(kind)], &universal) &&
        SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        time = DateTime(local.year, local.month, local.day, local.hour, local.minute, local.second, local.milliseconds);
    CloseHandle(file);
    return time;
}

// Appends matches to paths and calls itself for subfolders. Without keepCase the filter must
// already be in lower case, since only the entry names are lowered here.
void FindIn(std::vector<String>& paths, const String& folder, const String& filter, bool recursive, int kinds,
            bool keepCase)
{
    WIN32_FIND_DATAA entry{};
    // An empty folder is the current directory, whose entries are named alone ("/*" would list the
    // root instead, under names that do not lead to the entries).
    const String searchPattern = folder.IsEmpty() ? String("*") : folder + "/*";
    HANDLE find = FindFirstFileA(searchPattern.GetCString(), &entry);
    if (find == nullptr)
        return;
    do
    {
        // Following these two would search the same folder, or its parent, again without end.
        if (std::strcmp(entry.fileName, ".") == 0 || std::strcmp(entry.fileName, "..") == 0)
            continue;
        const String entryPath = folder.IsEmpty() ? String(entry.fileName) : folder + "\\" + entry.fileName;
        String name(entry.fileName);
        // Only the copy used for matching is lowered; entryPath keeps the folder's own spelling.
        if (!keepCase)
            name.ToLower();
        const bool matches = MatchWildcard(name.GetCString(), filter.GetCString());
        if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        {
            if ((kinds & FindKind::Directories) != 0 && matches)
                paths.push_back(entryPath);
            // Descends whether or not the folder's own name matched: with "*.txt", a folder "a" is
            // not listed but "a\b.txt" is. This search's handle stays open meanwhile, one for each
            // level.
            if (recursive)
                FindIn(paths, entryPath, filter, recursive, kinds, keepCase);
        }
        else if ((kinds & FindKind::Files) != 0 && matches)
        {
            paths.push_back(entryPath);
        }
    } while (FindNextFileA(find, &entry));
    FindClose(find);
}
} // namespace

FileImpl* StdFileDevice::Open(const String& path, int mode)
{
    StdFileImpl* file = new StdFileImpl();
    if (file == nullptr)
        return nullptr;
    if (!file->Open(path.GetCString(), mode))
    {
        // A failed open still leaves an object to give up; on success it passes to the caller
        // instead.
        file->Release();
        return nullptr;
    }
    return file;
}

bool StdFileDevice::FileExists(const String& path)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::uint32_t StdFileDevice::GetFileSize(const String& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.GetCString(), GetFileExInfoStandard, &data))
        return 0;
    // Only the low half of the size is returned: a 5 GB file reads as 1 GB.
    return data.fileSizeLow;
}

bool StdFileDevice::DirectoryExists(const String& path)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

String StdFileDevice::GetCurrentDirectory()
{
    // Folders on Linux run far deeper than 260 characters: a folder that does not fit answers with the
    // room it needs, and is asked for again with that room rather than given up.
    std::vector<char> folder(MAX_PATH);
    // On success the length leaves out the terminating zero; when the buffer is too small it
    // includes it. A folder of 300 characters first answers 301, the buffer grows to 301, and the
    // second call answers 300, which is below the buffer's size.
    std::uint32_t length = GetCurrentDirectoryA(MAX_PATH, folder.data());
    if (length >= folder.size())
    {
        folder.resize(length);
        length = GetCurrentDirectoryA(length, folder.data());
    }
    // 0 is a failed call; a folder that still does not fit (changed between the two calls) was never
    // written into the buffer, and reading it would read past what the buffer holds.
    if (length == 0 || length >= folder.size())
        return String();
    return String(std::string(folder.data(), length));
}

bool StdFileDevice::SetCurrentDirectory(const String& path)
{
    return SetCurrentDirectoryA(path.GetCString());
}

bool StdFileDevice::CreateDirectory(const String& path)
{
    if (CreateDirectoryA(path.GetCString(), nullptr))
        return true;
    Log("StdFileDevice::CreateDirectory failed (%s)\n", path.GetCString());
    return false;
}

bool StdFileDevice::DeleteDirectory(const String& path)
{
    if (RemoveDirectoryA(path.GetCString()))
        return true;
    Log("StdFileDevice::DeleteDirectory failed (%s)\n", path.GetCString());
    return false;
}

bool StdFileDevice::DeleteFile(const String& path)
{
    if (DeleteFileA(path.GetCString()))
        return true;
    Log("StdFileDevice::DeleteFile failed (%s)\n", path.GetCString());
    return false;
}

std::uint32_t StdFileDevice::GetAttributes(const String& path)
{
    const std::uint32_t attributes = GetFileAttributesA(path.GetCString());
    // A missing file has no attributes: the invalid value's bits would read as read-only and archive.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    return ((attributes & FILE_ATTRIBUTE_READONLY) != 0 ? FileAttribute::ReadOnly : 0) |
           ((attributes & FILE_ATTRIBUTE_ARCHIVE) != 0 ? FileAttribute::Archive : 0);
}

bool StdFileDevice::SetAttributes(const String& path, std::uint32_t attributes)
{
    // Both flags are set from the argument at once, so passing ReadOnly alone drops Archive. To
    // change one, start from GetAttributes.
    const std::uint32_t system = ((attributes & FileAttribute::ReadOnly) != 0 ? FILE_ATTRIBUTE_READONLY : 0) |
                                 ((attributes & FileAttribute::Archive) != 0 ? FILE_ATTRIBUTE_ARCHIVE : 0);
    return SetFileAttributesA(path.GetCString(), system);
}

DateTime StdFileDevice::GetLastAccessTime(const String& path)
{
    return ReadFileTime(path, FileTimeKind::LastAccess);
}

DateTime StdFileDevice::GetLastWriteTime(const String& path)
{
    return ReadFileTime(path, FileTimeKind::LastWrite);
}

DateTime StdFileDevice::GetCreationTime(const String& path)
{
    return ReadFileTime(path, FileTimeKind::Creation);
}

DateTime StdFileDevice::GetFileTime(const String& path)
{
    return GetLastWriteTime(path);
}

void StdFileDevice::FindFiles(std::vector<String>& paths, const String& path, const String& pattern, bool recursive,
                              int kinds, bool keepCase)
{
    // Resolved before the results are cleared, so path may be an element of the list being filled.
    const String folder = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    paths.clear();
    String filter(pattern);
    // Lowered once here to agree with the names FindIn lowers: "*.BML" then finds "Hero.bml".
    if (!keepCase)
        filter.ToLower();
    FindIn(paths, folder, filter, recursive, kinds, keepCase);
}

std::int32_t StdFileDevice::GetMinimumAlignment(const String&)
{
    return DEFAULT_MINIMUM_ALIGNMENT;
}

bool StdFileDevice::MoveFile(const String& from, const String& to)
{
    if (MoveFileA(from.GetCString(), to.GetCString()))
        return true;
    Log("StdFileDevice::MoveFile failed (%s -> %s)\n", from.GetCString(), to.GetCString());
    return false;
}

bool StdFileDevice::CopyFile(const String& from, const String& to, bool overwrite)
{
    // The system's flag means "fail if the target exists", the opposite of overwrite.
    if (CopyFileA(from.GetCString(), to.GetCString(), !overwrite))
        return true;
    Log("StdFileDevice::CopyFile failed (%s -> %s)\n", from.GetCString(), to.GetCString());
    return false;
}
