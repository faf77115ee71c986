#include "modelfile/container/SectionLoading.h"

#include "modelfile/compression/SectionDecompression.h"
#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileHeaderReading.h"
#include "modelfile/container/LoadedSectionRanges.h"
#include "modelfile/conversion/FileTreeValidator.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordMarshalling.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace modelfile
{
namespace
{
constexpr std::size_t WordAlignment = 4;
constexpr std::uint32_t MaximumObjectCount = 0x7FFFFFFF;

void SectionLoadingLogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, line);
}

bool SectionIndexValid(const LoadedFile* file, std::int32_t sectionIndex)
{
    return file != nullptr && file->Header != nullptr && sectionIndex >= 0 && sectionIndex < file->SectionCount;
}

const SectionEntry& EntryOf(const LoadedFile* file, std::int32_t sectionIndex)
{
    return GetSectionArray(file->Header)[sectionIndex];
}

std::size_t SectionLoadingRoundUpToWord(std::size_t size)
{
    return (size + WordAlignment - 1) / WordAlignment * WordAlignment;
}

// Fills the target with the section's expanded bytes (in the file's byte order); false when they
// cannot be read or decompressed.
bool ReadSectionData(ByteReader* reader, const SectionEntry& entry, bool byteReversed, void* target,
                     void* callerScratch)
{
    if (entry.Compression == CompressionType::Plain)
        return ReadExactly(reader, entry.DataOffset, entry.DataSize, target);
    const auto compression = static_cast<std::int32_t>(entry.Compression);
    const std::size_t scratchSize = std::size_t{entry.DataSize} + static_cast<std::size_t>(CompressedPaddingSize(compression));
    void* scratch = callerScratch != nullptr ? callerScratch
                                             : RuntimeAllocate(FileReadingSourceFile, __LINE__, WordAlignment,
                                                               scratchSize, Gr2AllocationTemporary);
    if (scratch == nullptr)
        return false;
    // The decoders may fetch ahead into the padding, which must be readable and defined.
    std::memset(static_cast<unsigned char*>(scratch) + entry.DataSize, 0, scratchSize - entry.DataSize);
    const bool expanded = ReadExactly(reader, entry.DataOffset, entry.DataSize, scratch) &&
                          DecompressSectionData(compression, byteReversed, static_cast<std::int32_t>(entry.DataSize),
                                                scratch, static_cast<std::int32_t>(entry.Region16Start),
                                                static_cast<std::int32_t>(entry.Region8Start),
                                                static_cast<std::int32_t>(entry.ExpandedSize), target);
    if (callerScratch == nullptr)
        RuntimeFree(FileReadingSourceFile, __LINE__, scratch);
    return expanded;
}

// Reports a damaged array's place under its name when one is given; without it the caller reports the
// failure in its own words.
void* LoadArray(ByteReader* reader, const LoadedFile* file, std::int32_t sectionIndex, std::uint32_t offset,
                std::uint32_t count, std::size_t entrySize, const char* arrayName, void* callerMemory, bool* loaded)
{
    *loaded = true;
    if (count == 0)
        return nullptr;
    const std::size_t size = count * entrySize;
    // Readers of outside bytes never read out of bounds and fail with a clear message: the count sizes
    // the array's memory, so an array that cannot lie within the file is refused before a damaged count
    // asks for gigabytes that the read would then only partly fill.
    if (!StoredRangeInFile(offset, size, ReaderByteCount(reader)))
    {
        if (arrayName != nullptr)
            Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
                "Section %d of the file is damaged: its %s lies outside the file", sectionIndex, arrayName);
        *loaded = false;
        return nullptr;
    }
    void* array = callerMemory != nullptr
                      ? callerMemory
                      : RuntimeAllocate(FileReadingSourceFile, __LINE__, WordAlignment, size, Gr2AllocationTemporary);
    if (array != nullptr && ReadExactly(reader, offset, size, array))
    {
        if (file->IsByteReversed)
            ReverseWords(array, size);
        return array;
    }
    if (callerMemory == nullptr)
        RuntimeFree(FileReadingSourceFile, __LINE__, array);
    *loaded = false;
    return nullptr;
}

bool FixupFault(std::int32_t sectionIndex, std::uint32_t fixupIndex)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
        "Fixup %u of section %d points outside the loaded sections", fixupIndex, sectionIndex);
    return false;
}

bool MarshallingFault(std::int32_t sectionIndex, std::uint32_t entryIndex)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
        "Marshalling entry %u of section %d names objects outside the loaded sections", entryIndex, sectionIndex);
    return false;
}
} // namespace

bool LoadSection(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex, void* callerMemory)
{
    return LoadSectionInto(reader, file, sectionIndex, callerMemory, nullptr);
}

bool LoadSectionInto(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex, void* callerMemory,
                     void* compressedScratch)
{
    if (!SectionIndexValid(file, sectionIndex))
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    if (file->Sections[sectionIndex] != nullptr)
    {
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Ignored request to read already populated file section %d", sectionIndex);
        return true;
    }
    const SectionEntry& entry = EntryOf(file, sectionIndex);
    file->SectionIsCallerMemory[sectionIndex] = callerMemory != nullptr;
    file->SectionMarshalled[sectionIndex] = !file->IsByteReversed;
    if (entry.ExpandedSize == 0)
        return true;
    // The caller-memory form may be given no reader for sections that need no reading; a section whose
    // bytes must be read fails here instead of reading through a null reader.
    if (reader == nullptr)
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    // Readers of outside bytes never read or write out of bounds: the entry's sizes, alignment and
    // regions decide the memory that is allocated and then written, so a damaged entry fails the section
    // here, before it does, like a read that falls short (the whole-file read names the section).
    if (SectionDataFault(entry, ReaderByteCount(reader)) != nullptr)
        return false;
    void* target = callerMemory != nullptr
                       ? callerMemory
                       : RuntimeAllocate(FileReadingSourceFile, __LINE__, SectionAlignment(entry),
                                         SectionLoadingRoundUpToWord(entry.ExpandedSize), Gr2AllocationFileData);
    if (target == nullptr)
        return false;
    if (!ReadSectionData(reader, entry, file->IsByteReversed, target, compressedScratch))
    {
        if (callerMemory == nullptr)
            RuntimeFree(FileReadingSourceFile, __LINE__, target);
        return false;
    }
    if (file->IsByteReversed)
        ReverseSectionRegions(entry.Region16Start, entry.Region8Start, entry.ExpandedSize, target);
    file->Sections[sectionIndex] = target;
    return true;
}

bool LoadSection(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex)
{
    if (reader == nullptr)
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    return LoadSection(reader, file, sectionIndex, nullptr);
}

PointerFixup* LoadFixupArray(ByteReader* reader, const LoadedFile* file, std::int32_t sectionIndex,
                             void* callerMemory, bool* loaded)
{
    const SectionEntry& entry = EntryOf(file, sectionIndex);
    // A fixup array that fails to load is otherwise freed without a word; a damaged one is a problem
    // with the data, and those reach standard error, so it names itself.
    return static_cast<PointerFixup*>(LoadArray(reader, file, sectionIndex, entry.FixupOffset, entry.FixupCount,
                                                PointerFixupSize, "fixup array", callerMemory, loaded));
}

MarshallingEntry* LoadMarshallingArray(ByteReader* reader, const LoadedFile* file, std::int32_t sectionIndex,
                                       void* callerMemory, bool* loaded)
{
    const SectionEntry& entry = EntryOf(file, sectionIndex);
    return static_cast<MarshallingEntry*>(LoadArray(reader, file, sectionIndex, entry.MarshallingOffset,
                                                    entry.MarshallingCount, MarshallingEntrySize, nullptr,
                                                    callerMemory, loaded));
}

void FreeFileArray(void* array)
{
    RuntimeFree(FileReadingSourceFile, __LINE__, array);
}

void* ResolveFileReference(const LoadedFile* file, const FileReference& reference, std::uint64_t byteCount)
{
    if (reference.Section >= static_cast<std::uint32_t>(file->SectionCount))
        return nullptr;
    auto* section = static_cast<unsigned char*>(file->Sections[reference.Section]);
    const std::uint64_t size = EntryOf(file, static_cast<std::int32_t>(reference.Section)).ExpandedSize;
    if (section == nullptr || reference.Offset > size || byteCount > size - reference.Offset)
        return nullptr;
    return section + reference.Offset;
}

bool ApplySectionFixups(LoadedFile* file, std::int32_t sectionIndex, const PointerFixup* fixups)
{
    if (!SectionIndexValid(file, sectionIndex))
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    const SectionEntry& entry = EntryOf(file, sectionIndex);
    if (entry.FixupCount == 0)
        return true;
    if (fixups == nullptr)
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    const FileReference section{static_cast<std::uint32_t>(sectionIndex), 0};
    for (std::uint32_t index = 0; index < entry.FixupCount; ++index)
    {
        const PointerFixup& fixup = fixups[index];
        void* source = ResolveFileReference(file, {section.Section, fixup.SourceOffset}, sizeof(void*));
        // A damaged fixup names a slot past its section or a section the file lacks: the pointer would be
        // stored outside the loaded data.
        if (source == nullptr || fixup.TargetSection >= static_cast<std::uint32_t>(file->SectionCount))
            return FixupFault(sectionIndex, index);
        void* target = nullptr;
        if (file->Sections[fixup.TargetSection] != nullptr)
        {
            target = ResolveFileReference(file, {fixup.TargetSection, fixup.TargetOffset}, 0);
            if (target == nullptr)
                return FixupFault(sectionIndex, index);
        }
        StoreUnaligned(source, target);
    }
    return true;
}

bool MarshalSection(LoadedFile* file, std::int32_t sectionIndex, const PointerFixup* fixups,
                    const MarshallingEntry* marshallingEntries, void* checkingMemory)
{
    if (!SectionIndexValid(file, sectionIndex))
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    const SectionEntry& entry = EntryOf(file, sectionIndex);
    if (!file->IsByteReversed || entry.MarshallingCount == 0 || file->SectionMarshalled[sectionIndex])
        return true;
    // An argument violation changes nothing, here as everywhere in the runtime, so missing fixups are
    // refused before the walk: found missing only after it, they would leave the section's pointer slots
    // reversed and the section marked marshalled, and a second call with the fixups would then skip it.
    if (marshallingEntries == nullptr || (entry.FixupCount != 0 && fixups == nullptr))
    {
        SectionLoadingLogParameterCheck(__LINE__);
        return false;
    }
    LoadedSectionRanges ranges(file);
    FileDefinitionValidator definitions(ranges.Ranges(), checkingMemory);
    // Marshalling a record costs about the steps of a size computation over its definition; records of
    // definitions that nest empty records take many steps but no bytes, so the work is bounded by the
    // loaded data as the tree validator bounds conversion's.
    const std::int64_t workLimit =
        FileTreeValidator::MaximumWorkPerByte * static_cast<std::int64_t>(definitions.LoadedDataSize());
    std::int64_t work = 0;
    for (std::uint32_t index = 0; index < entry.MarshallingCount; ++index)
    {
        const MarshallingEntry& marshalling = marshallingEntries[index];
        const auto* type = static_cast<const DataTypeMember*>(
            ResolveFileReference(file, marshalling.TypeReference, sizeof(DataTypeMember)));
        if (type == nullptr || !definitions.Validate(type) || marshalling.ObjectCount > MaximumObjectCount)
            return MarshallingFault(sectionIndex, index);
        const std::uint64_t bytes = std::uint64_t{marshalling.ObjectCount} * static_cast<std::uint64_t>(GetTotalObjectSize(type));
        void* objects = ResolveFileReference(file, {static_cast<std::uint32_t>(sectionIndex), marshalling.ObjectOffset}, bytes);
        if (objects == nullptr)
            return MarshallingFault(sectionIndex, index);
        // Reversing records that hold a checked definition would rewrite it while it is walked.
        if (definitions.OverlapsDefinitions(objects, bytes))
        {
            Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
                "Marshalling entry %u of section %d names objects that overlap its data type definitions",
                index, sectionIndex);
            return false;
        }
        work += std::int64_t{marshalling.ObjectCount} * std::max<std::int64_t>(definitions.SizeSteps(type), 1);
        if (work > workLimit)
        {
            Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
                "Marshalling entries of section %d take more work than the loaded data allows", sectionIndex);
            return false;
        }
        MarshalRecords(type, static_cast<std::int32_t>(marshalling.ObjectCount), objects);
    }
    file->SectionMarshalled[sectionIndex] = true;
    return ApplySectionFixups(file, sectionIndex, fixups);
}

void ReverseSectionRegions(std::uint32_t region16Start, std::uint32_t region8Start, std::uint32_t, void* data)
{
    auto* bytes = static_cast<unsigned char*>(data);
    ReverseWords(bytes, region16Start);
    for (std::uint32_t offset = region16Start; offset + 2 <= region8Start; offset += 2)
        std::swap(bytes[offset], bytes[offset + 1]);
}
} // namespace modelfile
