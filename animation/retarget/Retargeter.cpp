/*
 * Builds, shares and applies the per-bone maps that carry a pose from one skeleton to another.
 * ObtainRetargeter looks the pair of models up in the shared set and builds an entry on a miss;
 * each successful call adds one reference, which the caller gives back through DropRetargeter.
 * Both change the set and the counts under the animation-runtime lock. RetargetPoseRange takes no
 * lock: the map and offsets stay as built, and the caller's reference keeps them in memory
 * meanwhile.
 */
#include "animation/retarget/Retargeter.h"

#include "animation/math/QuaternionMath.h"
#include "animation/memory/AggregatePlan.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "animation/retarget/RetargeterSet.h"
#include "animation/runtime/AnimationRuntimeLock.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

namespace anim
{
namespace
{
constexpr const char* RetargeterSourceFile = "gr2_retargeter";
// Below every valid bone index, so an unmapped bone passes the upper-bound test in SourceCoversMap
// without a case of its own.
constexpr std::int32_t Unmapped = -1;
constexpr float IdentityScaleShear[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// The record and its arrays are one block aligned to 16 bytes, whatever its parts need.
constexpr std::size_t RetargeterAlignment = 16;

// The process-wide set. Its callers hold the animation-runtime lock: characters are bound while game states
// load on their own thread and the main thread animates others.
RetargeterSet& SharedRetargeters()
{
    static RetargeterSet set;
    return set;
}

bool ModelsCanRetarget(const model* source, const model* target)
{
    return source != nullptr && target != nullptr && source->Skeleton != nullptr && target->Skeleton != nullptr &&
           target->Skeleton->BoneCount > 0 && source->Skeleton->BoneCount > 0;
}

// The record goes into the plan first because DropRetargeter frees the block through the record's
// address. The map and offsets hold nothing usable until BuildRetargeter has written every
// element.
gr2_retargeter* AllocateRetargeter(std::int32_t boneCount)
{
    AggregatePlan plan;
    const std::size_t recordOffset = plan.Add(1, sizeof(gr2_retargeter), alignof(gr2_retargeter));
    const std::size_t mapOffset = plan.Add(boneCount, sizeof(std::int32_t), alignof(std::int32_t));
    const std::size_t offsetsOffset = plan.Add(boneCount, sizeof(gr2_transform), alignof(gr2_transform));
    if (plan.Failed())
        return nullptr;
    auto* block = static_cast<unsigned char*>(
        RuntimeAllocate(RetargeterSourceFile, __LINE__, std::max(plan.Alignment(), RetargeterAlignment), plan.Size(),
                        Gr2AllocationLongTerm));
    if (block == nullptr)
        return nullptr;
    auto* retargeter = new (block + recordOffset) gr2_retargeter{};
    retargeter->BoneCount = boneCount;
    retargeter->BoneMap = new (block + mapOffset) std::int32_t[boneCount];
    retargeter->Offsets = new (block + offsetsOffset) gr2_transform[boneCount];
    return retargeter;
}

gr2_retargeter* BuildRetargeter(const model* source, const model* target)
{
    const skeleton& from = *source->Skeleton;
    const skeleton& to = *target->Skeleton;
    gr2_retargeter* retargeter = AllocateRetargeter(to.BoneCount);
    if (retargeter == nullptr)
        return nullptr;
    retargeter->SourceModel = source;
    retargeter->TargetModel = target;
    for (std::int32_t b = 0; b < to.BoneCount; ++b)
    {
        const gr2_transform targetRest = RestTransform(to, b);
        std::int32_t match = 0;
        if (!FindBoneByName(&from, to.Bones[b].Name, match))
        {
            retargeter->BoneMap[b] = Unmapped;
            // With no source bone to follow, the offset slot holds the finished transform, which
            // RetargetPoseRange copies as it is.
            retargeter->Offsets[b] = targetRest;
            continue;
        }
        gr2_transform inverseSource;
        InvertTransform(inverseSource, RestTransform(from, match));
        retargeter->BoneMap[b] = match;
        // Undoes the source's rest, then applies the target's. With unrotated, unscaled rests at
        // (0, 0, 10) in the source and (0, 0, 12) in the target the offset is (0, 0, 2), so a
        // source bone sampled at (0, 0, 11) puts the target bone at (0, 0, 13).
        MultiplyTransforms(retargeter->Offsets[b], targetRest, inverseSource);
    }
    return retargeter;
}

bool SourceCoversMap(const gr2_local_pose& source, const gr2_retargeter& retargeter, std::int32_t first,
                     std::int32_t count)
{
    for (std::int32_t b = first; b < first + count; ++b)
        if (retargeter.BoneMap[b] >= source.TransformCount)
            return false;
    return true;
}
} // namespace

gr2_retargeter* ObtainRetargeter(const model* source, const model* target)
{
    if (!ModelsCanRetarget(source, target))
    {
        LogParameterCheckFailed(LogOrigin::Retargeter, RetargeterSourceFile, __LINE__);
        return nullptr;
    }
    // Held from the lookup to the insertion, so that two threads asking for the same new pair
    // cannot both build and insert it.
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    if (gr2_retargeter* shared = SharedRetargeters().Find(source, target))
    {
        ++shared->ReferenceCount;
        return shared;
    }
    gr2_retargeter* retargeter = BuildRetargeter(source, target);
    if (retargeter == nullptr)
        return nullptr;
    // This one reference is the caller's; the set itself counts none, so the last DropRetargeter
    // takes the entry out.
    retargeter->ReferenceCount = 1;
    SharedRetargeters().Insert(retargeter);
    return retargeter;
}

void DropRetargeter(gr2_retargeter* retargeter)
{
    if (retargeter == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> guard(AnimationRuntimeLock());
    if (--retargeter->ReferenceCount > 0)
        return;
    // Unlinking comes before freeing, because the set's links lie inside the record.
    SharedRetargeters().Remove(retargeter);
    RuntimeFree(RetargeterSourceFile, __LINE__, retargeter);
}

// Reads all it needs of the source before the first write to result, which lets the two be the
// same object. The position takes the offset's rotation and then its translation; scale-shear is
// worked out separately.
void RetargetBoneTransform(gr2_transform& result, const gr2_transform& source, const gr2_transform& offset)
{
    float position[3] = {source.Position[0], source.Position[1], source.Position[2]};
    if ((offset.Flags & HasOrientation) != 0)
        RotateVectorByQuaternion(position, offset.Orientation);
    for (int k = 0; k < 3; ++k)
        position[k] += offset.Position[k];
    float orientation[4];
    QuatProduct(orientation, source.Orientation, offset.Orientation);
    if (((source.Flags | offset.Flags) & HasScaleShear) == 0)
    {
        SetFullTransform(result, position, orientation, IdentityScaleShear);
        result.Flags &= ~HasScaleShear;
        return;
    }
    // The source's scale-shear alone, turned back by the offset's rotation, then carried by the offset.
    gr2_transform stretch = IdentityTransform;
    for (int k = 0; k < 9; ++k)
        stretch.ScaleShear[k] = source.ScaleShear[k];
    // Negating x, y and z and keeping w gives the conjugate, which for a unit quaternion is the
    // inverse rotation.
    stretch.Orientation[0] = -offset.Orientation[0];
    stretch.Orientation[1] = -offset.Orientation[1];
    stretch.Orientation[2] = -offset.Orientation[2];
    stretch.Orientation[3] = offset.Orientation[3];
    gr2_transform carried;
    MultiplyTransforms(carried, offset, stretch);
    SetFullTransform(result, position, orientation, carried.ScaleShear);
}

// The range checks subtract first instead of adding it to count, so a huge count cannot overflow:
// with 10 transforms and first 8, a count of 3 fails against 2. SourceCoversMap stands last
// because it indexes the map with the range checked before it. Source and target should be
// separate poses, since a bone written early in the loop may be the source of a later one.
bool RetargetPoseRange(const gr2_local_pose* sourcePose, gr2_local_pose* targetPose, std::int32_t first, std::int32_t count,
                       const gr2_retargeter* retargeter)
{
    // Beyond the range checks: a range past the retargeter's map, or a source pose without a mapped bone,
    // would be read outside them, and missing arguments through null.
    if (sourcePose == nullptr || targetPose == nullptr || retargeter == nullptr || first < 0 || count < 0 ||
        count > targetPose->TransformCount - first || count > retargeter->BoneCount - first ||
        !SourceCoversMap(*sourcePose, *retargeter, first, count))
    {
        LogParameterCheckFailed(LogOrigin::Retargeter, RetargeterSourceFile, __LINE__);
        return false;
    }
    for (std::int32_t b = first; b < first + count; ++b)
    {
        gr2_transform& target = targetPose->Transforms[b].Transform;
        const std::int32_t source = retargeter->BoneMap[b];
        if (source == Unmapped)
            target = retargeter->Offsets[b];
        else
            RetargetBoneTransform(target, sourcePose->Transforms[source].Transform, retargeter->Offsets[b]);
    }
    return true;
}
} // namespace anim
