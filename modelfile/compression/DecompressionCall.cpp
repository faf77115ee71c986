#include "modelfile/compression/DecompressionCall.h"

#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace modelfile
{
namespace
{
constexpr std::size_t WorkingBlockAlignment = 16;
} // namespace

bool DecompressionArgumentsValid(const char* sourceFile, std::int32_t line, std::int32_t storedSize,
                                 const void* stored, std::int32_t expandedSize, const void* expanded)
{
    // Sizes come from a section entry of the file: a negative one would be decoded with a wild length, and
    // a missing buffer read or written through null.
    if (stored != nullptr && storedSize >= 0 && expandedSize >= 0 && (expanded != nullptr || expandedSize == 0))
        return true;
    LogParameterCheckFailed(LogOrigin::Compression, sourceFile, line);
    return false;
}

bool StoredBytesHoldHeader(const char* sourceFile, std::int32_t line, const char* name, std::int32_t storedSize,
                           std::int32_t headerSize)
{
    // A damaged section too short for its stream header would have the header read past its end.
    if (storedSize >= headerSize)
        return true;
    Log(RuntimeLogType::Error, LogOrigin::Compression, sourceFile, line,
        "%s: %d stored bytes cannot hold the %d-byte header", name, storedSize, headerSize);
    return false;
}

void* AllocateWorkingBlock(const char* sourceFile, std::int32_t line, const char* codec, std::size_t size)
{
    void* block = RuntimeAllocate(sourceFile, line, WorkingBlockAlignment, size, Gr2AllocationTemporary);
    if (block == nullptr)
        Log(RuntimeLogType::Error, LogOrigin::Compression, sourceFile, line, "%s unable to alloc %d bytes",
            codec, static_cast<std::int32_t>(size));
    return block;
}
} // namespace modelfile
