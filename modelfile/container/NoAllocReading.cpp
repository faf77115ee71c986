#include "modelfile/container/NoAllocReading.h"

#include "modelfile/compression/SectionDecompression.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileHeaderReading.h"
#include "modelfile/container/LoadedFileBlock.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/FileDefinitionValidator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace modelfile
{
namespace
{
constexpr std::size_t WorkingBufferSize = NoAllocMaximumHeaderSize + CurrentHeaderSize;

// The header as the caller-memory read holds it while it works.
struct WorkingHeader
{
    MagicFacts facts;
    alignas(FileHeader) unsigned char bytes[WorkingBufferSize];
    const FileHeader* Header() const { return reinterpret_cast<const FileHeader*>(bytes); }
    std::size_t HeaderBytes() const
    {
        return Header()->SectionArrayOffset + std::size_t{Header()->SectionCount} * SectionEntrySize;
    }
};

void NoAllocReadingLogError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, line, "%s", message);
}

void LogSectionError(std::int32_t line, const char* format, std::int32_t sectionIndex)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, line, format, sectionIndex);
}

std::size_t RoundUpToWord(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

// What marshalling a section needs behind its two arrays: the definition validator's memory, aligned.
std::size_t CheckingMemorySize()
{
    return FileDefinitionValidator::StorageAlignment - 1 + FileDefinitionValidator::StorageSize();
}

bool ReadWorkingHeader(ByteReader* reader, WorkingHeader* working)
{
    switch (ReadMagicFacts(reader, &working->facts))
    {
    case HeaderReadStatus::Read:
        break;
    case HeaderReadStatus::MagicUnreadable:
        NoAllocReadingLogError(__LINE__, "Unable to read magic value");
        return false;
    case HeaderReadStatus::UnknownHeaderFormat:
        NoAllocReadingLogError(__LINE__, "Header format either too new, or corrupted.");
        return false;
    default:
        NoAllocReadingLogError(__LINE__, "Magic value not recognized");
        return false;
    }
    if (working->facts.headerSize > NoAllocMaximumHeaderSize)
    {
        NoAllocReadingLogError(__LINE__, "Header size exceeds stack allocation");
        return false;
    }
    const HeaderReadStatus header = ReadHeaderInto(reader, working->facts, working->bytes);
    if (header != HeaderReadStatus::Read && header != HeaderReadStatus::SectionArrayOutside)
    {
        NoAllocReadingLogError(__LINE__, "Unable to read file header");
        return false;
    }
    const std::uint32_t sections = working->Header()->SectionCount;
    if (sections < 1 || sections > static_cast<std::uint32_t>(NoAllocMaximumSections))
    {
        NoAllocReadingLogError(__LINE__, "Invalid section count");
        return false;
    }
    if (header != HeaderReadStatus::Read)
    {
        NoAllocReadingLogError(__LINE__, "Unable to read file header");
        return false;
    }
    // Every block below is sized from the entries before anything is read: an entry that does not suit
    // the file would size them too small for what the read then writes.
    return ValidateSectionArray(working->Header(), ReaderByteCount(reader));
}

void FillRequirements(const WorkingHeader& working, NoAllocRequirements* requirements)
{
    const auto sections = static_cast<std::int32_t>(working.Header()->SectionCount);
    const SectionEntry* entries = GetSectionArray(working.Header());
    requirements->SectionCount = sections;
    // The block may start anywhere; aligning it for pointers takes at most this much more.
    requirements->FileBlockSize = LayoutLoadedFileBlock(sections, working.HeaderBytes()).size + LoadedFileBlockAlignment;
    requirements->ScratchSize = 0;
    for (std::int32_t index = 0; index < NoAllocMaximumSections; ++index)
        requirements->SectionSizes[index] = 0;
    for (std::int32_t index = 0; index < sections; ++index)
    {
        const SectionEntry& entry = entries[index];
        // A section is loaded in whole words, as the allocating read sizes its block.
        if (entry.ExpandedSize != 0)
            requirements->SectionSizes[index] = RoundUpToWord(entry.ExpandedSize) + SectionAlignment(entry);
        std::size_t scratch = std::size_t{entry.FixupCount} * PointerFixupSize;
        if (working.facts.isByteReversed && entry.MarshallingCount != 0)
            scratch += std::size_t{entry.MarshallingCount} * MarshallingEntrySize + CheckingMemorySize();
        // A compressed section is read whole into the scratch memory before it expands into its buffer.
        if (entry.Compression != CompressionType::Plain && entry.ExpandedSize != 0)
            scratch = std::max(scratch, std::size_t{entry.DataSize} +
                                            static_cast<std::size_t>(CompressedPaddingSize(static_cast<std::int32_t>(entry.Compression))));
        requirements->ScratchSize = std::max(requirements->ScratchSize, scratch);
    }
}

// True when the caller's record offers at least what the file needs: less, and the read would write past
// the caller's memory.
bool OffersEnough(const NoAllocRequirements& offered, const NoAllocRequirements& needed)
{
    if (offered.FileBlock == nullptr || offered.FileBlockSize < needed.FileBlockSize ||
        offered.SectionCount != needed.SectionCount || offered.ScratchSize < needed.ScratchSize ||
        (needed.ScratchSize > 0 && offered.Scratch == nullptr))
        return false;
    for (std::int32_t index = 0; index < needed.SectionCount; ++index)
        if (offered.SectionSizes[index] < needed.SectionSizes[index] ||
            (needed.SectionSizes[index] > 0 && offered.SectionBuffers[index] == nullptr))
            return false;
    return true;
}

void* AlignPointer(void* memory, std::size_t alignment)
{
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    return reinterpret_cast<void*>((address + alignment - 1) / alignment * alignment);
}

bool LoadAllSections(ByteReader* reader, LoadedFile* file, const NoAllocRequirements& requirements)
{
    const SectionEntry* entries = GetSectionArray(file->Header);
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        void* buffer = entries[index].ExpandedSize != 0
                           ? AlignPointer(requirements.SectionBuffers[index], SectionAlignment(entries[index]))
                           : nullptr;
        if (!LoadSectionInto(reader, file, index, buffer, requirements.Scratch))
        {
            LogSectionError(__LINE__, "ReadEntireFileFromReaderNoAlloc: Failed to load section: %d", index);
            return false;
        }
    }
    return true;
}

// Loads section i's fixups into the scratch memory; false (logged) when they cannot be read.
bool LoadScratchFixups(ByteReader* reader, const LoadedFile* file, std::int32_t index, void* scratch,
                       const PointerFixup** fixups)
{
    bool loaded = false;
    *fixups = LoadFixupArray(reader, file, index, scratch, &loaded);
    if (!loaded)
        LogSectionError(__LINE__, "Unable to load fixup array for section: %d", index);
    return loaded;
}

bool FixUpAllSections(ByteReader* reader, LoadedFile* file, void* scratch)
{
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        const PointerFixup* fixups = nullptr;
        if (!LoadScratchFixups(reader, file, index, scratch, &fixups) || !ApplySectionFixups(file, index, fixups))
            return false;
    }
    return true;
}

// Each section's fixups go to the front of the scratch memory, its marshalling array behind them and the
// memory that checks the definitions marshalling walks behind that.
bool MarshalAllSections(ByteReader* reader, LoadedFile* file, void* scratch)
{
    const SectionEntry* entries = GetSectionArray(file->Header);
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        const PointerFixup* fixups = nullptr;
        if (!LoadScratchFixups(reader, file, index, scratch, &fixups))
            return false;
        bool loaded = false;
        auto* behindFixups = static_cast<unsigned char*>(scratch) + std::size_t{entries[index].FixupCount} * PointerFixupSize;
        const MarshallingEntry* marshalling = LoadMarshallingArray(reader, file, index, behindFixups, &loaded);
        if (!loaded)
        {
            LogSectionError(__LINE__, "Unable to load marshalling array for section: %d", index);
            return false;
        }
        void* checking = AlignPointer(behindFixups + std::size_t{entries[index].MarshallingCount} * MarshallingEntrySize,
                                      FileDefinitionValidator::StorageAlignment);
        if (!MarshalSection(file, index, fixups, marshalling, checking))
            return false;
    }
    return true;
}
} // namespace

bool GetNoAllocRequirements(ByteReader* reader, NoAllocRequirements* requirements)
{
    // Callers hand over the reader an open call gave back, which is null when the open failed; the
    // header read would go through its operations, and the sizes would be written through null.
    if (reader == nullptr || requirements == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return false;
    }
    WorkingHeader working;
    if (!ReadWorkingHeader(reader, &working))
        return false;
    FillRequirements(working, requirements);
    return true;
}

LoadedFile* ReadEntireFileFromReaderNoAlloc(ByteReader* reader, NoAllocRequirements* requirements)
{
    // As above: a reader whose open failed arrives as null, and the caller's blocks are read from the record.
    if (reader == nullptr || requirements == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return nullptr;
    }
    WorkingHeader working;
    if (!ReadWorkingHeader(reader, &working))
        return nullptr;
    NoAllocRequirements needed{};
    FillRequirements(working, &needed);
    if (!OffersEnough(*requirements, needed))
    {
        LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, __LINE__);
        return nullptr;
    }
    const LoadedFileBlockLayout layout = LayoutLoadedFileBlock(needed.SectionCount, working.HeaderBytes());
    LoadedFile* file = PlaceLoadedFile(AlignPointer(requirements->FileBlock, LoadedFileBlockAlignment), layout,
                                       needed.SectionCount, working.facts.block, nullptr, working.facts.isByteReversed);
    std::memcpy(file->Header, working.bytes, working.HeaderBytes());
    file->IsCallerMemory = true;
    if (working.facts.pointerWidthDiffers)
    {
        NoAllocReadingLogError(__LINE__, "Converting pointer size.  This not supported in the NoAlloc read path");
        return nullptr;
    }
    if (working.facts.isByteReversed)
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Endian mismatch between current platform and source.  File will be endian marshalled.");
    if (!LoadAllSections(reader, file, *requirements) || !FixUpAllSections(reader, file, requirements->Scratch))
        return nullptr;
    if (file->IsByteReversed && !MarshalAllSections(reader, file, requirements->Scratch))
        return nullptr;
    return file;
}
} // namespace modelfile
