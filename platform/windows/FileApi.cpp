/*
 * Implements file handles over POSIX descriptors. CreateFileA opens the descriptor, wraps it in a
 * FileObject and claims its share mode; the object's destructor gives both back. ReadFile and
 * WriteFile build a Transfer, which StartTransfer either runs at once or parks in the object until
 * GetOverlappedResult runs it. Transfers carry their own offset, while SetFilePointer and
 * SetEndOfFile work on the descriptor's file pointer, so the two do not disturb each other.
 */
#include "platform/windows/FileApi.h"

#include "platform/windows/DurableFileApi.h"
#include "platform/windows/FileObject.h"
#include "platform/windows/FileSharing.h"
#include "platform/windows/PathTranslation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace
{
// Copied into each transfer as it starts, so a later change does not affect one already pending.
std::atomic<std::uint32_t> g_completionPolls{0};

int OpenFlags(std::uint32_t access, std::uint32_t creation)
{
    int flags = O_CLOEXEC;
    const bool read = (access & GENERIC_READ) != 0;
    const bool write = (access & GENERIC_WRITE) != 0;
    flags |= read && write ? O_RDWR : (write ? O_WRONLY : O_RDONLY);
    switch (creation)
    {
    // O_EXCL makes open itself fail when the file exists, so creation and check are one step.
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        // Cut only once the share modes allow the open (see CreateFileA).
        flags |= O_CREAT;
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    // OPEN_EXISTING ends here: without O_CREAT, opening a missing file fails.
    default:
        break;
    }
    return flags;
}

// Joins the two halves of the offset: offsetHigh 1 and offset 16 give 4294967312. The high half is
// widened before the shift, which would otherwise push its bits out of 32.
std::uint64_t OffsetOf(const OVERLAPPED* overlapped)
{
    return (static_cast<std::uint64_t>(overlapped->offsetHigh) << 32) | overlapped->offset;
}

bool StartTransfer(HANDLE file, FileObject::Transfer transfer, std::uint32_t* transferred, const OVERLAPPED* overlapped)
{
    *transferred = 0;
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return false;
    if (overlapped == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    transfer.offset = OffsetOf(overlapped);
    transfer.pollsLeft = g_completionPolls.load(std::memory_order_relaxed);
    // Both conditions are needed to defer: a handle opened without FILE_FLAG_OVERLAPPED completes
    // at once whatever the poll count. The parked transfer holds the caller's buffer pointer, not
    // a copy of the bytes.
    if (object->IsOverlapped() && transfer.pollsLeft > 0)
    {
        object->SetPending(transfer);
        SetLastError(ERROR_IO_PENDING);
        return false;
    }
    return FileObject::Run(object->GetDescriptor(), transfer, transferred);
}
} // namespace

FileObject::FileObject(int descriptor, bool overlapped) : m_descriptor(descriptor), m_overlapped(overlapped)
{
}

FileObject::~FileObject()
{
    // Without this the record would outlive the handle and keep refusing later opens of the file.
    // It also runs for an object whose claim was refused, which has no record to remove.
    ReleaseFileSharing(this);
    close(m_descriptor);
}

std::uint32_t FileObject::Wait(std::uint32_t)
{
    return WAIT_OBJECT_0;
}

FileObject* FileObject::FromHandle(HANDLE handle)
{
    // The cast yields null both for a null handle and for a kernel object of another type, so both
    // end as ERROR_INVALID_HANDLE.
    FileObject* object = dynamic_cast<FileObject*>(handle);
    if (object == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}

bool FileObject::Run(int descriptor, const Transfer& transfer, std::uint32_t* transferred)
{
    *transferred = 0;
    std::uint32_t done = 0;
    // pread and pwrite may move fewer bytes than asked, so the loop goes on from where the last
    // call stopped. Being positional, they leave the file pointer alone.
    while (done < transfer.length)
    {
        const off_t offset = static_cast<off_t>(transfer.offset + done);
        const ssize_t count =
            transfer.readBuffer != nullptr
                ? pread(descriptor, static_cast<char*>(transfer.readBuffer) + done, transfer.length - done, offset)
                : pwrite(descriptor, static_cast<const char*>(transfer.writeData) + done, transfer.length - done,
                         offset);
        if (count < 0)
        {
            // A signal interrupted the call before it moved anything; the same piece is tried
            // again.
            if (errno == EINTR)
                continue;
            SetLastErrorFromErrno(errno);
            *transferred = done;
            return false;
        }
        // A read has reached the end of the file. Asking for 100 bytes at offset 50 of an 80-byte
        // file moves 30 and still succeeds.
        if (count == 0)
            break;
        done += static_cast<std::uint32_t>(count);
    }
    *transferred = done;
    // Only a read that wanted bytes and got none counts as end of file; a read of length 0
    // succeeds anywhere.
    if (transfer.readBuffer != nullptr && done == 0 && transfer.length > 0)
    {
        SetLastError(ERROR_HANDLE_EOF);
        return false;
    }
    return true;
}

HANDLE CreateFileA(const char* path, std::uint32_t access, std::uint32_t shareMode, std::uint32_t creation,
                   std::uint32_t flags)
{
    if (path == nullptr || path[0] == '\0' || (access & (GENERIC_READ | GENERIC_WRITE)) == 0)
    {
        SetLastError(path == nullptr || path[0] == '\0' ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string translated = TranslatePath(path);
    const int descriptor = open(translated.c_str(), OpenFlags(access, creation), 0666);
    if (descriptor < 0)
    {
        SetLastErrorFromErrno(errno);
        return nullptr;
    }
    struct stat status;
    // POSIX lets a folder be opened for reading, so it has to be turned away here. The same status
    // supplies the device and inode that identify the file for sharing.
    if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode))
    {
        close(descriptor);
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // From here the object owns the descriptor: the failure paths below delete the object and must
    // not close the descriptor as well.
    auto* file = new FileObject(descriptor, (flags & FILE_FLAG_OVERLAPPED) != 0);
    if (!ClaimFileSharing(file, status.st_dev, status.st_ino, access, shareMode))
    {
        delete file;
        SetLastError(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    if (creation == CREATE_ALWAYS && ftruncate(descriptor, 0) != 0)
    {
        // Taken before the delete, whose close may change errno.
        SetLastErrorFromErrno(errno);
        delete file;
        return nullptr;
    }
    return file;
}

bool ReadFile(HANDLE file, void* buffer, std::uint32_t length, std::uint32_t* transferred, OVERLAPPED* overlapped)
{
    return StartTransfer(file, {buffer, nullptr, length, 0, 0}, transferred, overlapped);
}

bool WriteFile(HANDLE file, const void* data, std::uint32_t length, std::uint32_t* transferred,
               OVERLAPPED* overlapped)
{
    // The hook sees one Write step per call, however many pwrite calls Run needs.
    if (!ReportFileWriteStep(FileWriteStep::Write))
    {
        *transferred = 0;
        return false;
    }
    return StartTransfer(file, {nullptr, data, length, 0, 0}, transferred, overlapped);
}

bool GetOverlappedResult(HANDLE file, OVERLAPPED*, std::uint32_t* transferred, bool wait)
{
    *transferred = 0;
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return false;
    // With nothing pending the count stays 0; a transfer that ran at once has already given its
    // count to the ReadFile or WriteFile caller.
    if (!object->HasPending())
        return true;
    FileObject::Transfer& pending = object->Pending();
    // With 2 polls left, two calls without waiting answer ERROR_IO_INCOMPLETE and the third moves
    // the bytes. A waiting call skips the remaining polls.
    if (!wait && pending.pollsLeft > 0)
    {
        --pending.pollsLeft;
        SetLastError(ERROR_IO_INCOMPLETE);
        return false;
    }
    // Only the flag is reset, so the transfer behind the reference is still readable for Run.
    // Clearing it first means a transfer that fails is not run again.
    object->ClearPending();
    return FileObject::Run(object->GetDescriptor(), pending, transferred);
}

std::uint32_t SetFilePointer(HANDLE file, std::int32_t distance, std::int32_t* distanceHigh, std::uint32_t origin)
{
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return INVALID_SET_FILE_POINTER;
    std::int64_t offset = distance;
    // The low half goes through unsigned so that its sign does not overwrite the high half: high
    // -1 with distance -16 gives -16. Without a high half, the distance is a signed 32-bit value.
    if (distanceHigh != nullptr)
        offset = (static_cast<std::int64_t>(*distanceHigh) << 32) | static_cast<std::uint32_t>(distance);
    const int whence = origin == FILE_CURRENT ? SEEK_CUR : (origin == FILE_END ? SEEK_END : SEEK_SET);
    const off_t position = lseek(object->GetDescriptor(), static_cast<off_t>(offset), whence);
    if (position < 0)
    {
        SetLastErrorFromErrno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr)
        *distanceHigh = static_cast<std::int32_t>(static_cast<std::uint64_t>(position) >> 32);
    return static_cast<std::uint32_t>(position);
}

bool SetEndOfFile(HANDLE file)
{
    FileObject* object = FileObject::FromHandle(file);
    if (object == nullptr)
        return false;
    // Seeking by 0 just reads the file pointer. Transfers do not move it, so a caller sets the
    // length with SetFilePointer first.
    const off_t position = lseek(object->GetDescriptor(), 0, SEEK_CUR);
    if (position < 0 || ftruncate(object->GetDescriptor(), position) != 0)
    {
        SetLastErrorFromErrno(errno);
        return false;
    }
    return true;
}

std::uint32_t GetFileSize(HANDLE file, std::uint32_t* sizeHigh)
{
    FileObject* object = FileObject::FromHandle(file);
    struct stat status;
    if (object == nullptr || fstat(object->GetDescriptor(), &status) != 0)
    {
        // For a bad handle FromHandle has already set the error, and errno would say nothing about
        // it.
        if (object != nullptr)
            SetLastErrorFromErrno(errno);
        return INVALID_FILE_SIZE;
    }
    const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    // A file of 5 GiB gives a high word of 1 and a low word of 1073741824.
    if (sizeHigh != nullptr)
        *sizeHigh = static_cast<std::uint32_t>(size >> 32);
    return static_cast<std::uint32_t>(size);
}

std::uint32_t SetOverlappedCompletionPolls(std::uint32_t polls)
{
    return g_completionPolls.exchange(polls, std::memory_order_relaxed);
}
