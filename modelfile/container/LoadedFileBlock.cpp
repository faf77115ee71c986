/*
 * Packs a LoadedFile and the arrays it points to into one allocation, so that a single free
 * releases them together. LayoutLoadedFileBlock computes the offsets and the size to allocate, and
 * PlaceLoadedFile then builds the record at those offsets; both must be given the same section
 * count.
 */
#include "modelfile/container/LoadedFileBlock.h"

#include "modelfile/container/ContainerFormat.h"

#include <cstring>

namespace modelfile
{
namespace
{
std::size_t AlignUp(std::size_t value)
{
    // Integer division drops the remainder: with an alignment of 16, 40 gives 55 / 16 * 16 = 48,
    // while 48 stays 48.
    return (value + LoadedFileBlockAlignment - 1) / LoadedFileBlockAlignment * LoadedFileBlockAlignment;
}
} // namespace

LoadedFileBlockLayout LayoutLoadedFileBlock(std::int32_t sectionCount, std::size_t headerBytes)
{
    const auto count = static_cast<std::size_t>(sectionCount);
    LoadedFileBlockLayout layout{};
    layout.sectionsOffset = AlignUp(sizeof(LoadedFile));
    layout.magicOffset = AlignUp(layout.sectionsOffset + count * sizeof(void*));
    // The magic block and the two bool arrays follow each other without padding, as bool has no
    // alignment need; the header after them is aligned again.
    layout.marshalledOffset = layout.magicOffset + sizeof(MagicBlock);
    layout.callerMemoryOffset = layout.marshalledOffset + count * sizeof(bool);
    layout.headerOffset = AlignUp(layout.callerMemoryOffset + count * sizeof(bool));
    layout.size = AlignUp(layout.headerOffset + headerBytes);
    return layout;
}

LoadedFile* PlaceLoadedFile(void* block, const LoadedFileBlockLayout& layout, std::int32_t sectionCount,
                            const MagicBlock& magic, FileHeader* header, bool isByteReversed)
{
    auto* bytes = static_cast<unsigned char*>(block);
    // Clears only up to the header, so header bytes already in the block survive, and sections
    // start out null, unmarshalled and not caller memory.
    std::memset(bytes, 0, layout.headerOffset);
    auto* file = reinterpret_cast<LoadedFile*>(bytes);
    file->IsByteReversed = isByteReversed;
    file->Header = header != nullptr ? header : reinterpret_cast<FileHeader*>(bytes + layout.headerOffset);
    file->SourceMagic = reinterpret_cast<MagicBlock*>(bytes + layout.magicOffset);
    std::memcpy(file->SourceMagic, &magic, sizeof(MagicBlock));
    file->SectionCount = sectionCount;
    file->Sections = reinterpret_cast<void**>(bytes + layout.sectionsOffset);
    file->SectionMarshalled = reinterpret_cast<bool*>(bytes + layout.marshalledOffset);
    file->SectionIsCallerMemory = reinterpret_cast<bool*>(bytes + layout.callerMemoryOffset);
    file->ConvertedFileInfo = nullptr;
    return file;
}
} // namespace modelfile
