#include "modelfile/readers/MemoryReader.h"

#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstring>

namespace modelfile
{
namespace
{
struct MemoryReader
{
    ByteReader head;
    std::int32_t byteCount;
    const unsigned char* bytes;
};

void MemoryReaderLogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, ReaderSourceFile, line);
}

std::int32_t ReadMemoryBytes(ByteReader* reader, std::int32_t position, std::int32_t count, void* destination)
{
    const auto* self = reinterpret_cast<const MemoryReader*>(reader);
    // A negative count or a missing destination with bytes asked for are refused like the other bad
    // arguments (as the catenating reader refuses them): the copy would otherwise run with a wild length
    // or write through a null pointer.
    if (self == nullptr || position < 0 || position > self->byteCount || count < 0 ||
        (destination == nullptr && count > 0))
    {
        MemoryReaderLogParameterCheck(__LINE__);
        return 0;
    }
    const std::int32_t delivered = std::min(count, self->byteCount - position);
    if (delivered > 0)
        std::memcpy(destination, self->bytes + position, static_cast<std::size_t>(delivered));
    return delivered;
}

bool QueryMemorySize(ByteReader* reader, std::int32_t* size)
{
    if (reader == nullptr || size == nullptr)
    {
        MemoryReaderLogParameterCheck(__LINE__);
        return false;
    }
    *size = reinterpret_cast<const MemoryReader*>(reader)->byteCount;
    return true;
}

void CloseMemoryReader(ByteReader* reader)
{
    RuntimeFree(ReaderSourceFile, __LINE__, reader);
}
} // namespace

ByteReader* OpenMemoryReader(std::int32_t byteCount, const void* bytes)
{
    if (byteCount < 0 || (bytes == nullptr && byteCount != 0))
    {
        MemoryReaderLogParameterCheck(__LINE__);
        return nullptr;
    }
    // The head's three operations and the address of the bytes are pointers, 8 bytes each on this 64-bit
    // host: the record takes 40 bytes, 8-byte aligned, where 32-bit pointers made it 20, 4-byte aligned.
    auto* reader = static_cast<MemoryReader*>(
        RuntimeAllocate(ReaderSourceFile, __LINE__, alignof(MemoryReader), sizeof(MemoryReader), Gr2AllocationUnknown));
    if (reader == nullptr)
        return nullptr;
    SetupReader(&CloseMemoryReader, &ReadMemoryBytes, &QueryMemorySize, &reader->head);
    reader->byteCount = byteCount;
    reader->bytes = static_cast<const unsigned char*>(bytes);
    return &reader->head;
}
} // namespace modelfile
