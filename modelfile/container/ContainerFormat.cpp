/*
 * Finds the section entries that belong to a file header and gives labels to the standard section
 * indices.
 */
#include "modelfile/container/ContainerFormat.h"

namespace modelfile
{
namespace
{
constexpr const char* StandardSectionLabels[StandardSectionCount] = {
    "0 - StandardMainSection",           "1 - StandardRigidVertexSection",
    "2 - StandardRigidIndexSection",     "3 - StandardDeformableVertexSection",
    "4 - StandardDeformableIndexSection", "5 - StandardTextureSection",
    "6 - StandardDiscardableSection",    "7 - StandardUnloadedSection",
};
} // namespace

SectionEntry* GetSectionArray(FileHeader* header)
{
    // The offset counts bytes from the start of the header, hence the byte pointer: adding it to a
    // FileHeader pointer would scale it by the structure's size.
    return reinterpret_cast<SectionEntry*>(reinterpret_cast<unsigned char*>(header) + header->SectionArrayOffset);
}

const SectionEntry* GetSectionArray(const FileHeader* header)
{
    return reinterpret_cast<const SectionEntry*>(reinterpret_cast<const unsigned char*>(header) +
                                                 header->SectionArrayOffset);
}

const char* StandardSectionLabel(std::int32_t sectionIndex)
{
    // Negative indices are caught here too, so the result is never null.
    if (sectionIndex < 0 || sectionIndex >= StandardSectionCount)
        return "(non-standard section)";
    return StandardSectionLabels[sectionIndex];
}
} // namespace modelfile
