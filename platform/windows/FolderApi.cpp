/*
 * Carries out Windows-style file and folder calls through POSIX ones: a path is translated, the
 * system call runs, and most failures pass errno through Fail into the thread's last error.
 * Attribute queries and enumeration share AttributesOf, so both report the same flags for an
 * entry. An enumeration lives in a heap-allocated FindObject, which FindFirstFileA creates and
 * gives to the caller, FindNextFileA advances and FindClose deletes.
 */
#include "platform/windows/FolderApi.h"

#include "platform/windows/PathTranslation.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

namespace
{
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
// The random letters and digits mkostemp puts at the end of a copy's temporary name.
constexpr std::size_t kCopyRandomLength = 6;

// Returns false so that callers can end with "|| Fail()". It reads errno, so it has to run before
// another call can change it.
bool Fail()
{
    SetLastErrorFromErrno(errno);
    return false;
}

// Read-only needs all three write bits clear: a file of mode 0444 gives 0x21, one of mode 0644
// gives 0x20.
std::uint32_t AttributesOf(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY | ((status.st_mode & kAnyWrite) == 0 ? FILE_ATTRIBUTE_READONLY : 0);
    return FILE_ATTRIBUTE_ARCHIVE | ((status.st_mode & kAnyWrite) == 0 ? FILE_ATTRIBUTE_READONLY : 0);
}

// Copies every byte of one descriptor to the other.
bool CopyContents(int source, int target)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = read(source, buffer, sizeof(buffer));
        // A signal that arrives before any data was read is no error; the read is simply repeated.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        // One write may take fewer bytes than asked. If 4096 of 65536 bytes go out, the next step
        // starts at buffer + 4096 with 61440 left.
        ssize_t written = 0;
        while (written < count)
        {
            const ssize_t step = write(target, buffer + written, static_cast<std::size_t>(count - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step < 0)
                return false;
            written += step;
        }
    }
}

// Owns the open directory stream and closes it on destruction. Deriving from KernelObject lets an
// enumeration travel as an ordinary HANDLE.
class FindObject final : public KernelObject
{
public:
    FindObject(DIR* directory, std::string folder, std::string pattern)
        : m_directory(directory), m_folder(std::move(folder)), m_pattern(std::move(pattern))
    {
    }
    ~FindObject() override { closedir(m_directory); }

    // An enumeration has nothing to wait for, so it counts as signalled at once.
    std::uint32_t Wait(std::uint32_t) override { return WAIT_OBJECT_0; }

    // The next matching entry; false at the end.
    bool Next(WIN32_FIND_DATAA* data)
    {
        while (const dirent* entry = readdir(m_directory))
        {
            if (fnmatch(m_pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0)
                continue;
            struct stat status;
            const std::string path = m_folder + "/" + entry->d_name;
            // An entry that cannot be examined, such as a link to a missing file, is skipped
            // instead of ending the enumeration. stat follows links, so a link to a folder reports
            // the folder flag.
            if (stat(path.c_str(), &status) != 0)
                continue;
            data->attributes = AttributesOf(status);
            std::snprintf(data->fileName, sizeof(data->fileName), "%s", entry->d_name);
            return true;
        }
        return false;
    }

private:
    DIR* m_directory;
    std::string m_folder;
    std::string m_pattern;
};
} // namespace

std::uint32_t GetFileAttributesA(const char* path)
{
    struct stat status;
    if (stat(TranslatePath(path).c_str(), &status) != 0)
    {
        Fail();
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesOf(status);
}

// Only the read-only flag has an effect. Setting it turns mode 0664 into 0444; clearing it turns
// 0444 into 0644.
bool SetFileAttributesA(const char* path, std::uint32_t attributes)
{
    const std::string translated = TranslatePath(path);
    struct stat status;
    if (stat(translated.c_str(), &status) != 0)
        return Fail();
    // Drops the file type bits, which are not part of a mode for chmod.
    mode_t mode = status.st_mode & 07777;
    mode = (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? (mode & ~kAnyWrite) : (mode | S_IWUSR);
    return chmod(translated.c_str(), mode) == 0 || Fail();
}

bool GetFileAttributesExA(const char* path, std::uint32_t level, WIN32_FILE_ATTRIBUTE_DATA* data)
{
    if (level != GetFileExInfoStandard)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    struct stat status;
    if (stat(TranslatePath(path).c_str(), &status) != 0)
        return Fail();
    // A folder reports size 0 rather than the file system's own figure for it.
    const std::uint64_t size = S_ISDIR(status.st_mode) ? 0 : static_cast<std::uint64_t>(status.st_size);
    data->attributes = AttributesOf(status);
    // The size is split into two 32-bit halves: 5 GiB (0x140000000) gives high 1 and low
    // 0x40000000.
    data->fileSizeHigh = static_cast<std::uint32_t>(size >> 32);
    data->fileSizeLow = static_cast<std::uint32_t>(size);
    return true;
}

std::uint32_t GetCurrentDirectoryA(std::uint32_t bufferSize, char* buffer)
{
    char folder[4096];
    if (getcwd(folder, sizeof(folder)) == nullptr)
    {
        Fail();
        return 0;
    }
    const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(folder));
    // "/home" has length 5 and needs 6 bytes: a buffer of 5 stays untouched and the result is 6, a
    // buffer of 6 is filled and the result is 5. A non-zero result below bufferSize therefore
    // means success.
    if (length + 1 > bufferSize)
        return length + 1;
    std::memcpy(buffer, folder, length + 1);
    return length;
}

bool SetCurrentDirectoryA(const char* path)
{
    return chdir(TranslatePath(path).c_str()) == 0 || Fail();
}

bool CreateDirectoryA(const char* path, const void*)
{
    // The process's umask takes its bits away from 0777.
    return mkdir(TranslatePath(path).c_str(), 0777) == 0 || Fail();
}

bool RemoveDirectoryA(const char* path)
{
    return rmdir(TranslatePath(path).c_str()) == 0 || Fail();
}

bool DeleteFileA(const char* path)
{
    return unlink(TranslatePath(path).c_str()) == 0 || Fail();
}

bool MoveFileA(const char* from, const char* to)
{
    const std::string target = TranslatePath(to);
    // Moving never replaces an existing file.
    return renameat2(AT_FDCWD, TranslatePath(from).c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0 ||
           Fail();
}

bool CopyFileA(const char* from, const char* to, bool failIfExists)
{
    const int source = open(TranslatePath(from).c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return Fail();
    struct stat status;
    // Opening a folder for reading succeeds on Linux, so folders have to be turned away here.
    if (fstat(source, &status) != 0 || S_ISDIR(status.st_mode))
    {
        SetLastError(ERROR_ACCESS_DENIED);
        close(source);
        return false;
    }
    const std::string target = TranslatePath(to);
    // mkostemp replaces the six X in place, so this string holds the real name afterwards. Keeping
    // it beside the target allows the rename below, which cannot cross file systems.
    std::string temporary = target + "." + std::string(kCopyRandomLength, 'X');
    const int copy = mkostemp(temporary.data(), O_CLOEXEC);
    if (copy < 0)
    {
        Fail();
        close(source);
        return false;
    }
    // mkostemp creates the file for its owner alone, so the source's permissions are applied
    // before the file gets its final name.
    bool copied = CopyContents(source, copy) && fchmod(copy, status.st_mode & 07777) == 0;
    // Saved now because the close calls may change errno.
    int error = errno;
    close(source);
    // Closing can report a write error that was delayed until then. It counts only if nothing
    // failed earlier, so the first error is the one reported.
    if (close(copy) != 0 && copied)
    {
        copied = false;
        error = errno;
    }
    if (copied)
    {
        // The rename itself checks for an existing target, so one that appears during the copying
        // is also kept when failIfExists is set.
        const unsigned int renameFlags = failIfExists ? RENAME_NOREPLACE : 0;
        copied = renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), renameFlags) == 0;
        error = errno;
    }
    if (!copied)
    {
        unlink(temporary.c_str());
        if (error == EEXIST)
            SetLastError(ERROR_FILE_EXISTS);
        else
            SetLastErrorFromErrno(error);
    }
    return copied;
}

bool IsCopyFileTemporaryName(const char* fileName, const char* targetName)
{
    const std::size_t targetLength = std::strlen(targetName);
    // "ZMK3.ini" has 8 characters, so a match has 8 + 1 + 6 = 15. Testing the length first keeps
    // the later index within the name. The comparison respects letter case.
    if (std::strlen(fileName) != targetLength + 1 + kCopyRandomLength ||
        std::strncmp(fileName, targetName, targetLength) != 0 || fileName[targetLength] != '.')
        return false;
    for (const char* random = fileName + targetLength + 1; *random != '\0'; ++random)
    {
        if (std::isalnum(static_cast<unsigned char>(*random)) == 0)
            return false;
    }
    return true;
}

HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data)
{
    const std::string translated = TranslatePath(pattern);
    const std::size_t slash = translated.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : translated.substr(0, slash));
    const std::string namePattern = slash == std::string::npos ? translated : translated.substr(slash + 1);
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
    {
        Fail();
        return nullptr;
    }
    FindObject* find = new FindObject(directory, folder, namePattern);
    // The first match is fetched here, so a caller handles this entry before asking FindNextFileA
    // for more.
    if (!find->Next(data))
    {
        delete find;
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return find;
}

bool FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data)
{
    // The cast gives null both for a null handle and for another kind of object, so one test
    // covers both.
    FindObject* object = dynamic_cast<FindObject*>(find);
    if (object == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    if (!object->Next(data))
    {
        SetLastError(ERROR_NO_MORE_FILES);
        return false;
    }
    return true;
}

bool FindClose(HANDLE find)
{
    if (dynamic_cast<FindObject*>(find) == nullptr)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    delete find;
    return true;
}
