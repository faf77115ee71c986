#pragma once

#include <cstdint>

// The stored records of a model container (".gr2", ".gsf") and the loaded file. Every stored word is
// unsigned 32-bit in the file's byte order; the reader turns the header, the section array and the
// fixup and marshalling arrays into host order as it reads them.
//
// A file is: a 32-byte magic block, the header (72 bytes in revision 7, shorter in older files), the
// section array (44 bytes per section), then the stored section bytes and each section's fixup and
// marshalling arrays at the offsets their entries give.
//
//   const SectionEntry& entry = GetSectionArray(file->Header)[0];

namespace modelfile
{
constexpr std::int32_t MagicValueSize = 16;
constexpr std::int32_t MagicBlockSize = 32;
constexpr std::uint32_t CurrentFileVersion = 7;
constexpr std::uint32_t CurrentHeaderSize = 72;
constexpr std::int32_t SectionEntrySize = 44;
constexpr std::int32_t PointerFixupSize = 12;
constexpr std::int32_t MarshallingEntrySize = 16;
constexpr std::int32_t StandardSectionCount = 8;
// The standard section whose data a program needs only while it loads ("6 - StandardDiscardableSection").
constexpr std::int32_t StandardDiscardableSection = 6;

struct MagicBlock
{
    std::uint8_t MagicValue[MagicValueSize];
    // File offset of the first byte after the section array.
    std::uint32_t HeaderSize;
    // Must be 0.
    std::uint32_t HeaderFormat;
    std::uint32_t Reserved[2];
};

// A place in the loaded file: a section index and a byte offset inside its expanded data.
struct FileReference
{
    std::uint32_t Section;
    std::uint32_t Offset;
};

struct FileHeader
{
    std::uint32_t Version;
    std::uint32_t TotalSize;
    std::uint32_t CRC;
    // Counted from the start of the header.
    std::uint32_t SectionArrayOffset;
    std::uint32_t SectionCount;
    FileReference RootTypeReference;
    FileReference RootObjectReference;
    std::uint32_t TypeTag;
    std::uint32_t ExtraTags[4];
    std::uint32_t StringTableCheck;
    std::uint32_t Reserved[3];
};

struct SectionEntry
{
    // CompressionType (0 plain, 1 Lz0, 2 Lz1).
    std::uint32_t Compression;
    std::uint32_t DataOffset;
    std::uint32_t DataSize;
    // 0: the section is empty and nothing is loaded.
    std::uint32_t ExpandedSize;
    std::uint32_t Alignment;
    // 32-bit values lie in [0, Region16Start), 16-bit values in [Region16Start, Region8Start).
    std::uint32_t Region16Start;
    std::uint32_t Region8Start;
    std::uint32_t FixupOffset;
    std::uint32_t FixupCount;
    std::uint32_t MarshallingOffset;
    std::uint32_t MarshallingCount;
};

// Stores at SourceOffset of its section the address of TargetOffset in TargetSection.
struct PointerFixup
{
    std::uint32_t SourceOffset;
    std::uint32_t TargetSection;
    std::uint32_t TargetOffset;
};

// ObjectCount objects of the referenced type from ObjectOffset of its section are byte-reversed by
// their definition.
struct MarshallingEntry
{
    std::uint32_t ObjectCount;
    std::uint32_t ObjectOffset;
    FileReference TypeReference;
};

static_assert(sizeof(MagicBlock) == MagicBlockSize && sizeof(FileHeader) == CurrentHeaderSize &&
                  sizeof(SectionEntry) == SectionEntrySize && sizeof(PointerFixup) == PointerFixupSize &&
                  sizeof(MarshallingEntry) == MarshallingEntrySize,
              "stored records have their file sizes");

// A file in memory: one block holding the record, its magic copy and its per-section arrays. Header is
// the header widened to revision 7 followed by the section array, in host byte order.
struct LoadedFile
{
    // The file is big-endian (its byte order differs from the host's).
    bool IsByteReversed;
    FileHeader* Header;
    // The file's magic block with the canonical magic of its row.
    MagicBlock* SourceMagic;
    std::int32_t SectionCount;
    // Per section: its expanded data, or null.
    void** Sections;
    // Per section: its values are in host byte order.
    bool* SectionMarshalled;
    // Per section: its memory belongs to the caller.
    bool* SectionIsCallerMemory;
    // The root converted to the built-in layout when the type tag differs (owned), else null.
    void* ConvertedFileInfo;
    // The record and its header lie in the caller's memory (the caller-memory read): freeing the file
    // frees only what conversion made.
    bool IsCallerMemory;
};

// The section array behind the header (header address plus SectionArrayOffset).
SectionEntry* GetSectionArray(FileHeader* header);
const SectionEntry* GetSectionArray(const FileHeader* header);

// "0 - StandardMainSection" ... "7 - StandardUnloadedSection", "(non-standard section)" for other indices.
const char* StandardSectionLabel(std::int32_t sectionIndex);

// The source name under which the container reader allocates and reports.
inline constexpr const char* FileReadingSourceFile = "gr2_file";
} // namespace modelfile
