#include "animation/skinning/MeshBinding.h"

#include "animation/math/Matrix4Math.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/MeshRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/skinning/DeformerEntry.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <new>

namespace anim
{
namespace
{
constexpr const char* MeshBindingSourceFile = "gr2_mesh_binding";
// The maps follow the record; the record's size keeps them aligned.
static_assert(sizeof(gr2_mesh_binding) % alignof(std::int32_t) == 0);

std::int32_t BoneBindingCount(const mesh* boundMesh)
{
    return boundMesh != nullptr ? boundMesh->BoneBindingCount : 0;
}

// The allocation's size, or -1 when it is refused.
std::int64_t LayoutBytes(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    const std::int64_t count = BoneBindingCount(boundMesh);
    const std::int64_t maps = fromSkeleton != toSkeleton ? 2 : 1;
    const std::int64_t bytes = static_cast<std::int64_t>(sizeof(gr2_mesh_binding)) +
                               maps * count * static_cast<std::int64_t>(sizeof(std::int32_t));
    // A negative bone binding count comes only from a damaged mesh record. Its binding would carry a
    // negative BoneTotal to everyone who sizes matrix buffers or walks the maps by it (MeshBindingMatrixBytes
    // would answer a negative size), so it is refused like a size that does not fit.
    if (count < 0 || bytes > std::numeric_limits<std::int32_t>::max())
        return -1;
    return bytes;
}

const char* BoneNameOf(const mesh* boundMesh, std::int32_t index)
{
    const bone_binding* bindings = boundMesh->BoneBindings;
    return bindings[index].BoneName;
}

std::int32_t ResolveBone(const skeleton* rig, const char* name, const char* skeletonRole)
{
    std::int32_t index = 0;
    if (FindBoneByName(rig, name, index))
        return index;
    Log(RuntimeLogType::Error, LogOrigin::MeshBinding, MeshBindingSourceFile, __LINE__,
        "NewMeshBinding: Unable to find bone: '%s' in the %s", name != nullptr ? name : "", skeletonRole);
    return 0;
}
// A bone name the skeleton lacks maps to bone 0, so a skeleton without bones can bind no mesh that has
// bone bindings: skinning would reach past the bone matrices. False (with an Error) for such a pair.
bool SkeletonHoldsBones(const mesh* boundMesh, const skeleton* rig, const char* skeletonRole)
{
    if (BoneBindingCount(boundMesh) <= 0 || (rig != nullptr && rig->BoneCount > 0))
        return true;
    Log(RuntimeLogType::Error, LogOrigin::MeshBinding, MeshBindingSourceFile, __LINE__,
        "NewMeshBinding: the %s has no bones for the %d bone bindings of mesh '%s'", skeletonRole,
        BoneBindingCount(boundMesh), boundMesh->Name != nullptr ? boundMesh->Name : "");
    return false;
}

bool SkeletonsHoldBones(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    return SkeletonHoldsBones(boundMesh, toSkeleton, "ToSkeleton") &&
           (fromSkeleton == toSkeleton || SkeletonHoldsBones(boundMesh, fromSkeleton, "FromSkeleton"));
}

bool RangeIsValid(const gr2_mesh_binding* binding, std::int32_t first, std::int32_t count)
{
    const std::int64_t end = static_cast<std::int64_t>(first) + count;
    return first >= 0 && first < binding->BoneTotal && count >= 0 && end <= binding->BoneTotal;
}

// Every bone of the range has a bind inverse in FromSkeleton and a world matrix in the pose. A pose of
// another skeleton, or a FromSkeleton that lost bones since the binding was made, would otherwise be read
// outside its matrices.
bool BonesResolve(const gr2_mesh_binding* binding, const gr2_world_pose* pose, std::int32_t first, std::int32_t count)
{
    const skeleton* from = binding->FromSkeleton;
    for (std::int32_t i = first; i < first + count; ++i)
        if (from == nullptr || binding->FromBoneMap[i] >= from->BoneCount ||
            WorldMatrixOfBone(pose, binding->ToBoneMap[i]) == nullptr)
            return false;
    return true;
}

// The bone's bind inverse, copied out of its packed record.
void BindInverse(const skeleton* rig, std::int32_t boneIndex, float* matrix)
{
    const auto* record = reinterpret_cast<const unsigned char*>(rig->Bones) + boneIndex * sizeof(bone);
    std::memcpy(matrix, record + offsetof(bone, InverseWorldTransform), DeformMatrixBytes);
}
} // namespace

std::int32_t MeshBindingByteSize(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    const std::int64_t bytes = LayoutBytes(boundMesh, fromSkeleton, toSkeleton);
    if (bytes < 0)
    {
        LogParameterCheckFailed(LogOrigin::MeshBinding, MeshBindingSourceFile, __LINE__);
        return 0;
    }
    if (!SkeletonsHoldBones(boundMesh, fromSkeleton, toSkeleton))
        return 0;
    return static_cast<std::int32_t>(bytes);
}

gr2_mesh_binding* LayOutMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton,
                                    void* memory)
{
    // A mesh whose size MeshBindingByteSize refuses (it reported why) gets no binding: memory for an
    // oversized one could not hold its maps (laying them out would write past the block), and a negative
    // bone binding count is a damaged record (see LayoutBytes).
    if (memory == nullptr || LayoutBytes(boundMesh, fromSkeleton, toSkeleton) < 0 ||
        !SkeletonsHoldBones(boundMesh, fromSkeleton, toSkeleton))
        return nullptr;
    const std::int32_t count = BoneBindingCount(boundMesh);
    auto* fromMap = reinterpret_cast<std::int32_t*>(static_cast<unsigned char*>(memory) + sizeof(gr2_mesh_binding));
    const bool crosses = fromSkeleton != toSkeleton;
    std::int32_t* toMap = crosses ? fromMap + count : fromMap;
    auto* binding = new (memory) gr2_mesh_binding{boundMesh, count, fromSkeleton, fromMap, toSkeleton, toMap};
    for (std::int32_t i = 0; i < count; ++i)
    {
        const char* name = BoneNameOf(boundMesh, i);
        toMap[i] = ResolveBone(toSkeleton, name, "ToSkeleton");
        if (crosses)
            fromMap[i] = ResolveBone(fromSkeleton, name, "FromSkeleton");
    }
    return binding;
}

gr2_mesh_binding* NewMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    const std::int32_t bytes = MeshBindingByteSize(boundMesh, fromSkeleton, toSkeleton);
    // A refused mesh (reported by MeshBindingByteSize) gives no binding rather than one laid out in a block
    // of 0 bytes, which could not even hold the record.
    if (bytes == 0)
        return nullptr;
    // The record holds pointers, 8 bytes wide on 64-bit Linux: it needs their alignment, not 4.
    void* memory = RuntimeAllocate(MeshBindingSourceFile, __LINE__, alignof(gr2_mesh_binding), static_cast<std::size_t>(bytes),
                                   Gr2AllocationInstance);
    return LayOutMeshBinding(boundMesh, fromSkeleton, toSkeleton, memory);
}

void DestroyMeshBinding(gr2_mesh_binding* binding)
{
    RuntimeFree(MeshBindingSourceFile, __LINE__, binding);
}

bool MeshBindingCrossesSkeletons(const gr2_mesh_binding* binding)
{
    return binding->FromSkeleton != binding->ToSkeleton;
}

std::int32_t MeshBindingMatrixBytes(const gr2_mesh_binding*, std::int32_t boneCount)
{
    return boneCount * DeformMatrixBytes;
}

void ComputeMeshBindingMatrices(const gr2_mesh_binding* binding, const gr2_world_pose* pose, std::int32_t first,
                                std::int32_t count, float* out)
{
    // Beyond the range checks: missing arguments would be used through null, and bones BonesResolve refuses
    // would be read outside their arrays.
    if (binding == nullptr || pose == nullptr || out == nullptr || !RangeIsValid(binding, first, count) ||
        !BonesResolve(binding, pose, first, count))
    {
        LogParameterCheckFailed(LogOrigin::MeshBinding, MeshBindingSourceFile, __LINE__);
        return;
    }
    for (std::int32_t i = 0; i < count; ++i)
    {
        alignas(16) float inverse[DeformMatrixFloats];
        BindInverse(binding->FromSkeleton, binding->FromBoneMap[first + i], inverse);
        Mat4AffineProduct(out + i * DeformMatrixFloats, inverse, WorldMatrixOfBone(pose, binding->ToBoneMap[first + i]));
    }
}

std::int32_t BindingBoneTotal(const gr2_mesh_binding* binding)
{
    return binding->BoneTotal;
}

const std::int32_t* BindingFromBoneMap(const gr2_mesh_binding* binding)
{
    return binding->FromBoneMap;
}

const skeleton* BindingFromSkeleton(const gr2_mesh_binding* binding)
{
    return binding->FromSkeleton;
}

const std::int32_t* BindingToBoneMap(const gr2_mesh_binding* binding)
{
    return binding->ToBoneMap;
}

const skeleton* BindingToSkeleton(const gr2_mesh_binding* binding)
{
    return binding->ToSkeleton;
}

const mesh* BindingMesh(const gr2_mesh_binding* binding)
{
    return binding->BoundMesh;
}
} // namespace anim
