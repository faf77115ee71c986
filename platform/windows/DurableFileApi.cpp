/*
 * Carries out the flush, link, rename and folder sync of a file replacement with POSIX calls. Each
 * step first asks ReportFileWriteStep, which consults a single process-wide hook; an error from
 * the hook becomes the last error and the system call is skipped. Otherwise the call runs, and a
 * failure's errno is translated into the last error. A write-through rename ends in the same
 * folder sync that FlushFolderOf offers alone.
 */
#include "platform/windows/DurableFileApi.h"

#include "platform/windows/FileObject.h"
#include "platform/windows/PathTranslation.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace
{
std::atomic<FileWriteStepHook> g_stepHook{nullptr};

bool FailWithErrno()
{
    SetLastErrorFromErrno(errno);
    return false;
}

bool SyncFolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    // The folder of "a/b" is "a", that of "/b" is "/", and a bare "b" lies in the current folder
    // ".".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (!ReportFileWriteStep(FileWriteStep::FolderSync))
        return false;
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return FailWithErrno();
    const bool synced = fsync(descriptor) == 0;
    // Saved before close, which may overwrite the errno left by fsync.
    const int error = errno;
    close(descriptor);
    if (!synced)
        SetLastErrorFromErrno(error);
    return synced;
}
} // namespace

bool FlushFileBuffers(HANDLE file)
{
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return false;
    if (!ReportFileWriteStep(FileWriteStep::Flush))
        return false;
    return fsync(object->GetDescriptor()) == 0 || FailWithErrno();
}

bool CreateHardLinkA(const char* newPath, const char* existingPath, const void*)
{
    if (!ReportFileWriteStep(FileWriteStep::Link))
        return false;
    if (link(TranslatePath(existingPath).c_str(), TranslatePath(newPath).c_str()) == 0)
        return true;
    // Handled here because SetLastErrorFromErrno would report ERROR_ALREADY_EXISTS instead.
    if (errno == EEXIST)
    {
        SetLastError(ERROR_FILE_EXISTS);
        return false;
    }
    return FailWithErrno();
}

bool MoveFileExA(const char* from, const char* to, std::uint32_t flags)
{
    const std::string source = TranslatePath(from);
    const std::string target = TranslatePath(to);
    if (!ReportFileWriteStep(FileWriteStep::Rename))
        return false;
    // RENAME_NOREPLACE lets the kernel refuse an existing target within the rename itself, so no
    // other process can slip a file in between a check and the rename.
    const unsigned int renameFlags = (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), renameFlags) != 0)
    {
        if (errno == EEXIST)
        {
            SetLastError(ERROR_FILE_EXISTS);
            return false;
        }
        return FailWithErrno();
    }
    // When this sync fails the result is false, although the file already bears its new name.
    return (flags & MOVEFILE_WRITE_THROUGH) == 0 || SyncFolderOf(target);
}

bool FlushFolderOf(const char* path)
{
    return SyncFolderOf(TranslatePath(path));
}

FileWriteStepHook SetFileWriteStepHook(FileWriteStepHook hook)
{
    return g_stepHook.exchange(hook);
}

bool ReportFileWriteStep(FileWriteStep step)
{
    const FileWriteStepHook hook = g_stepHook.load();
    const std::uint32_t error = hook != nullptr ? hook(step) : ERROR_SUCCESS;
    if (error == ERROR_SUCCESS)
        return true;
    SetLastError(error);
    return false;
}
