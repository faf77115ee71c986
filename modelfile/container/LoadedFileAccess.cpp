#include "modelfile/container/LoadedFileAccess.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/FileHeaderReading.h"
#include "modelfile/container/LoadedSectionRanges.h"
#include "modelfile/container/SectionLoading.h"
#include "modelfile/conversion/FileTreeValidator.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/FileDefinitionValidator.h"

#include <set>
#include <utility>

namespace modelfile
{
namespace
{
void LoadedFileAccessLogParameterCheck(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::FileReading, FileReadingSourceFile, line);
}

void* LogRootError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::FileReading, FileReadingSourceFile, line, "%s", message);
    return nullptr;
}
} // namespace

FileRoot GetFileRoot(const LoadedFile* file)
{
    // Callers ask this of whatever a read gave them, a failed read's null included: the header would be
    // read through null.
    if (file == nullptr || file->Header == nullptr)
    {
        LoadedFileAccessLogParameterCheck(__LINE__);
        return {nullptr, nullptr};
    }
    return {static_cast<const DataTypeMember*>(
                ResolveFileReference(file, file->Header->RootTypeReference, sizeof(DataTypeMember))),
            ResolveFileReference(file, file->Header->RootObjectReference, 0)};
}

void* GetFileInfo(LoadedFile* file)
{
    const FileRoot root = GetFileRoot(file);
    // A damaged file, or one whose root section was not loaded, names a root outside its sections: the
    // type tag below would be read through a null file, and the model loader would meet a silent null.
    if (root.Object == nullptr)
        return LogRootError(__LINE__, "File root lies outside the loaded sections");
    if (file->Header->TypeTag == FileInfoTypeTag)
    {
        // The tree is used in place in the built-in layout: its stored definitions must have that layout.
        if (!StoredRootIsUsable(file, FileInfoType))
            return LogRootError(__LINE__, "File root does not have the layout its type tag names");
        return root.Object;
    }
    if (file->ConvertedFileInfo == nullptr)
    {
        Log(RuntimeLogType::Warning, LogOrigin::FileReading, FileReadingSourceFile, __LINE__,
            "File has run-time type tag of 0x%x, which doesn't match this version of Gr2 (0x%x).  Automatic "
            "conversion will be attempted.",
            file->Header->TypeTag, FileInfoTypeTag);
        // The conversion walks the stored tree as its definitions say: a damaged tree (a definition or a
        // reference outside the loaded sections) would be read out of bounds, so only a tree that passes
        // the check is converted; the check has already logged what it found.
        if (FileRootIsSound(file))
            file->ConvertedFileInfo = ConvertTree(root.Type, root.Object, FileInfoType, nullptr);
    }
    return file->ConvertedFileInfo;
}

bool FileRootIsSound(const LoadedFile* file)
{
    return StoredRootIsUsable(file, nullptr, nullptr);
}

bool StoredRootIsUsable(const LoadedFile* file, const DataTypeMember* layout, WrittenFileBytes written)
{
    const FileRoot root = GetFileRoot(file);
    if (root.Type == nullptr || root.Object == nullptr)
        return false;
    LoadedSectionRanges ranges(file);
    FileDefinitionValidator definitions(ranges.Ranges());
    FileTreeValidator tree(definitions);
    if (!definitions.Validate(root.Type) || !tree.Validate(root.Type, root.Object))
        return false;
    if (layout != nullptr && !DataTypesAreEqualIgnoringNames(root.Type, layout))
        return false;
    if (written == nullptr)
        return true;
    // A record reached along many paths is listed as often; each is checked once.
    std::set<std::pair<const void*, std::size_t>> slots;
    for (const FileDataRange& range : written(root.Object))
        slots.insert({range.begin, range.size});
    for (const auto& [begin, size] : slots)
        if (!tree.HoldsOnlyPlainValues(begin, size))
        {
            LogRootError(__LINE__, "File tree shares the bytes the program writes with its other data");
            return false;
        }
    return true;
}

std::uint32_t ReadFileTypeTag(const LoadedFile* file)
{
    if (file == nullptr || file->Header == nullptr)
    {
        LoadedFileAccessLogParameterCheck(__LINE__);
        return 0;
    }
    return file->Header->TypeTag;
}

std::int32_t FindSectionOfPointer(const LoadedFile* file, const void* address)
{
    if (file == nullptr || file->Header == nullptr)
        return -1;
    const auto* byte = static_cast<const unsigned char*>(address);
    const SectionEntry* entries = GetSectionArray(file->Header);
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
    {
        const auto* start = static_cast<const unsigned char*>(file->Sections[index]);
        if (start != nullptr && byte >= start && byte < start + entries[index].ExpandedSize)
            return index;
    }
    return -1;
}

void ReleaseFileSection(LoadedFile* file, std::int32_t sectionIndex)
{
    if (file == nullptr || sectionIndex < 0 || sectionIndex >= file->SectionCount)
    {
        LoadedFileAccessLogParameterCheck(__LINE__);
        return;
    }
    if (!file->SectionIsCallerMemory[sectionIndex])
        RuntimeFree(FileReadingSourceFile, __LINE__, file->Sections[sectionIndex]);
    file->Sections[sectionIndex] = nullptr;
    file->SectionIsCallerMemory[sectionIndex] = false;
    file->SectionMarshalled[sectionIndex] = false;
}

void ReleaseAllFileSections(LoadedFile* file)
{
    if (file == nullptr)
    {
        LoadedFileAccessLogParameterCheck(__LINE__);
        return;
    }
    for (std::int32_t index = 0; index < file->SectionCount; ++index)
        ReleaseFileSection(file, index);
}

void ReleaseFile(LoadedFile* file)
{
    if (file == nullptr)
        return;
    ReleaseAllFileSections(file);
    // A file read into caller memory keeps its header and record in the caller's block.
    if (!file->IsCallerMemory)
        FreeFileHeader(file->Header);
    RuntimeFree(FileReadingSourceFile, __LINE__, file->ConvertedFileInfo);
    file->ConvertedFileInfo = nullptr;
    if (!file->IsCallerMemory)
        RuntimeFree(FileReadingSourceFile, __LINE__, file);
}
} // namespace modelfile
