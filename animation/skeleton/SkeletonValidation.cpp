#include "animation/skeleton/SkeletonValidation.h"

#include "animation/records/ModelRecords.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"

namespace
{
constexpr const char* SourceFile = "gr2_skeleton";

const char* NameOf(const skeleton& rig)
{
    return rig.Name != nullptr ? rig.Name : "";
}

// The elements of an array-of-references member of the file root (none when it is absent or empty).
struct ReferenceList
{
    std::int32_t count = 0;
    void* const* elements = nullptr;
};

ReferenceList FileRootList(const void* fileInfo, const char* name)
{
    MemberLocation found;
    if (!FindMemberByName(FileInfoType, fileInfo, name, &found))
        return {};
    const auto count = LoadUnaligned<std::int32_t>(found.address);
    auto* const* elements = LoadUnaligned<void* const*>(found.address + sizeof(std::int32_t));
    return count > 0 && elements != nullptr ? ReferenceList{count, elements} : ReferenceList{};
}

bool ValidateIfPresent(const skeleton* rig)
{
    return rig == nullptr || ValidateSkeleton(*rig);
}
} // namespace

bool ValidateSkeleton(const skeleton& rig)
{
    if (rig.BoneCount < 0 || (rig.BoneCount > 0 && rig.Bones == nullptr))
    {
        RuntimeLog(RuntimeLogType::Error, LogOrigin::Skeleton, SourceFile, __LINE__,
                   "Skeleton \"%s\" has %d bones and no bone array", NameOf(rig), rig.BoneCount);
        return false;
    }
    for (std::int32_t b = 0; b < rig.BoneCount; ++b)
    {
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        if (parent < -1 || parent >= b)
        {
            RuntimeLog(RuntimeLogType::Error, LogOrigin::Skeleton, SourceFile, __LINE__,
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
    const ReferenceList skeletons = FileRootList(fileInfo, "Skeletons");
    for (std::int32_t i = 0; i < skeletons.count; ++i)
        if (!ValidateIfPresent(static_cast<const skeleton*>(ReferenceAt(skeletons.elements, i))))
            return false;
    const ReferenceList models = FileRootList(fileInfo, "Models");
    for (std::int32_t i = 0; i < models.count; ++i)
    {
        const auto* owner = static_cast<const model*>(ReferenceAt(models.elements, i));
        if (owner != nullptr && !ValidateIfPresent(owner->Skeleton))
            return false;
    }
    return true;
}
