#pragma once

#include <cstddef>
#include <cstdint>

namespace modelfile
{
struct ByteReader;
struct LoadedFile;

// Reading a whole container into memory the caller provides: GetNoAllocRequirements tells the sizes
// from the file's header, the caller puts its blocks into the same record, and
// ReadEntireFileFromReaderNoAlloc reads into them. Files of the other pointer width are refused (every
// 32-bit file on this host). The file block includes the slack an older header needs to be widened.
// The read itself takes no memory for the file; checking the definitions that marshalling walks takes a
// little temporary memory from the runtime's allocation pair. ReleaseFile on such a file frees nothing
// of the caller's.
//
//   NoAllocRequirements needs{};
//   if (GetNoAllocRequirements(reader, &needs)) { ...set FileBlock, SectionBuffers, Scratch...
//       LoadedFile* file = ReadEntireFileFromReaderNoAlloc(reader, &needs); }

constexpr std::int32_t NoAllocMaximumSections = 32;
constexpr std::uint32_t NoAllocMaximumHeaderSize = 1024;

struct NoAllocRequirements
{
    std::size_t FileBlockSize;
    void* FileBlock;
    std::int32_t SectionCount;
    // Per section: ExpandedSize rounded up to 4 plus Alignment (0 for an empty section); the codecs
    // write their output in whole 32-bit words.
    std::size_t SectionSizes[NoAllocMaximumSections];
    void* SectionBuffers[NoAllocMaximumSections];
    // The largest of one section's fixup array (with its marshalling array behind it for a big-endian
    // file) and of one compressed section's stored bytes with their padding: the read allocates
    // nothing, so a compressed section's stored bytes wait here while they are expanded into its buffer.
    std::size_t ScratchSize;
    void* Scratch;
};

// Fills the sizes without allocating; logs and answers false for a file it cannot read.
bool GetNoAllocRequirements(ByteReader* reader, NoAllocRequirements* requirements);

// Reads into the caller's memory, which must be at least as large as the requirements of the file say;
// null on failure (the memory stays the caller's, as far as it was filled).
LoadedFile* ReadEntireFileFromReaderNoAlloc(ByteReader* reader, NoAllocRequirements* requirements);
} // namespace modelfile
