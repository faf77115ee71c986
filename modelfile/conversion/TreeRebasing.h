#pragma once

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Rebases a tree image: a block of records whose pointers hold another base (offsets from the block's
// start, when the engine loads an image as one block, or addresses of a copy elsewhere). Walking from the
// root record, every non-null record pointer, array pointer, array-of-references entry and variant
// object pointer gets the offset added, and so do variant type pointers and, inside the definitions they
// name (and inside the root definition when the image holds it), every ReferenceType (member names and
// strings as asked). Each record (an array's elements
// included), each entry of an array of references and each definition is rebased once. The image comes
// from a file, and a damaged one must not lead the rebase to read or write memory that is not its own:
// that is why its bounds are passed in and a pointer is followed only to a target that lies wholly
// inside them, before or after its rebasing (so rebasing by +d and then by -d restores the tree).
// Definitions outside the image (built-in ones) are used as they are and never rebased.
//
//   RebaseTreePointers(FileInfoType, image, reinterpret_cast<std::intptr_t>(image), true, image, imageSize);

// Replaces one string pointer (a member name or a string member): answers the new value for the old.
using RebaseStringCallback = const char* (*)(void* userData, const char* oldValue);

// True when the walk reached everything; false (logged) when the image ends inside a record or
// definition it leads to, or the records nest too deep. The pointers met up to then stay rebased.
bool RebaseTreePointers(const DataTypeMember* definition, void* object, std::intptr_t offset, bool rebaseStrings,
                        const void* image, std::size_t imageSize);
// Strings and member names are replaced by the callback's answers; offset applies to all other pointers.
bool RebaseTreePointersMappingStrings(const DataTypeMember* definition, void* object, std::intptr_t offset,
                                      RebaseStringCallback stringCallback, void* userData, const void* image,
                                      std::size_t imageSize);
} // namespace modelfile
