#pragma once

#include "animation/AnimNamespace.h"

namespace anim
{
struct skeleton;

// Checks skeletons where they first reach the runtime from file data. Every skeleton operation trusts its
// parent indices (compositions, vector track keys and track masks walk the parent chains), so a skeleton
// whose bones break the order would loop for ever or read outside its bones. A skeleton passes when its
// bone count is not negative, its bones are present when it has any, and every bone's parent index is -1
// or the index of an earlier bone (so every chain ends in -1).
//
//   if (!ValidateFileSkeletons(fileRoot)) ...refuse the file

// True when the skeleton passes; otherwise logs why (error, skeleton origin) and answers false.
bool ValidateSkeleton(const skeleton& rig);

// Every skeleton a file root in the built-in layout (FileInfoType) names, in its skeleton list and through
// its models; true when all pass (or there are none). Called directly, not through Gr2Api: it is this
// program's guard against damaged files before the runtime trusts their bones, not an operation of it.
bool ValidateFileSkeletons(const void* fileInfo);
} // namespace anim
