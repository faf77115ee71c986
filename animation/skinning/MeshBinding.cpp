#include "animation/skinning/MeshBinding.h"

#include "animation/records/MeshRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/skinning/DeformerEntry.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstddef>
#include <limits>
#include <new>

namespace
{
constexpr const char* SourceFile = "gr2_mesh_binding";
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
    RuntimeLog(RuntimeLogType::Error, LogOrigin::MeshBinding, SourceFile, __LINE__,
               "NewMeshBinding: Unable to find bone: '%s' in the %s", name != nullptr ? name : "", skeletonRole);
    return 0;
}
} // namespace

std::int32_t MeshBindingByteSize(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton)
{
    const std::int64_t bytes = LayoutBytes(boundMesh, fromSkeleton, toSkeleton);
    if (bytes < 0)
    {
        LogParameterCheckFailed(LogOrigin::MeshBinding, SourceFile, __LINE__);
        return 0;
    }
    return static_cast<std::int32_t>(bytes);
}

gr2_mesh_binding* LayOutMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton,
                                    void* memory)
{
    if (memory == nullptr || LayoutBytes(boundMesh, fromSkeleton, toSkeleton) < 0)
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
    if (bytes == 0)
        return nullptr;
    void* memory = RuntimeAllocate(SourceFile, __LINE__, alignof(gr2_mesh_binding), static_cast<std::size_t>(bytes),
                                   Gr2AllocationInstance);
    return LayOutMeshBinding(boundMesh, fromSkeleton, toSkeleton, memory);
}

void DestroyMeshBinding(gr2_mesh_binding* binding)
{
    RuntimeFree(SourceFile, __LINE__, binding);
}

bool MeshBindingCrossesSkeletons(const gr2_mesh_binding* binding)
{
    return binding->FromSkeleton != binding->ToSkeleton;
}

std::int32_t MeshBindingMatrixBytes(const gr2_mesh_binding*, std::int32_t boneCount)
{
    return boneCount * DeformMatrixBytes;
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
