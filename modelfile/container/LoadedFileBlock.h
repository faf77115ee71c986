#pragma once

#include <cstddef>
#include <cstdint>

namespace modelfile
{
struct LoadedFile;
struct MagicBlock;
struct FileHeader;

// The one block a loaded file lives in: the record, its section addresses, its magic copy, its two flag
// arrays and, for the caller-memory read, the header behind them. The whole-file read allocates it; the
// caller-memory read places it in the caller's file block.
//
//   const LoadedFileBlockLayout layout = LayoutLoadedFileBlock(sectionCount, 0);
//   LoadedFile* file = PlaceLoadedFile(memory, layout, sectionCount, magic, header, isByteReversed);

struct LoadedFileBlockLayout
{
    std::size_t sectionsOffset;
    std::size_t magicOffset;
    std::size_t marshalledOffset;
    std::size_t callerMemoryOffset;
    std::size_t headerOffset;
    std::size_t size;
};

// The layout for the section count with headerBytes bytes of header inside the block (0 for none).
LoadedFileBlockLayout LayoutLoadedFileBlock(std::int32_t sectionCount, std::size_t headerBytes);

// Sets up the record in the block (aligned for pointers): all sections unloaded, the magic copied, no
// converted root. The header is the one given, or the block's own place when it is null.
LoadedFile* PlaceLoadedFile(void* block, const LoadedFileBlockLayout& layout, std::int32_t sectionCount,
                            const MagicBlock& magic, FileHeader* header, bool isByteReversed);

// The alignment the block needs.
constexpr std::size_t LoadedFileBlockAlignment = alignof(void*);
} // namespace modelfile
