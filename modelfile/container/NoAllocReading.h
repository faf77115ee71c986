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
// The reader takes no memory of its own: the file, its fixup and marshalling arrays, a compressed
// section's stored bytes and what checking the definitions that marshalling walks keeps all lie in the
// caller's blocks (only a compressed section's codec takes its working memory from the runtime's
// allocation pair while it expands). ReleaseFile on such a file frees nothing of the caller's.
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
    // The largest of one section's fixup array (for a big-endian file with its marshalling array behind
    // it, and behind that the memory that checks the definitions marshalling walks) and of one
    // compressed section's stored bytes with their padding: the read allocates nothing, so a compressed
    // section's stored bytes wait here while they are expanded into its buffer, and a damaged file's
    // definitions are checked here before marshalling trusts them.
    std::size_t ScratchSize;
    void* Scratch;
};

// Fills the sizes without allocating; logs and answers false for a file it cannot read.
bool GetNoAllocRequirements(ByteReader* reader, NoAllocRequirements* requirements);

// Reads into the caller's memory, which must be at least as large as the requirements of the file say;
// null on failure (the memory stays the caller's, as far as it was filled).
LoadedFile* ReadEntireFileFromReaderNoAlloc(ByteReader* reader, NoAllocRequirements* requirements);
} // namespace modelfile
