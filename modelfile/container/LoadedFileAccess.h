#pragma once

#include "modelfile/types/FileDefinitionValidator.h"

#include <cstdint>
#include <vector>

namespace modelfile
{
class DataTypeMember;
struct LoadedFile;

// What a loaded file offers once read: its root (as stored, or converted to the built-in file-info
// layout), the section that holds an address, and freeing sections or the whole file.
//
//   const void* info = GetFileInfo(file);      // FileInfoType layout
//   ReleaseFileSection(file, 6);               // the discardable section
//   ReleaseFile(file);

struct FileRoot
{
    const DataTypeMember* Type;
    void* Object;
};

// The header's root references resolved; each null when it does not lie in a loaded section.
FileRoot GetFileRoot(const LoadedFile* file);

// The root in the built-in file-info layout: the stored root when the type tag is FileInfoTypeTag (its
// stored definition must have the built-in layout), else converted once (logging "File has run-time type tag of 0x%x, which doesn't match this version of Gr2
// (0x%x).  Automatic conversion will be attempted.") and kept in ConvertedFileInfo. Either way the
// stored tree passes the file validators first (every record, text and definition inside the loaded
// sections): the tree comes from a file, and a damaged one used in place or walked by the conversion
// would be read outside its sections. Null when the root is missing, the tree fails those checks or
// the conversion fails; the file stays usable and the next call tries again.
void* GetFileInfo(LoadedFile* file);

// True when the root and every record, text and definition its tree reaches lie inside the loaded
// sections (what GetFileInfo checks before it reads a stored tree); false without a root. This and
// StoredRootIsUsable are called directly, not through Gr2Api: they are this program's guards against
// damaged files, which a tree used in place must pass, not operations of the reader.
bool FileRootIsSound(const LoadedFile* file);

// The bytes a program writes into a tree that it uses in place (run-time links it binds, say), found by
// walking the tree from its root.
using WrittenFileBytes = std::vector<FileDataRange> (*)(const void* root);

// True when the stored tree can be used in place: its root is sound, its stored definition has the
// layout (names aside; null: any), and the written bytes (null: none) hold only plain values in
// everything checked, else "File tree shares the bytes the program writes with its other data" is
// logged. Writing them then changes no pointer, count or definition that passed.
bool StoredRootIsUsable(const LoadedFile* file, const DataTypeMember* layout, WrittenFileBytes written = nullptr);

// The header's TypeTag; 0 with a parameter-check failure without a header.
std::uint32_t ReadFileTypeTag(const LoadedFile* file);

// The index of the first section whose loaded bytes contain the address, else -1.
std::int32_t FindSectionOfPointer(const LoadedFile* file, const void* address);

// Frees one section's memory unless it is the caller's, and marks it unloaded. An index outside the
// sections is a parameter-check failure.
void ReleaseFileSection(LoadedFile* file, std::int32_t sectionIndex);
void ReleaseAllFileSections(LoadedFile* file);
// Frees every section, the header, the converted root and the file block; null does nothing.
void ReleaseFile(LoadedFile* file);
} // namespace modelfile
