/*
 * Recomputes a container's CRC and compares it with the one stored in its header. The entry points
 * taking a name or memory open a reader, pass it to CheckFileCrc and close it again; a reader
 * given directly to CheckFileCrc stays open. The header is read first because it supplies the
 * section count, the byte order, the body's start and the expected CRC.
 */
#include "modelfile/container/FileChecksum.h"

#include "modelfile/checksum/Crc32.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileHeaderReading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace modelfile
{
namespace
{
constexpr std::int32_t BlockSize = 65536;
constexpr std::size_t BlockAlignment = 16;

void LogError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, line, "%s", message);
}
} // namespace

namespace
{
// Feeds the body (from HeaderSize until a read delivers nothing) to the running CRC through a 64 KB block
// read from the reader.
bool FeedBody(ByteReader* reader, std::uint32_t headerSize, std::uint32_t& crc)
{
    void* block = RuntimeAllocate(FileReadingSourceFile, __LINE__, BlockAlignment, BlockSize, Gr2AllocationTemporary);
    if (block == nullptr)
        return false;
    auto position = static_cast<std::int32_t>(headerSize);
    // The position advances by the bytes actually delivered, so short reads skip nothing. A body
    // of 200,000 bytes takes three full blocks, one of 3,392 bytes and a last read that delivers
    // nothing.
    for (std::int32_t read = 0; (read = reader->ReadBytes(reader, position, BlockSize, block)) > 0; position += read)
        UpdateCRC32(crc, read, block);
    RuntimeFree(FileReadingSourceFile, __LINE__, block);
    return true;
}

// Section array and body feed one running CRC, so their order matters. A failed header read or
// block allocation also answers false, the same as a mismatch.
bool CheckCrc(ByteReader* reader)
{
    MagicFacts facts;
    FileHeader* header = ReadFileHeader(reader, &facts);
    if (header == nullptr)
        return false;
    std::uint32_t crc = 0;
    BeginCRC32(crc);
    SectionEntry* entries = GetSectionArray(header);
    const std::size_t arrayBytes = std::size_t{header->SectionCount} * SectionEntrySize;
    // ReadFileHeader has already put the entries into host order, but the CRC covers them as
    // stored, so a byte-reversed file has its words swapped back for the update.
    if (facts.isByteReversed)
        ReverseWords(entries, arrayBytes);
    UpdateCRC32(crc, static_cast<std::int64_t>(arrayBytes), entries);
    // The same swap undoes itself and restores host order; header->CRC lies outside the array and
    // is not affected.
    if (facts.isByteReversed)
        ReverseWords(entries, arrayBytes);
    bool matches = FeedBody(reader, facts.headerSize, crc);
    EndCRC32(crc);
    // A body that could not be fed makes the result false whatever the CRC says. The comparison
    // must come before the header is freed.
    matches = matches && crc == header->CRC;
    FreeFileHeader(header);
    return matches;
}
} // namespace

bool CheckFileCrc(ByteReader* reader)
{
    // The header read goes through the reader's operations; a missing one would be called through null.
    if (reader == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return false;
    }
    return CheckCrc(reader);
}

bool CheckFileCrcByName(const char* fileName)
{
    // A null name cannot be opened; handing it to the hook would read it through null.
    ByteReader* reader = fileName != nullptr ? GetOpenReaderHook()(fileName) : nullptr;
    if (reader == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Unable to open \"%s\" for reading", fileName != nullptr ? fileName : "");
        return false;
    }
    const bool matches = CheckFileCrc(reader);
    // The reader was opened here, so it is closed here whether or not the CRC matched.
    reader->CloseReader(reader);
    return matches;
}

bool CheckFileCrcInMemory(std::int32_t byteCount, const void* bytes)
{
    if (bytes == nullptr || byteCount <= 0)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return false;
    }
    ByteReader* reader = OpenMemoryReader(byteCount, bytes);
    if (reader == nullptr)
    {
        LogError(__LINE__, "Unable to memory buffer reading");
        return false;
    }
    const bool matches = CheckFileCrc(reader);
    reader->CloseReader(reader);
    return matches;
}
} // namespace modelfile
