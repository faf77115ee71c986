/*
 * Composes bone transforms up the parent chain, looks bones up by name and cuts the bone list for
 * level of detail. The compositions load each element by value from a byte-strided array, so
 * transforms and parent indices can sit inside larger records. One composition walks a single
 * bone's ancestors; the other goes over the bones once and reuses each parent's finished result.
 * Both rely on parents having lower indices than their children.
 */
#include "animation/skeleton/Skeleton.h"

#include "animation/lod/LodFade.h"
#include "animation/records/ModelRecords.h"
#include "animation/tracks/NameComparison.h"
#include "animation/transform/TransformComposition.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/UnalignedAccess.h"

namespace anim
{
namespace
{
constexpr const char* SkeletonSourceFile = "gr2_skeleton";

// Element i of a strided array.
const unsigned char* Element(const void* first, std::int32_t stride, std::int32_t i)
{
    // Widened to ptrdiff_t before the multiplication, so a large stride times index does not
    // overflow 32 bits.
    return static_cast<const unsigned char*>(first) + static_cast<std::ptrdiff_t>(stride) * i;
}

unsigned char* Element(void* first, std::int32_t stride, std::int32_t i)
{
    return static_cast<unsigned char*>(first) + static_cast<std::ptrdiff_t>(stride) * i;
}

gr2_transform TransformAt(const void* first, std::int32_t stride, std::int32_t i)
{
    return LoadUnaligned<gr2_transform>(Element(first, stride, i));
}

std::int32_t ParentAt(const void* first, std::int32_t stride, std::int32_t i)
{
    return LoadUnaligned<std::int32_t>(Element(first, stride, i));
}

// The caller's index doubles as the loop counter, so it is a bone only when the answer is true: an
// empty skeleton misses with 0. Of duplicate names the lowest index wins.
template <typename Equal>
bool FindBone(const skeleton* rig, const char* name, std::int32_t& index, Equal equal)
{
    if (rig == nullptr)
        return false;
    for (index = 0; index < rig->BoneCount; ++index)
        if (equal(rig->Bones[index].Name, name))
            return true;
    return false;
}
} // namespace

void GetBoneWorldTransform(std::int32_t transformStride, const void* transforms, std::int32_t parentStride,
                           const void* parentIndices, std::int32_t boneIndex, gr2_transform& out)
{
    const std::int32_t parent = ParentAt(parentIndices, parentStride, boneIndex);
    if (parent < 0)
    {
        out = TransformAt(transforms, transformStride, boneIndex);
        return;
    }
    MultiplyTransforms(out, TransformAt(transforms, transformStride, parent),
                       TransformAt(transforms, transformStride, boneIndex));
    // Each ancestor goes on the left. With parents {-1, 0, 1}, bone 2 starts as T1 o T2 and this
    // loop makes it T0 o T1 o T2.
    for (std::int32_t ancestor = ParentAt(parentIndices, parentStride, parent); ancestor >= 0;
         ancestor = ParentAt(parentIndices, parentStride, ancestor))
        PreMultiplyTransform(out, TransformAt(transforms, transformStride, ancestor));
}

void BuildSkeletonWorldTransforms(std::int32_t sourceStride, const void* sourceTransforms, std::int32_t parentStride,
                                  const void* parentIndices, std::int32_t boneCount, std::int32_t destinationStride,
                                  void* destinationTransforms)
{
    // Parents come first, so a parent's composed transform is in the destination when its children need
    // it; in place, a root stays what it is.
    for (std::int32_t b = 0; b < boneCount; ++b)
    {
        // Copied before the store below, so in place element b still holds its local transform
        // here.
        gr2_transform world = TransformAt(sourceTransforms, sourceStride, b);
        const std::int32_t parent = ParentAt(parentIndices, parentStride, b);
        if (parent >= 0)
            PreMultiplyTransform(world, TransformAt(destinationTransforms, destinationStride, parent));
        StoreUnaligned(Element(destinationTransforms, destinationStride, b), world);
    }
}

bool FindBoneByName(const skeleton* rig, const char* name, std::int32_t& index)
{
    return FindBone(rig, name, index, NamesEqualExactly);
}

bool FindBoneByNameIgnoringCase(const skeleton* rig, const char* name, std::int32_t& index)
{
    return FindBone(rig, name, index, NamesEqualIgnoringAsciiCase);
}

std::int32_t GetBoneCountForLOD(const skeleton* rig, float allowedError)
{
    if (rig == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Skeleton, SkeletonSourceFile, __LINE__);
        return 0;
    }
    if (allowedError == 0 || rig->LODType == NoSkeletonLOD)
        return rig->BoneCount;
    const float fadeStart = LODBlendRange(allowedError).start;
#pragma GCC unroll 4
    // The result is a prefix, so a later bone with a larger error is dropped too. With errors 5,
    // 2, 1, 4 and a fade start of 2 the answer is 2: an equal error stays. Parents precede
    // children, so no kept bone loses its parent.
    for (std::int32_t b = 0; b < rig->BoneCount; ++b)
        if (rig->Bones[b].LODError < fadeStart)
            return b;
    return rig->BoneCount;
}
} // namespace anim
