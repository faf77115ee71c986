#pragma once

#include <cstdint>

namespace modelfile
{
struct ByteReader;
struct FileReference;
struct LoadedFile;
struct MarshallingEntry;
struct PointerFixup;

// Loading one section of a file and the two in-memory passes over it, for the whole-file reads and for
// callers that load sections themselves. A section or array whose entry does not suit the file
// (SectionDataFault, an array outside the file) fails to load before anything is allocated for it; a
// fixup array says so in the log. Every stored place is checked before it is used: a fixup's
// source (plus the pointer it writes) and its target, and every marshalled object and its definition,
// must lie in loaded sections; a violation logs an error and answers false. A fixup into a section that
// is not loaded (an empty one, or one not loaded yet) stores null.
//
//   LoadSection(reader, file, 0);
//   PointerFixup* fixups = LoadFixupArray(reader, file, 0, nullptr, &loaded);
//   ApplySectionFixups(file, 0, fixups);
//   FreeFileArray(fixups);

// Loads section i into callerMemory (at least ExpandedSize rounded up to 4 bytes, aligned to the
// section's Alignment) or, without it, into memory of its own. An empty section loads as success with
// a null address; a loaded one only warns. Data of a big-endian file has its regions reversed. The form
// without memory needs a reader; the caller-memory form needs one only for a section with bytes to read.
bool LoadSection(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex, void* callerMemory);
bool LoadSection(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex);
// The caller-memory read's form: the stored bytes of a compressed section go through compressedScratch
// (DataSize plus CompressedPaddingSize bytes) when it is given, instead of memory of its own.
bool LoadSectionInto(ByteReader* reader, LoadedFile* file, std::int32_t sectionIndex, void* callerMemory,
                     void* compressedScratch);

// Section i's fixup or marshalling array in host byte order, into callerMemory or memory of its own
// (purpose Gr2AllocationTemporary); null with loaded true for an empty array, null with loaded false
// when it cannot be read.
PointerFixup* LoadFixupArray(ByteReader* reader, const LoadedFile* file, std::int32_t sectionIndex,
                             void* callerMemory, bool* loaded);
MarshallingEntry* LoadMarshallingArray(ByteReader* reader, const LoadedFile* file, std::int32_t sectionIndex,
                                       void* callerMemory, bool* loaded);
// Frees an array the two loaders allocated (null is ignored).
void FreeFileArray(void* array);

// Stores every fixup's target address into section i.
bool ApplySectionFixups(LoadedFile* file, std::int32_t sectionIndex, const PointerFixup* fixups);

// For a big-endian file whose section i is not marshalled yet: reverses the objects its entries name by
// their definitions (which must pass the definition validator), marks it marshalled and applies its
// fixups again (the walk reverses pointer slots too). The caller-memory read hands it checkingMemory
// (FileDefinitionValidator::StorageSize bytes, aligned to its StorageAlignment), where the definition
// validator then keeps what it checks.
bool MarshalSection(LoadedFile* file, std::int32_t sectionIndex, const PointerFixup* fixups,
                    const MarshallingEntry* marshallingEntries, void* checkingMemory = nullptr);

// Reverses every 32-bit word in [0, region16Start) and every 16-bit value in [region16Start,
// region8Start); the expanded size is not used.
void ReverseSectionRegions(std::uint32_t region16Start, std::uint32_t region8Start, std::uint32_t expandedSize,
                           void* data);

// The address of byteCount bytes at the reference, when they lie in a loaded section; else null.
void* ResolveFileReference(const LoadedFile* file, const FileReference& reference, std::uint64_t byteCount);
} // namespace modelfile
