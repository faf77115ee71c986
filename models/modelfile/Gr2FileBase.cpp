/*
 * Reports on a parsed model file and gives it, or one of its sections, back to the reader service.
 * The other methods rely on GetSectionCount returning 0 when there is no parsed file.
 */
#include "models/modelfile/Gr2FileBase.h"

#include "foundation/diagnostics/Log.h"
#include "modelfile/container/ContainerFormat.h"
#include "models/modelfile/Gr2ReaderService.h"

Gr2FileBase::~Gr2FileBase()
{
    ReleaseParsedFile();
}

void Gr2FileBase::ReleaseParsedFile()
{
    if (gr2File != nullptr)
        Gr2ReaderService::GetInstance()->ReleaseFile(gr2File);
    // Clearing the pointer lets the destructor run after an explicit release without releasing the
    // file twice.
    gr2File = nullptr;
}

std::int32_t Gr2FileBase::GetSectionCount() const
{
    return gr2File != nullptr ? Gr2ReaderService::GetInstance()->GetSectionCount(gr2File) : 0;
}

void Gr2FileBase::DumpSections() const
{
    const std::int32_t count = GetSectionCount();
    for (std::int32_t index = 0; index < count; ++index)
    {
        const Gr2SectionInfo section = Gr2ReaderService::GetInstance()->GetSectionInfo(gr2File, index);
        Log("%d -> %s %d (%d)\n", index, section.name, static_cast<std::int32_t>(section.storedSize),
            static_cast<std::int32_t>(section.expandedSize));
    }
}

// A file with 6 sections ends at index 5, so nothing is freed; section 6 exists from a count of 7
// on.
void Gr2FileBase::FreeDiscardableSection()
{
    // A file written with fewer sections has no discardable one, and the reader takes only indices
    // below the section count.
    if (GetSectionCount() > modelfile::StandardDiscardableSection)
        Gr2ReaderService::GetInstance()->ReleaseFileSection(gr2File, modelfile::StandardDiscardableSection);
}
