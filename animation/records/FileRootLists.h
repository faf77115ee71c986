#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// The lists of a loaded file's root in the built-in file-info layout (FileInfoType): the elements of an
// array-of-references member such as "Skeletons", "Models" or "Animations", as the runtime takes the
// records a file offers.
//
//   const FileRootList models = GetFileRootList(fileInfo, "Models");
//   for (std::int32_t i = 0; i < models.count; ++i) target = static_cast<const model*>(models.At(i));

namespace anim
{
struct FileRootList
{
    std::int32_t count = 0;
    void* const* elements = nullptr;

    // Element i (null where the file stores none); the array may lie at any address.
    void* At(std::int32_t i) const;
};

// The list of the member with the name; empty when the root is null, has no such member, or the list
// has no elements. Called directly, not through Gr2Api: it reads the project's own file-info layout and
// is not an operation of the runtime.
FileRootList GetFileRootList(const void* fileInfo, const char* name);
} // namespace anim
