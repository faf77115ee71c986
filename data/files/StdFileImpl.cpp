#include "data/files/StdFileImpl.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>

namespace
{
bool IsPendingError(std::uint32_t error)
{
    return error == ERROR_IO_PENDING || error == ERROR_IO_INCOMPLETE || error == ERROR_ALREADY_EXISTS;
}
} // namespace

StdFileImpl::~StdFileImpl()
{
    if (m_handle != nullptr)
        Close();
}

bool StdFileImpl::Open(const char* path, int mode)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    const bool read = (mode & FileMode::Read) != 0;
    const bool write = (mode & FileMode::Write) != 0;
    if (!read && !write)
        return false;
    std::uint32_t access = GENERIC_READ;
    std::uint32_t creation = OPEN_EXISTING;
    if (write)
    {
        access = read ? (GENERIC_READ | GENERIC_WRITE) : GENERIC_WRITE;
        creation = (mode & FileMode::Create) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
    }
    m_handle = CreateFileA(path, access, FILE_SHARE_READ, creation, FILE_FLAG_OVERLAPPED);
    // Another handle writes the file: share the writing too.
    if (m_handle == nullptr && GetLastError() == ERROR_SHARING_VIOLATION)
        m_handle = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE, creation, FILE_FLAG_OVERLAPPED);
    if (m_handle == nullptr)
    {
        Log("Could not open file: %s (error 0x%08X)\n", path, GetLastError());
        return false;
    }
    m_pending = false;
    m_position = 0;
    return true;
}

bool StdFileImpl::Close()
{
    if (m_handle != nullptr)
        CloseHandle(m_handle);
    m_handle = nullptr;
    m_pending = false;
    m_position = 0;
    return true;
}

bool StdFileImpl::IsOpen() const
{
    return m_handle != nullptr;
}

int StdFileImpl::FinishStart(bool succeeded, std::uint32_t reported, std::uint32_t length)
{
    m_position += reported;
    m_transferred = reported;
    if (succeeded)
        return TransferResult::Completed;
    const std::uint32_t error = GetLastError();
    if (error == ERROR_HANDLE_EOF)
        return TransferResult::Completed;
    if (IsPendingError(error))
    {
        if (m_transferred == length)
            return TransferResult::Completed;
        m_pending = true;
        return TransferResult::Pending;
    }
    Log("Internal error 0x%08X", error);
    return TransferResult::Failed;
}

int StdFileImpl::BeginRead(void* buffer, std::uint32_t length)
{
    m_overlapped = OVERLAPPED{};
    m_overlapped.offset = m_position;
    std::uint32_t reported = 0;
    const bool succeeded = ReadFile(m_handle, buffer, length, &reported, &m_overlapped);
    return FinishStart(succeeded, reported, length);
}

int StdFileImpl::BeginWrite(const void* data, std::uint32_t length)
{
    const std::uint64_t end = static_cast<std::uint64_t>(m_position) + length;
    // A write that would end past 4 GB is refused: the 32-bit position would wrap, and the next
    // transfer would land on the file's start. It is reported with the operating system's code for a
    // file that cannot grow, the nearest of its codes.
    if (end > UINT32_MAX)
    {
        m_transferred = 0;
        Log("Internal error 0x%08X", ERROR_DISK_FULL);
        return TransferResult::Failed;
    }
    if (GetSize() < end)
    {
        // With its high word given the end is an unsigned offset: alone, past 2 GB it would be a move
        // before the start, which fails, and the file would be cut where its pointer last stood.
        std::int32_t endHigh = 0;
        SetFilePointer(m_handle, static_cast<std::int32_t>(end), &endHigh, FILE_BEGIN);
        SetEndOfFile(m_handle);
    }
    m_overlapped = OVERLAPPED{};
    m_overlapped.offset = m_position;
    std::uint32_t reported = 0;
    const bool succeeded = WriteFile(m_handle, data, length, &reported, &m_overlapped);
    return FinishStart(succeeded, reported, length);
}

int StdFileImpl::Poll()
{
    if (!m_pending)
        return TransferResult::Completed;
    std::uint32_t reported = 0;
    const bool succeeded = GetOverlappedResult(m_handle, &m_overlapped, &reported, false);
    m_transferred += reported;
    m_position += reported;
    const std::uint32_t error = succeeded ? ERROR_SUCCESS : GetLastError();
    if (!succeeded && IsPendingError(error))
        return TransferResult::Pending;
    m_pending = false;
    if (succeeded || error == ERROR_HANDLE_EOF)
        return TransferResult::Completed;
    Log("Internal error 0x%08X", error);
    return TransferResult::Failed;
}

std::uint32_t StdFileImpl::GetTransferred() const
{
    return m_transferred;
}

bool StdFileImpl::IsEOF() const
{
    return m_position >= GetSize();
}

std::uint32_t StdFileImpl::Tell() const
{
    return m_position;
}

void StdFileImpl::Seek(std::int32_t offset, int origin)
{
    std::int64_t target = offset;
    if (origin == SeekOrigin::Current)
        target = static_cast<std::int64_t>(m_position) + offset;
    else if (origin == SeekOrigin::End)
        target = static_cast<std::int64_t>(GetSize()) + offset;
    // Positions are 32-bit: a target before the start would wrap to near 4 GB, where a write would first
    // grow the file to that size, and one past 4 GB would wrap back onto the file's start; each stops at
    // the nearer end instead.
    m_position = static_cast<std::uint32_t>(std::clamp<std::int64_t>(target, 0, UINT32_MAX));
}

// A closed handle, or a size the system cannot give, reads as an empty file: taken as it comes
// (INVALID_FILE_SIZE), it would be a file of 4 GB for every reader that sizes a buffer or a loop by it.
std::uint32_t StdFileImpl::GetSize() const
{
    if (m_handle == nullptr)
        return 0;
    const std::uint32_t size = GetFileSize(m_handle, nullptr);
    return size == INVALID_FILE_SIZE ? 0 : size;
}
