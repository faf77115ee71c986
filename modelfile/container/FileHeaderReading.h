#pragma once

#include "modelfile/container/ContainerFormat.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
struct ByteReader;

// Reading a container's magic block, header and section array, shared by the whole-file read, the
// caller-memory read and the checksum check (each reports the outcomes in its own words). The header
// words and the section entries come out in host byte order, the header widened to revision 7. The
// checks of one section entry against the file (SectionDataFault, StoredRangeInFile) are here too:
// whoever sizes memory by an entry's values checks them first (see SectionDataFault).
//
//   MagicFacts magic;
//   if (ReadMagicFacts(reader, &magic) == HeaderReadStatus::Read) ...

enum class HeaderReadStatus
{
    Read,
    MagicUnreadable,
    MagicUnknown,
    UnknownHeaderFormat,
    HeaderUnreadable,
    // The header was read, but its section array runs past the stored header.
    SectionArrayOutside,
};

struct MagicFacts
{
    // The file's magic block, its magic canonicalized.
    MagicBlock block;
    // In host byte order.
    std::uint32_t headerSize;
    std::uint32_t storedHeaderFormat;
    bool isByteReversed;
    bool pointerWidthDiffers;
};

// Reads and identifies the 32-byte magic block and checks HeaderFormat.
HeaderReadStatus ReadMagicFacts(ByteReader* reader, MagicFacts* facts);

// The header bytes as stored (header and section array) and the memory they need once widened.
std::size_t StoredHeaderBytes(const MagicFacts& facts);
std::size_t HeaderBufferCapacity(const MagicFacts& facts);
// Whether the stored header size lies between the smallest header with a section count and the largest
// header any file has (1 MiB).
bool StoredHeaderSizeValid(const MagicFacts& facts);

// Reads the stored header and section array into the buffer (HeaderBufferCapacity bytes, 4-byte
// aligned), turns its words into host order and widens an older header. HeaderUnreadable for a short
// read or a header without the words up to SectionCount; SectionArrayOutside for a section array that
// does not fit (the header's words are then in the buffer, in host order).
HeaderReadStatus ReadHeaderInto(ByteReader* reader, const MagicFacts& facts, void* buffer);

// The whole-file read's header step: the header in its own block (purpose Gr2AllocationFileData), or
// null with the error logged. FreeFileHeader releases it. Not entries of Gr2Api: a step inside the
// whole-file read; outside code reads a header with Gr2Api::ReadPartialFileFromReader.
FileHeader* ReadFileHeader(ByteReader* reader, MagicFacts* facts);
void FreeFileHeader(FileHeader* header);

// The reader's size, or the largest position a reader can deliver when it cannot tell.
std::int64_t ReaderByteCount(ByteReader* reader);

// Whether size bytes at offset lie within a file of fileSize bytes.
bool StoredRangeInFile(std::uint32_t offset, std::uint64_t size, std::int64_t fileSize);
// What is wrong with the section's stored bytes and its expanded layout, or null: its stored bytes lie
// outside the file, its expanded size is too large, a plain section does not store exactly its expanded
// bytes, a loaded section's alignment (SectionAlignment) is not a power of two up to 4096, or its value
// regions lie outside it. An empty section has no fault.
const char* SectionDataFault(const SectionEntry& entry, std::int64_t fileSize);
// The alignment a section's memory gets: the entry's, raised to 4 for an entry that gives less (0, 1 or
// 2), since the records are read in place as 32-bit words.
std::uint32_t SectionAlignment(const SectionEntry& entry);
// True when every section entry suits the file (SectionDataFault, and its fixup and marshalling arrays
// within it); else logs what is wrong as an error. For the caller-memory read, which sizes every block
// from the header before it reads anything.
bool ValidateSectionArray(const FileHeader* header, std::int64_t fileSize);

// Bytes of the reader delivered in full at a position; false for a short read.
bool ReadExactly(ByteReader* reader, std::uint32_t position, std::size_t count, void* destination);

// Reverses every 32-bit word of the bytes (a trailing partial word stays).
void ReverseWords(void* bytes, std::size_t size);
} // namespace modelfile
