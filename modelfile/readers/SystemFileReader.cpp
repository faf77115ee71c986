#include "modelfile/readers/SystemFileReader.h"

#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "platform/windows/FileApi.h"

namespace modelfile
{
namespace
{
// The head and the file handle: 32 bytes in this 64-bit program (both hold pointer-sized words), not 16.
struct SystemFileReader
{
    ByteReader head;
    HANDLE file;
};

void SystemFileReaderLogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, ReaderSourceFile, line);
}

void LogFailedCall(std::int32_t line, const char* call)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, ReaderSourceFile, line, "Win32 call %s failed (error %u)",
        call, GetLastError());
}

std::int32_t ReadFileBytes(ByteReader* reader, std::int32_t position, std::int32_t count, void* destination)
{
    // Refused like a missing reader, as the memory reader refuses them: a negative position or count would
    // seek before the file or read with a wild length, and a missing destination would be written through.
    if (reader == nullptr || position < 0 || count < 0 || (destination == nullptr && count > 0))
    {
        SystemFileReaderLogParameterCheck(__LINE__);
        return 0;
    }
    auto* self = reinterpret_cast<SystemFileReader*>(reader);
    OVERLAPPED at{static_cast<std::uint32_t>(position), 0};
    std::uint32_t transferred = 0;
    if (!ReadFile(self->file, destination, static_cast<std::uint32_t>(count), &transferred, &at))
    {
        // A read at or behind the end delivers nothing; that is an answer, not a failure.
        if (GetLastError() != ERROR_HANDLE_EOF)
            LogFailedCall(__LINE__, "ReadFile");
    }
    return static_cast<std::int32_t>(transferred);
}

bool QueryFileSize(ByteReader* reader, std::int32_t* size)
{
    if (reader == nullptr || size == nullptr)
    {
        SystemFileReaderLogParameterCheck(__LINE__);
        return false;
    }
    auto* self = reinterpret_cast<SystemFileReader*>(reader);
    std::uint32_t high = 0;
    SetLastError(ERROR_SUCCESS);
    const std::uint32_t low = GetFileSize(self->file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return false;
    const std::int64_t bytes = (static_cast<std::int64_t>(high) << 32) | low;
    if (bytes > MaximumReaderFileSize)
    {
        SystemFileReaderLogParameterCheck(__LINE__);
        return false;
    }
    *size = static_cast<std::int32_t>(bytes);
    return true;
}

void CloseFileReader(ByteReader* reader)
{
    if (reader == nullptr)
        return;
    auto* self = reinterpret_cast<SystemFileReader*>(reader);
    if (!CloseHandle(self->file))
        LogFailedCall(__LINE__, "CloseHandle");
    RuntimeFree(ReaderSourceFile, __LINE__, self);
}
} // namespace

ByteReader* OpenSystemFileReader(const char* fileName)
{
    // A null name would reach the file system's open as a string read through null.
    if (fileName == nullptr)
    {
        SystemFileReaderLogParameterCheck(__LINE__);
        return nullptr;
    }
    const HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    if (file == nullptr)
        return nullptr;
    auto* reader = static_cast<SystemFileReader*>(RuntimeAllocate(
        ReaderSourceFile, __LINE__, alignof(SystemFileReader), sizeof(SystemFileReader), Gr2AllocationUnknown));
    if (reader == nullptr)
    {
        CloseHandle(file);
        return nullptr;
    }
    SetupReader(&CloseFileReader, &ReadFileBytes, &QueryFileSize, &reader->head);
    reader->file = file;
    return &reader->head;
}
} // namespace modelfile
