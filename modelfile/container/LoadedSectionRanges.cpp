/*
 * Takes a snapshot of the loaded sections' addresses and expanded sizes at construction, so
 * sections loaded or replaced later are not reflected in it.
 */
#include "modelfile/container/LoadedSectionRanges.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/runtime/RuntimeAllocation.h"

namespace modelfile
{
LoadedSectionRanges::LoadedSectionRanges(const LoadedFile* file)
{
    const auto sections = static_cast<std::size_t>(file->SectionCount);
    // With InlineRanges at 32, a file of 33 sections is the first to allocate.
    if (sections > InlineRanges)
        m_ranges = static_cast<FileDataRange*>(RuntimeAllocate(FileReadingSourceFile, __LINE__, alignof(FileDataRange),
                                                               sections * sizeof(FileDataRange), Gr2AllocationTemporary));
    if (m_ranges == nullptr)
        return;
    const SectionEntry* entries = GetSectionArray(file->Header);
    // Ranges are packed: if only sections 0 and 2 are loaded, section 2 becomes range 1.
    for (std::size_t index = 0; index < sections; ++index)
        if (file->Sections[index] != nullptr)
            m_ranges[m_count++] = {file->Sections[index], entries[index].ExpandedSize};
}

LoadedSectionRanges::~LoadedSectionRanges()
{
    // The inline array is part of this object and must not reach RuntimeFree.
    if (m_ranges != m_inline)
        RuntimeFree(FileReadingSourceFile, __LINE__, m_ranges);
}
} // namespace modelfile
