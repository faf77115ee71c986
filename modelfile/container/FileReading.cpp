/*
 * Turns a container, given by name, by buffer or by reader, into a LoadedFile whose sections are
 * in memory with their pointers fixed up. The name and buffer entry points open a reader, hand it
 * to ReadEntireFileFromReader and close it. That method reads the header through
 * ReadPartialFileFromReader, then takes one of two paths: same width (load, fix up, marshal) or
 * other width (load, reverse, convert, fix up, marshal). Once a path has begun its work, a failing
 * step releases the whole file through Fail, while the array sets free their own temporary arrays.
 */
#include "modelfile/container/FileReading.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileHeaderReading.h"
#include "modelfile/container/FileMagic.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/container/LoadedFileBlock.h"
#include "modelfile/container/PlatformConversion.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/readers/ByteReader.h"
#include "modelfile/readers/MemoryReader.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstring>

namespace modelfile
{
namespace
{
void LogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, line);
}

// One loaded array per section (fixups or marshalling entries), freed with the set.
template <typename Entry>
class FileArraySet
{
public:
    // A count of zero still asks for one slot, so a null m_arrays means that the allocation failed
    // and not that the file has no sections.
    explicit FileArraySet(std::int32_t sectionCount) : m_count(sectionCount)
    {
        const std::size_t bytes = static_cast<std::size_t>(sectionCount > 0 ? sectionCount : 1) * sizeof(Entry*);
        m_arrays = static_cast<Entry**>(
            RuntimeAllocate(FileReadingSourceFile, __LINE__, alignof(Entry*), bytes, Gr2AllocationTemporary));
        // A read may stop with only some slots filled; zeroing lets the destructor meet null in
        // the others instead of a stray pointer.
        if (m_arrays != nullptr)
            std::memset(m_arrays, 0, bytes);
    }
    ~FileArraySet()
    {
        if (m_arrays != nullptr)
            for (std::int32_t index = 0; index < m_count; ++index)
                FreeFileArray(m_arrays[index]);
        RuntimeFree(FileReadingSourceFile, __LINE__, m_arrays);
    }
    // The set owns its arrays, so a copy would free them a second time.
    FileArraySet(const FileArraySet&) = delete;
    FileArraySet& operator=(const FileArraySet&) = delete;

    bool Allocated() const { return m_arrays != nullptr; }
    Entry** Arrays() { return m_arrays; }
    Entry*& operator[](std::int32_t index) { return m_arrays[index]; }
    // Clears the slot after freeing it, because the destructor visits it again.
    void Free(std::int32_t index)
    {
        FreeFileArray(m_arrays[index]);
        m_arrays[index] = nullptr;
    }

private:
    Entry** m_arrays = nullptr;
    std::int32_t m_count;
};

// Lets a failing step release the file and return null in one statement; the file pointer must not
// be used afterwards.
LoadedFile* Fail(LoadedFile* file)
{
    ReleaseFile(file);
    return nullptr;
}

// Success is read from the loaded flag and not from the pointer, so a null array alone does not
// fail the read. Arrays loaded before a failure stay in the set, which frees them.
bool LoadFixupArrays(ByteReader* reader, const LoadedFile* file, FileArraySet<PointerFixup>& fixups)
{
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        bool loaded = false;
        fixups[index] = LoadFixupArray(reader, file, index, nullptr, &loaded);
        if (!loaded)
            return false;
    }
    return true;
}

// Both callers have loaded all sections by this point. Stops at the first section that fails,
// leaving earlier ones already patched, so the callers discard the file.
bool ApplyAllFixups(LoadedFile* file, FileArraySet<PointerFixup>& fixups)
{
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
        if (!ApplySectionFixups(file, index, fixups[index]))
            return false;
    return true;
}

// Loads each section's marshalling array and marshals the section.
bool MarshalAllSections(ByteReader* reader, LoadedFile* file, FileArraySet<PointerFixup>& fixups)
{
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        bool loaded = false;
        MarshallingEntry* entries = LoadMarshallingArray(reader, file, index, nullptr, &loaded);
        if (!loaded)
        {
            Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
                "ReadEntireFile: unable to load marshalling array for section: %d", index);
            return false;
        }
        const bool marshalled = MarshalSection(file, index, fixups[index], entries);
        // Freed before the result is tested, so that a failed section does not leak its entries.
        FreeFileArray(entries);
        if (!marshalled)
            return false;
    }
    return true;
}

// Loads section i afresh into memory of its own; a section that cannot be read or expanded is named.
bool LoadSectionOfWholeFile(ByteReader* reader, LoadedFile* file, std::int32_t index)
{
    // The slot is overwritten without being freed, so it must not own memory yet; a partial file
    // fresh from PlaceLoadedFile meets this, as its slots are zeroed.
    file->Sections[index] = nullptr;
    if (LoadSection(reader, file, index))
        return true;
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
        "ReadEntireFileFromReader: Failed to load section: %d", index);
    return false;
}

// Finishes a file whose pointer width is already the host's. All sections are loaded before the
// first fixup is applied, and marshalling comes last, with the same fixup arrays still alive
// because it needs them too.
LoadedFile* ReadSameWidthRest(ByteReader* reader, LoadedFile* file)
{
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
        if (!LoadSectionOfWholeFile(reader, file, index))
            return Fail(file);
    FileArraySet<PointerFixup> fixups(file->SectionCount);
    // The order of the tests matters: the slots may be written only once Allocated() holds, and
    // fixups are applied only when the arrays of all sections have loaded.
    if (!fixups.Allocated() || !LoadFixupArrays(reader, file, fixups) || !ApplyAllFixups(file, fixups))
        return Fail(file);
    if (file->IsByteReversed && !MarshalAllSections(reader, file, fixups))
        return Fail(file);
    return file;
}
} // namespace

LoadedFile* ReadPartialFileFromReader(ByteReader* reader)
{
    if (reader == nullptr)
    {
        LogParameterCheck(__LINE__);
        return nullptr;
    }
    MagicFacts facts;
    FileHeader* header = ReadFileHeader(reader, &facts);
    if (header == nullptr)
        return nullptr;
    // A different revision is only warned about; reading goes on.
    if (header->Version != CurrentFileVersion)
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "File is file format revision %d (current version is %d)", static_cast<std::int32_t>(header->Version),
            static_cast<std::int32_t>(CurrentFileVersion));
    const auto sectionCount = static_cast<std::int32_t>(header->SectionCount);
    // Zero header bytes are reserved because ReadFileHeader has already put the header in memory
    // of its own; PlaceLoadedFile just stores the pointer.
    const LoadedFileBlockLayout layout = LayoutLoadedFileBlock(sectionCount, 0);
    void* block = RuntimeAllocate(FileReadingSourceFile, __LINE__, LoadedFileBlockAlignment, layout.size,
                                  Gr2AllocationFileData);
    if (block == nullptr)
    {
        // No LoadedFile owns the header yet, so it is freed by hand here; after PlaceLoadedFile,
        // ReleaseFile does it.
        FreeFileHeader(header);
        return nullptr;
    }
    return PlaceLoadedFile(block, layout, sectionCount, facts.block, header, facts.isByteReversed);
}

LoadedFile* ReadEntireFileFromReader(ByteReader* reader)
{
    if (reader == nullptr)
    {
        LogParameterCheck(__LINE__);
        return nullptr;
    }
    LoadedFile* file = ReadPartialFileFromReader(reader);
    if (file == nullptr)
        return nullptr;
    std::int32_t fileWidth = 0;
    std::int32_t hostWidth = 0;
    bool fileLittleEndian = false;
    bool hostLittleEndian = false;
    // Uses the magic kept in the file's block, so the reader need not go back to the start.
    IdentifyMagicValue(file->SourceMagic->MagicValue, &fileWidth, &fileLittleEndian);
    GetHostFormat(&hostWidth, &hostLittleEndian);
    // Width is tested before byte order: a 32-bit big-endian file takes the conversion path, which
    // deals with its byte order as well, and never reaches the endian warning below.
    if (fileWidth != hostWidth)
    {
        // Only slower, not wrong: shipped files are written for 32-bit pointers, so this is a note.
        Log(RuntimeLogType::Note, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Converting pointer size from %d to %d.  This is EXTREMELY SLOW!", fileWidth, hostWidth);
        return ReadRestOfFileFromReaderPointerSize(file, reader, file->SourceMagic);
    }
    // Only reports the mismatch; ReadSameWidthRest decides on marshalling by IsByteReversed.
    if (fileLittleEndian != hostLittleEndian)
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Endian mismatch between current platform and source.  File will be endian marshalled.");
    return ReadSameWidthRest(reader, file);
}

LoadedFile* ReadRestOfFileFromReaderPointerSize(LoadedFile* file, ByteReader* reader, const MagicBlock* sourceMagic)
{
    // A null argument returns before anything is released, so a file passed in stays the caller's.
    // Later failures release it, and the caller must then drop its pointer.
    if (file == nullptr || reader == nullptr || sourceMagic == nullptr)
    {
        LogParameterCheck(__LINE__);
        return nullptr;
    }
    const SectionEntry* entries = GetSectionArray(file->Header);
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        // Problems with data reach standard error: a section of a converted file that cannot be read is
        // named as on the same-width path rather than failing the read without a word.
        if (!LoadSectionOfWholeFile(reader, file, index))
            return Fail(file);
        // Runs before PlatformConversion, which is handed the sections after this pass. Sections
        // without memory are skipped.
        if (file->IsByteReversed && file->Sections[index] != nullptr)
            ReverseSectionRegions(entries[index].Region16Start, entries[index].Region8Start,
                                  entries[index].ExpandedSize, file->Sections[index]);
    }
    FileArraySet<PointerFixup> fixups(file->SectionCount);
    FileArraySet<MarshallingEntry> marshalling(file->SectionCount);
    if (!fixups.Allocated() || !marshalling.Allocated())
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "ReadRestOfFileFromReaderPointerSize: unable to allocate fixup arrays");
        return Fail(file);
    }
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        bool fixupsLoaded = false;
        bool marshallingLoaded = false;
        // Both results go into the sets before either flag is tested, so if one load fails the
        // other's array is still freed.
        fixups[index] = LoadFixupArray(reader, file, index, nullptr, &fixupsLoaded);
        marshalling[index] = LoadMarshallingArray(reader, file, index, nullptr, &marshallingLoaded);
        if (!fixupsLoaded || !marshallingLoaded)
            return Fail(file);
    }
    ConversionPlatform source{};
    ConversionPlatform host{};
    IdentifyMagicValue(sourceMagic->MagicValue, &source.pointerWidth, &source.littleEndian);
    GetHostFormat(&host.pointerWidth, &host.littleEndian);
    // Arrays() hands over the slots themselves, so ApplyAllFixups below works with whatever the
    // conversion leaves in them. Applying fixups first would patch pointers into sections that are
    // still in the source layout.
    if (!PlatformConversion(source, host, file, fixups.Arrays(), marshalling.Arrays()))
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "ReadRestOfFileFromReaderPointerSize: PlatformConversion failed");
        return Fail(file);
    }
    if (!ApplyAllFixups(file, fixups))
        return Fail(file);
    // These arrays have served the conversion and can go early, since MarshalAllSections loads its
    // own from the reader.
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
        marshalling.Free(index);
    if (file->IsByteReversed && !MarshalAllSections(reader, file, fixups))
        return Fail(file);
    return file;
}

LoadedFile* ReadEntireFile(const char* fileName)
{
    // A null name skips the hook and shares the error path of a file that cannot be opened, logged
    // with an empty name.
    ByteReader* reader = fileName != nullptr ? GetOpenReaderHook()(fileName) : nullptr;
    if (reader == nullptr)
    {
        Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "Unable to open \"%s\" for reading", fileName != nullptr ? fileName : "");
        return nullptr;
    }
    LoadedFile* file = ReadEntireFileFromReader(reader);
    // Closed whether or not the read succeeded; the result is returned unchanged.
    reader->CloseReader(reader);
    return file;
}

LoadedFile* ReadEntireFileFromBuffer(std::int32_t byteCount, const void* bytes)
{
    ByteReader* reader = OpenMemoryReader(byteCount, bytes);
    // No reader (its block could not be allocated): there is nothing to read from and no reader whose
    // CloseReader could be called, so the null result is returned as it is.
    if (reader == nullptr)
        return nullptr;
    LoadedFile* file = ReadEntireFileFromReader(reader);
    reader->CloseReader(reader);
    return file;
}
} // namespace modelfile
