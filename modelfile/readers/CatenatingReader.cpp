#include "modelfile/readers/CatenatingReader.h"

#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace modelfile
{
namespace
{
// One allocation: this record, then the sub-readers, their sizes, their offsets and the pad bytes. The
// head's operations and the four array addresses are pointers, 8 bytes each on this 64-bit host, so the
// record and each sub-reader's pointer are sized from the host types (CatenatingReaderBlockSize) where
// 32-bit pointers made the record 44 bytes.
struct CatenatingReader
{
    ByteReader head;
    std::uint32_t tag;
    std::int32_t concatenatedSize;
    std::int32_t readerCount;
    ByteReader** subReaders;
    std::int32_t* subReaderSizes;
    std::int32_t* subReaderOffsets;
    // Zeros, as many as the alignment: every gap is shorter than that.
    std::int32_t padSize;
    unsigned char* padBytes;
};

void CatenatingReaderLogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, ReaderSourceFile, line);
}

CatenatingReader* Tagged(ByteReader* reader)
{
    auto* self = reinterpret_cast<CatenatingReader*>(reader);
    return self != nullptr && self->tag == CatenatingReaderTag ? self : nullptr;
}

void FillGap(const CatenatingReader& self, unsigned char* destination, std::int64_t count)
{
    std::memcpy(destination, self.padBytes, static_cast<std::size_t>(count));
}

// Reads [begin, end) of the whole into destination; false when a sub-reader delivers too little.
bool ReadRange(const CatenatingReader& self, std::int64_t begin, std::int64_t end, unsigned char* destination)
{
    std::int32_t index = 0;
    while (index < self.readerCount &&
           std::int64_t{self.subReaderOffsets[index]} + self.subReaderSizes[index] <= begin)
        ++index;
    for (; index < self.readerCount && begin < end; ++index)
    {
        const std::int64_t offset = self.subReaderOffsets[index];
        const std::int64_t gapEnd = std::min(offset, end);
        if (begin < gapEnd)
        {
            FillGap(self, destination, gapEnd - begin);
            destination += gapEnd - begin;
            begin = gapEnd;
        }
        const std::int64_t pieceEnd = std::min(offset + self.subReaderSizes[index], end);
        if (begin >= pieceEnd)
            continue;
        const auto count = static_cast<std::int32_t>(pieceEnd - begin);
        ByteReader* sub = self.subReaders[index];
        if (sub->ReadBytes(sub, static_cast<std::int32_t>(begin - offset), count, destination) != count)
        {
            Log(RuntimeLogType::Error, LogOrigin::FileReading, ReaderSourceFile, __LINE__,
                "Unable to read expected number of bytes from a sub-Reader");
            return false;
        }
        destination += count;
        begin = pieceEnd;
    }
    if (begin < end)
        FillGap(self, destination, end - begin);
    return true;
}

std::int32_t ReadCatenatedBytes(ByteReader* reader, std::int32_t position, std::int32_t count, void* destination)
{
    if (position < 0 || count < 0 || destination == nullptr)
    {
        CatenatingReaderLogParameterCheck(__LINE__);
        return -1;
    }
    const CatenatingReader* self = Tagged(reader);
    if (self == nullptr)
    {
        CatenatingReaderLogParameterCheck(__LINE__);
        return 0;
    }
    if (position >= self->concatenatedSize)
        return 0;
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{position} + count, self->concatenatedSize);
    if (!ReadRange(*self, position, end, static_cast<unsigned char*>(destination)))
        return 0;
    return static_cast<std::int32_t>(end - position);
}

bool QueryCatenatedSize(ByteReader* reader, std::int32_t* size)
{
    const CatenatingReader* self = Tagged(reader);
    if (self == nullptr || size == nullptr)
    {
        CatenatingReaderLogParameterCheck(__LINE__);
        return false;
    }
    *size = self->concatenatedSize;
    return true;
}

void CloseCatenatingReader(ByteReader* reader)
{
    CatenatingReader* self = Tagged(reader);
    if (self == nullptr)
    {
        CatenatingReaderLogParameterCheck(__LINE__);
        return;
    }
    self->tag = 0;
    RuntimeFree(ReaderSourceFile, __LINE__, self);
}

std::size_t CatenatingReaderBlockSize(std::int32_t readerCount, std::int32_t padSize)
{
    return sizeof(CatenatingReader) + static_cast<std::size_t>(readerCount) * (sizeof(ByteReader*) + 2 * sizeof(std::int32_t)) +
           static_cast<std::size_t>(padSize);
}

// Asks every sub-reader its size and places it; false (logged) when a size cannot be had or the whole
// does not fit in a reader's 32-bit positions.
bool PlaceSubReaders(CatenatingReader& self)
{
    const std::int32_t alignment = self.padSize;
    std::int64_t running = 0;
    for (std::int32_t index = 0; index < self.readerCount; ++index)
    {
        ByteReader* sub = self.subReaders[index];
        std::int32_t size = 0;
        // A negative size counts as no size: added up, it would place the later readers' bytes before the
        // earlier ones' and let a read run outside them.
        if (!sub->QuerySize(sub, &size) || size < 0)
        {
            Log(RuntimeLogType::Error, LogOrigin::FileReading, ReaderSourceFile, __LINE__,
                "Unable to obtain reader size in CatenatingReader");
            return false;
        }
        self.subReaderSizes[index] = size;
        self.subReaderOffsets[index] = static_cast<std::int32_t>(running);
        running = (running + size + alignment - 1) / alignment * alignment;
        if (running > std::numeric_limits<std::int32_t>::max())
        {
            CatenatingReaderLogParameterCheck(__LINE__);
            return false;
        }
    }
    self.concatenatedSize = static_cast<std::int32_t>(running);
    return true;
}
} // namespace

ByteReader* OpenCatenatingReader(std::int32_t readerCount, ByteReader* const* readers, std::int32_t alignment)
{
    if (readerCount < 1 || readers == nullptr || alignment < 0 ||
        std::any_of(readers, readers + readerCount, [](const ByteReader* reader) { return reader == nullptr; }))
    {
        CatenatingReaderLogParameterCheck(__LINE__);
        return nullptr;
    }
    const std::int32_t padSize = std::max(alignment, 1);
    auto* self = static_cast<CatenatingReader*>(RuntimeAllocate(ReaderSourceFile, __LINE__, alignof(CatenatingReader),
                                                                CatenatingReaderBlockSize(readerCount, padSize),
                                                                Gr2AllocationUnknown));
    if (self == nullptr)
        return nullptr;
    self->tag = 0;
    self->readerCount = readerCount;
    self->subReaders = reinterpret_cast<ByteReader**>(self + 1);
    self->subReaderSizes = reinterpret_cast<std::int32_t*>(self->subReaders + readerCount);
    self->subReaderOffsets = self->subReaderSizes + readerCount;
    self->padSize = padSize;
    self->padBytes = reinterpret_cast<unsigned char*>(self->subReaderOffsets + readerCount);
    std::copy(readers, readers + readerCount, self->subReaders);
    if (!PlaceSubReaders(*self))
    {
        RuntimeFree(ReaderSourceFile, __LINE__, self);
        return nullptr;
    }
    std::memset(self->padBytes, 0, static_cast<std::size_t>(padSize));
    SetupReader(&CloseCatenatingReader, &ReadCatenatedBytes, &QueryCatenatedSize, &self->head);
    self->tag = CatenatingReaderTag;
    return &self->head;
}
} // namespace modelfile
