#pragma once

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Turns a raw image of a record tree into a native tree. The image holds the tree as a 32-bit
// little-endian program wrote it: the root record at offset 0, no header, and in every pointer slot the
// byte offset of its target from the image's start (0 for null); variant references carry type
// definitions stored in the image as 32-bit member records. Such slots cannot hold this program's
// addresses, so the image is walked like a file of the other pointer width (see PlatformTreeCopy), its
// stored offsets standing where a file's fixups stand, and the reachable records, arrays, texts and
// definitions are laid out again in one new block from AllocateFileBlock, root first, every pointer
// resolved; the caller frees the block (which is the root) with FreeFileBlock. Strings are followed only
// when followStrings is set (otherwise their slots keep the stored 32-bit value); definition names
// always are. The image is only read. Null, with an error in the runtime's log, when an offset or a
// record leaves the image or the tree cannot be laid out.
//
//   void* info = ConvertRawImage(FileInfoType, image, imageSize, true);
//   ...
//   FreeFileBlock(info);
void* ConvertRawImage(const DataTypeMember* rootType, const void* image, std::size_t imageSize, bool followStrings);
} // namespace modelfile
