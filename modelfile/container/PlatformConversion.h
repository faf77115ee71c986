#pragma once

#include "modelfile/container/PlatformTreeCopy.h"

namespace modelfile
{
struct LoadedFile;
struct MarshallingEntry;
struct PointerFixup;

// Rewrites the whole tree of a file written for another pointer width (or byte order) into a target
// layout, before any fixup is applied: the walk follows the fixups from the root (see PlatformTreeCopy),
// once to size the converted sections and once to write them, and only objects the root reaches are
// carried over. On success every section holds its converted data (owned by the file), the section
// entries carry the new sizes, region boundaries and record counts, each section's fixup and
// marshalling arrays are replaced by new ones of the converted records (memory as LoadFixupArray's,
// freed with FreeFileArray), the header's root references name the converted root and the file's byte
// order flags say whether the data is in the host's order. On failure an error says which step failed,
// every converted byte is released and the file is as it was, apart from its fixup arrays being sorted.
//
//   if (!PlatformConversion(fileFormat, hostFormat, file, fixups, marshalling)) ...discard the file

bool PlatformConversion(const ConversionPlatform& source, const ConversionPlatform& target, LoadedFile* file,
                        PointerFixup** fixupArrays, MarshallingEntry** marshallingArrays);
} // namespace modelfile
