/*
 * Rejects skeletons whose bone array or parent order would break the parent-chain walks. A file is
 * checked through its skeleton list first and then through the skeleton each model points to,
 * stopping at the first failure, so one bad skeleton fails the whole file.
 */
#include "animation/skeleton/SkeletonValidation.h"

#include "animation/records/FileRootLists.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr const char* SkeletonValidationSourceFile = "gr2_skeleton";

const char* NameOf(const skeleton& rig)
{
    return rig.Name != nullptr ? rig.Name : "";
}

// An empty slot in a list, or a model without a skeleton, does not fail the file.
bool ValidateIfPresent(const skeleton* rig)
{
    return rig == nullptr || ValidateSkeleton(*rig);
}
} // namespace

bool ValidateSkeleton(const skeleton& rig)
{
    if (rig.BoneCount < 0 || (rig.BoneCount > 0 && rig.Bones == nullptr))
    {
        Log(RuntimeLogType::Error, LogOrigin::Skeleton, SkeletonValidationSourceFile, __LINE__,
            "Skeleton \"%s\" has %d bones and no bone array", NameOf(rig), rig.BoneCount);
        return false;
    }
    for (std::int32_t b = 0; b < rig.BoneCount; ++b)
    {
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        // Bone 3 may have parent -1, 0, 1 or 2, and bone 0 only -1. Indices thus fall at every
        // step up a chain, which rules out cycles and self-parents.
        if (parent < -1 || parent >= b)
        {
            Log(RuntimeLogType::Error, LogOrigin::Skeleton, SkeletonValidationSourceFile, __LINE__,
                "Skeleton \"%s\": bone %d has the parent index %d, which is not an earlier bone", NameOf(rig),
                b, parent);
            return false;
        }
    }
    return true;
}

bool ValidateFileSkeletons(const void* fileInfo)
{
    if (fileInfo == nullptr)
        return true;
    const FileRootList skeletons = GetFileRootList(fileInfo, "Skeletons");
    for (std::int32_t i = 0; i < skeletons.count; ++i)
        if (!ValidateIfPresent(static_cast<const skeleton*>(skeletons.At(i))))
            return false;
    const FileRootList models = GetFileRootList(fileInfo, "Models");
    for (std::int32_t i = 0; i < models.count; ++i)
    {
        const auto* owner = static_cast<const model*>(models.At(i));
        if (owner != nullptr && !ValidateIfPresent(owner->Skeleton))
            return false;
    }
    return true;
}
} // namespace anim
