#include "modelfile/container/FileHeaderReading.h"

#include "modelfile/container/FileMagic.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <utility>

namespace modelfile
{
namespace
{
// The header words up to and including SectionCount.
constexpr std::uint32_t MinimumHeaderBytes = offsetof(FileHeader, SectionCount) + 4;
// Larger headers are not files of this format (a section array of more than 20,000 sections): a damaged
// size would otherwise have the reader allocate up to 4 GB before it finds out. A header shorter than
// MinimumHeaderBytes has no section count to read.
constexpr std::uint32_t MaximumStoredHeaderBytes = 1u << 20;
constexpr std::uint32_t MinimumAlignment = 4;
constexpr std::uint32_t MaximumAlignment = 4096;
constexpr std::size_t HeaderAlignment = 4;

bool ValidSectionAlignment(std::uint32_t alignment)
{
    return alignment <= MaximumAlignment && (alignment & (alignment - 1)) == 0;
}

void LogHeaderError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, line, "%s", message);
}
} // namespace

void ReverseWords(void* bytes, std::size_t size)
{
    auto* at = static_cast<unsigned char*>(bytes);
    for (std::size_t offset = 0; offset + 4 <= size; offset += 4)
    {
        std::swap(at[offset], at[offset + 3]);
        std::swap(at[offset + 1], at[offset + 2]);
    }
}

bool ReadExactly(ByteReader* reader, std::uint32_t position, std::size_t count, void* destination)
{
    constexpr auto Largest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (position > Largest || count > Largest)
        return false;
    return reader->ReadBytes(reader, static_cast<std::int32_t>(position), static_cast<std::int32_t>(count),
                             destination) == static_cast<std::int32_t>(count);
}

std::int64_t ReaderByteCount(ByteReader* reader)
{
    std::int32_t size = 0;
    if (reader->QuerySize(reader, &size) && size >= 0)
        return size;
    return std::numeric_limits<std::int32_t>::max();
}

HeaderReadStatus ReadMagicFacts(ByteReader* reader, MagicFacts* facts)
{
    if (!ReadExactly(reader, 0, MagicBlockSize, &facts->block))
        return HeaderReadStatus::MagicUnreadable;
    if (!GetMagicBlockInfo(&facts->block, &facts->headerSize, &facts->isByteReversed, &facts->pointerWidthDiffers))
        return HeaderReadStatus::MagicUnknown;
    CanonicalizeMagic(&facts->block);
    facts->storedHeaderFormat = facts->block.HeaderFormat;
    return facts->storedHeaderFormat == 0 ? HeaderReadStatus::Read : HeaderReadStatus::UnknownHeaderFormat;
}

// HeaderSize counts from the start of the file: the header and the section array behind the 32-byte
// magic block are HeaderSize - 32 bytes, and no more is read (a file may end right after them).
std::size_t StoredHeaderBytes(const MagicFacts& facts)
{
    return facts.headerSize > MagicBlockSize ? facts.headerSize - MagicBlockSize : 0;
}

bool StoredHeaderSizeValid(const MagicFacts& facts)
{
    const std::size_t stored = StoredHeaderBytes(facts);
    return stored >= MinimumHeaderBytes && stored <= MaximumStoredHeaderBytes;
}

std::size_t HeaderBufferCapacity(const MagicFacts& facts)
{
    // Widening moves the section array by at most CurrentHeaderSize - MinimumHeaderBytes bytes.
    return StoredHeaderBytes(facts) + CurrentHeaderSize;
}

HeaderReadStatus ReadHeaderInto(ByteReader* reader, const MagicFacts& facts, void* buffer)
{
    if (!StoredHeaderSizeValid(facts))
        return HeaderReadStatus::HeaderUnreadable;
    const std::size_t stored = StoredHeaderBytes(facts);
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::memset(bytes, 0, CurrentHeaderSize);
    if (!ReadExactly(reader, MagicBlockSize, stored, bytes))
        return HeaderReadStatus::HeaderUnreadable;
    if (facts.isByteReversed)
        ReverseWords(bytes, stored);
    auto* header = static_cast<FileHeader*>(buffer);
    const std::uint32_t arrayOffset = header->SectionArrayOffset;
    // The section entries are read in place, as words.
    if (arrayOffset < MinimumHeaderBytes || arrayOffset > stored || arrayOffset % alignof(SectionEntry) != 0)
        return HeaderReadStatus::HeaderUnreadable;
    const std::size_t arrayBytes = stored - arrayOffset;
    if (std::uint64_t{header->SectionCount} * SectionEntrySize > arrayBytes)
        return HeaderReadStatus::SectionArrayOutside;
    if (arrayOffset < CurrentHeaderSize)
    {
        if (arrayBytes % SectionEntrySize != 0)
            return HeaderReadStatus::HeaderUnreadable;
        std::memmove(bytes + CurrentHeaderSize, bytes + arrayOffset, arrayBytes);
        std::memset(bytes + arrayOffset, 0, CurrentHeaderSize - arrayOffset);
        header->SectionArrayOffset = CurrentHeaderSize;
    }
    return HeaderReadStatus::Read;
}

FileHeader* ReadFileHeader(ByteReader* reader, MagicFacts* facts)
{
    switch (ReadMagicFacts(reader, facts))
    {
    case HeaderReadStatus::Read:
        break;
    case HeaderReadStatus::MagicUnreadable:
        LogHeaderError(__LINE__, "Unable to read magic value");
        return nullptr;
    case HeaderReadStatus::UnknownHeaderFormat:
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "File has an unrecognized header format (%d)", static_cast<std::int32_t>(facts->storedHeaderFormat));
        return nullptr;
    default:
        LogHeaderError(__LINE__, "File is not a Gr2 file");
        return nullptr;
    }
    // A header size no file has is refused before the buffer for it is asked for.
    if (!StoredHeaderSizeValid(*facts))
    {
        LogHeaderError(__LINE__, "Unable to read file header");
        return nullptr;
    }
    void* buffer = RuntimeAllocate(FileReadingSourceFile, __LINE__, HeaderAlignment, HeaderBufferCapacity(*facts),
                                   Gr2AllocationFileData);
    if (buffer == nullptr)
        return nullptr;
    if (ReadHeaderInto(reader, *facts, buffer) != HeaderReadStatus::Read)
    {
        LogHeaderError(__LINE__, "Unable to read file header");
        RuntimeFree(FileReadingSourceFile, __LINE__, buffer);
        return nullptr;
    }
    return static_cast<FileHeader*>(buffer);
}

void FreeFileHeader(FileHeader* header)
{
    RuntimeFree(FileReadingSourceFile, __LINE__, header);
}

bool StoredRangeInFile(std::uint32_t offset, std::uint64_t size, std::int64_t fileSize)
{
    return static_cast<std::uint64_t>(offset) + size <= static_cast<std::uint64_t>(fileSize);
}

// Readers of outside bytes never read or write out of bounds: these values size the section's memory
// and its reads, so they are checked before anything is allocated or read by them. A plain section
// storing more than its expanded bytes would be read past its memory, and one storing fewer would leave
// the rest of it as whatever that memory held; an expanded size near 2 GiB does not fit the codecs'
// 32-bit sizes; the allocation pair takes powers of two, and no file needs more than a page (so a damaged
// entry cannot ask for a vast block); the region pass reverses values in place, which must lie within the
// section. An empty section has no memory and nothing is read for it, so its stored range is never looked
// at.
const char* SectionDataFault(const SectionEntry& entry, std::int64_t fileSize)
{
    if (entry.ExpandedSize == 0)
        return nullptr;
    if (!StoredRangeInFile(entry.DataOffset, entry.DataSize, fileSize))
        return "its stored bytes lie outside the file";
    if (entry.ExpandedSize > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) - MaximumAlignment)
        return "its expanded size is too large";
    if (entry.Compression == 0 && entry.DataSize != entry.ExpandedSize)
        return "a plain section must store exactly its expanded bytes";
    if (!ValidSectionAlignment(SectionAlignment(entry)))
        return "its alignment is not a power of two up to 4096";
    if (entry.Region16Start > entry.Region8Start || entry.Region8Start > entry.ExpandedSize)
        return "its value regions lie outside it";
    return nullptr;
}

std::uint32_t SectionAlignment(const SectionEntry& entry)
{
    return std::max(entry.Alignment, MinimumAlignment);
}

bool ValidateSectionArray(const FileHeader* header, std::int64_t fileSize)
{
    const SectionEntry* entries = GetSectionArray(header);
    for (std::uint32_t index = 0; index < header->SectionCount; ++index)
    {
        const SectionEntry& entry = entries[index];
        const char* fault = SectionDataFault(entry, fileSize);
        if (fault == nullptr &&
            !StoredRangeInFile(entry.FixupOffset, std::uint64_t{entry.FixupCount} * PointerFixupSize, fileSize))
            fault = "its fixup array lies outside the file";
        if (fault == nullptr && !StoredRangeInFile(entry.MarshallingOffset,
                                                   std::uint64_t{entry.MarshallingCount} * MarshallingEntrySize, fileSize))
            fault = "its marshalling array lies outside the file";
        if (fault == nullptr)
            continue;
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Section %u of the file is damaged: %s", index, fault);
        return false;
    }
    return true;
}
} // namespace modelfile
