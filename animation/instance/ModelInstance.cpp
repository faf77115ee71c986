/*
 * Makes and frees model instances and, on request, their per-bone mirror cache. An instance
 * borrows its model and skeleton by pointer, so both must outlive it, while it owns its bindings
 * and the cache. InstantiateModel must run before any control is bound, since it sets up the empty
 * binding ring that binding and freeing rely on.
 */
#include "animation/instance/ModelInstance.h"

#include "animation/memory/FixedAllocator.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstdint>

namespace anim
{
namespace
{
constexpr const char* ModelInstanceSourceFile = "gr2_model_instance";
constexpr std::int32_t InstancesPerBlock = 16;
constexpr std::size_t InstanceAlignment = 16;
constexpr std::size_t MirrorCacheAlignment = 4;

FixedAllocator& InstanceAllocator()
{
    static FixedAllocator allocator(sizeof(gr2_model_instance), InstancesPerBlock, ModelInstanceSourceFile);
    return allocator;
}

bool IsAligned(const void* memory)
{
    // An address ending in hex 8 leaves remainder 8 and fails; one ending in 0 passes.
    return reinterpret_cast<std::uintptr_t>(memory) % InstanceAlignment == 0;
}
} // namespace

gr2_model_instance* InstantiateModel(const model* source)
{
    if (source == nullptr || source->Skeleton == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelInstanceSourceFile, __LINE__);
        return nullptr;
    }
    auto* instance = static_cast<gr2_model_instance*>(FixedAllocate(InstanceAllocator()));
    if (instance == nullptr)
        return nullptr;
    // Tested before any field is written, so giving the block back is the only undoing needed.
    if (!IsAligned(instance))
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelInstanceSourceFile, __LINE__);
        FixedFree(InstanceAllocator(), instance);
        return nullptr;
    }
    const skeleton* rig = source->Skeleton;
    // The block is raw memory and no constructor runs, so each field is set by hand here; a field
    // added to the struct needs its own line.
    instance->Model = source;
    instance->CachedSkeleton = rig;
    instance->CachedBones = rig->Bones;
    // A snapshot of the count, which later sizes the mirror cache; a skeleton whose bones change
    // afterwards would not be followed.
    instance->CachedBoneCount = rig->BoneCount;
    InitializeBindingSentinel(instance->BindingSentinel, instance);
    instance->MirrorTransformCache = nullptr;
    return instance;
}

void FreeModelInstance(gr2_model_instance* instance)
{
    if (instance == nullptr)
        return;
    // Goes first, because each binding still points at this instance and its Release callback may
    // reach it through that pointer. The sentinel anchoring the ring is also inside the block
    // freed last.
    FreeModelInstanceBindings(instance);
    RuntimeFree(ModelInstanceSourceFile, __LINE__, instance->MirrorTransformCache);
    FixedFree(InstanceAllocator(), instance);
}

const model* GetSourceModel(const gr2_model_instance* instance)
{
    return instance->Model;
}

const skeleton* GetSourceSkeleton(const gr2_model_instance* instance)
{
    return instance->CachedSkeleton;
}

void CreateMirrorTransformCache(gr2_model_instance* instance)
{
    if (instance == nullptr || instance->Model == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Model, ModelInstanceSourceFile, __LINE__);
        return;
    }
    // Repeated calls keep the existing cache, so pointers to it stay good until the instance is
    // freed.
    if (instance->MirrorTransformCache != nullptr)
        return;
    const std::int32_t bones = instance->CachedBoneCount;
    instance->MirrorTransformCache = static_cast<gr2_transform*>(
        RuntimeAllocate(ModelInstanceSourceFile, __LINE__, MirrorCacheAlignment,
                        sizeof(gr2_transform) * static_cast<std::size_t>(bones), Gr2AllocationInstance));
    // Nothing is returned to the caller, who has to test MirrorTransformCache for null before
    // using it; a later call tries the allocation again.
    if (instance->MirrorTransformCache == nullptr)
        Log(RuntimeLogType::Error, LogOrigin::Model, ModelInstanceSourceFile, __LINE__,
            "CreateMirrorTransformCache: Unable to allocate a mirror cache of %d bones", bones);
}
} // namespace anim
