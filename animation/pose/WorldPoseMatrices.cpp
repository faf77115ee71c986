#include "animation/pose/WorldPoseMatrices.h"

#include "animation/math/Matrix4Math.h"
#include "animation/memory/AggregatePlan.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "platform/cpu/Prefetch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace anim
{
namespace
{
constexpr const char* WorldPoseSourceFile = "gr2_world_pose";
constexpr const char* MatrixArraySourceFile = "gr2_matrix_array";
constexpr std::size_t MatrixBytes = sizeof(float) * WorldMatrixFloats;
constexpr std::int32_t WorldPoseNoParent = -1;

constexpr float WorldPoseIdentityMatrix[WorldMatrixFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct WorldPosePoseLayout
{
    std::size_t worldOffset = 0;
    std::size_t compositeOffset = 0;
    std::size_t size = 0;
    bool failed = true;
};

WorldPosePoseLayout PlanPose(std::int32_t boneCount, bool withoutComposites)
{
    AggregatePlan plan;
    plan.Add(1, sizeof(gr2_world_pose), alignof(gr2_world_pose));
    WorldPosePoseLayout layout;
    layout.worldOffset = plan.Add(boneCount, MatrixBytes, WorldPoseAlignment);
    if (!withoutComposites)
        layout.compositeOffset = plan.Add(boneCount, MatrixBytes, WorldPoseAlignment);
    layout.size = plan.Size();
    layout.failed = plan.Failed();
    return layout;
}

bool WorldPoseIsAligned(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory) % WorldPoseAlignment == 0;
}

void WorldPoseParameterCheckFailed(std::int32_t line)
{
    LogParameterCheckFailed(LogOrigin::WorldPose, WorldPoseSourceFile, line);
}

// [first, first + count) lies within [0, total).
bool RangeWithin(std::int32_t first, std::int32_t count, std::int32_t total)
{
    return first >= 0 && count >= 0 && first <= total && count <= total - first;
}

gr2_world_pose* MakePose(std::int32_t boneCount, bool withoutComposites)
{
    const std::int32_t size = WorldPoseByteSize(boneCount, withoutComposites);
    if (size == 0)
        return nullptr;
    void* block =
        RuntimeAllocate(WorldPoseSourceFile, __LINE__, WorldPoseAlignment, static_cast<std::size_t>(size), Gr2AllocationInstance);
    if (block == nullptr)
        return nullptr;
    return LayOutWorldPose(boneCount, withoutComposites, block);
}

// The matrix that stands above the roots, 16-byte aligned.
struct alignas(WorldPoseAlignment) OffsetMatrix
{
    explicit OffsetMatrix(const float* offset)
    {
        std::memcpy(values, offset != nullptr ? offset : WorldPoseIdentityMatrix, MatrixBytes);
    }
    float values[WorldMatrixFloats];
};

float* WorldMatrixAt(const gr2_world_pose& world, std::int32_t boneIndex)
{
    return world.WorldTransforms + static_cast<std::ptrdiff_t>(boneIndex) * WorldMatrixFloats;
}

const float* ParentMatrix(const skeleton& rig, std::int32_t boneIndex, const OffsetMatrix& offset,
                          const gr2_world_pose& world)
{
    const std::int32_t parent = rig.Bones[boneIndex].ParentIndex;
    return parent == WorldPoseNoParent ? offset.values : WorldMatrixAt(world, parent);
}

// World matrices of the range, each bone's transform from transformOf(b).
template <typename TransformOf>
void BuildRange(const skeleton& rig, std::int32_t first, std::int32_t count, const float* offset, gr2_world_pose& world,
                TransformOf transformOf)
{
    const OffsetMatrix above(offset);
    for (std::int32_t b = first; b < first + count; ++b)
        BuildWorldMatrix(transformOf(b), ParentMatrix(rig, b, above, world), WorldMatrixAt(world, b));
}

// The bone's bind-pose inverse, copied out of its packed record.
struct alignas(WorldPoseAlignment) InverseWorld
{
    InverseWorld(const skeleton& rig, std::int32_t boneIndex)
    {
        std::memcpy(values,
                    reinterpret_cast<const unsigned char*>(rig.Bones + boneIndex) + offsetof(bone, InverseWorldTransform),
                    MatrixBytes);
    }
    float values[WorldMatrixFloats];
};

// A composite output form: the product that writes it and the floats it takes per bone.
struct CompositeForm
{
    void (*product)(float* out, const float* a, const float* b);
    std::int32_t stride;
};
constexpr CompositeForm FourByFour{&Mat4AffineProduct, WorldMatrixFloats};
constexpr CompositeForm ThreeByFour{&Mat4AffineProduct3x4, CompositeMatrix3x4Floats};

// The composite of the bone into out.
// The composites of count bones, bone i being bones(i), packed into the buffer.
template <typename BoneAt>
void WriteComposites(const skeleton& rig, const gr2_world_pose& world, std::int32_t count, BoneAt bones,
                     const CompositeForm& form, float* buffer)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        const std::int32_t b = bones(i);
        const InverseWorld inverse(rig, b);
        form.product(buffer + static_cast<std::ptrdiff_t>(i) * form.stride, inverse.values, WorldMatrixAt(world, b));
    }
}

void WriteCompositeRange(const skeleton& rig, std::int32_t first, std::int32_t count, const gr2_world_pose& world,
                         const CompositeForm& form, float* buffer)
{
    WriteComposites(rig, world, count, [first](std::int32_t i) { return first + i; }, form, buffer);
}

// Skinning reads the composites, often on a worker's core, so their lines are shared there when the next
// build comes; claimed before the world matrices are built, they are ours again by the time
// FillComposites writes them (see PrefetchForWriting).
void ClaimComposites(const gr2_world_pose& world, std::int32_t first, std::int32_t count)
{
    if (world.CompositeTransforms != nullptr && count > 0)
        PrefetchForWriting(world.CompositeTransforms + static_cast<std::ptrdiff_t>(first) * WorldMatrixFloats,
                           static_cast<std::size_t>(count) * MatrixBytes);
}

void FillComposites(const skeleton& rig, std::int32_t first, std::int32_t count, gr2_world_pose& world)
{
    if (world.CompositeTransforms != nullptr)
        WriteCompositeRange(rig, first, count, world, FourByFour,
                            world.CompositeTransforms + static_cast<std::ptrdiff_t>(first) * WorldMatrixFloats);
}

bool PoseRangeValid(const skeleton& rig, std::int32_t first, std::int32_t count, const gr2_world_pose& world)
{
    return RangeWithin(first, count, rig.BoneCount) && count <= world.BoneCount - first;
}

bool WriteRangeValid(const skeleton& rig, std::int32_t first, std::int32_t count, const gr2_world_pose& world,
                     const float* buffer)
{
    return buffer != nullptr && PoseRangeValid(rig, first, count, world) && WorldPoseIsAligned(world.WorldTransforms) &&
           WorldPoseIsAligned(buffer);
}

bool ListValid(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones, std::int32_t count,
               const float* buffer)
{
    if (buffer == nullptr || bones == nullptr || count < 0 || count > rig.BoneCount || count > world.BoneCount ||
        !WorldPoseIsAligned(buffer))
        return false;
    // Each listed bone indexes the skeleton's bones and the pose's world array: a damaged list with an index
    // outside either would read outside that array, so such a list is refused before anything is written.
    // The min copies: the packed skeleton's count may lie where no reference to it can bind.
    const std::int32_t limit = std::min({rig.BoneCount, world.BoneCount});
    return std::all_of(bones, bones + count, [limit](std::int32_t b) { return b >= 0 && b < limit; });
}

void WriteCheckedRange(const skeleton& rig, std::int32_t first, std::int32_t count, const gr2_world_pose& world,
                       float* buffer, const CompositeForm& form)
{
    if (!WriteRangeValid(rig, first, count, world, buffer))
        return WorldPoseParameterCheckFailed(__LINE__);
    WriteCompositeRange(rig, first, count, world, form, buffer);
}

void WriteCheckedList(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones, std::int32_t count,
                      float* buffer, const CompositeForm& form)
{
    if (!ListValid(rig, world, bones, count, buffer))
        return WorldPoseParameterCheckFailed(__LINE__);
    WriteComposites(rig, world, count, [bones](std::int32_t i) { return bones[i]; }, form, buffer);
}

// The matrices of the range, bone b from the local pose below the valid end, and with withComposites their
// composites. The caller has checked the range.
void BuildMatricesFromPose(const skeleton& rig, std::int32_t first, std::int32_t count, std::int64_t validEnd,
                           const gr2_local_pose& pose, const float* offset, gr2_world_pose& world, bool withComposites)
{
    if (withComposites)
        ClaimComposites(world, first, count);
    BuildRange(rig, first, count, offset, world, [&](std::int32_t b) {
        return b < validEnd ? pose.Transforms[b].Transform : RestTransform(rig, b);
    });
    if (withComposites)
        FillComposites(rig, first, count, world);
}

float* MakeMatrices(const char* sourceFile, std::int32_t matrixCount)
{
    AggregatePlan plan;
    plan.Add(matrixCount, MatrixBytes, WorldPoseAlignment);
    if (matrixCount <= 0 || plan.Failed())
    {
        LogParameterCheckFailed(LogOrigin::WorldPose, sourceFile, __LINE__);
        return nullptr;
    }
    return static_cast<float*>(
        RuntimeAllocate(sourceFile, __LINE__, WorldPoseAlignment, plan.Size(), Gr2AllocationInstance));
}
} // namespace

std::int32_t WorldPoseByteSize(std::int32_t boneCount, bool withoutComposites)
{
    const WorldPosePoseLayout layout = PlanPose(boneCount, withoutComposites);
    return layout.failed ? 0 : static_cast<std::int32_t>(layout.size);
}

gr2_world_pose* LayOutWorldPose(std::int32_t boneCount, bool withoutComposites, void* memory)
{
    const WorldPosePoseLayout layout = PlanPose(boneCount, withoutComposites);
    // The record itself holds pointers: a place not aligned for it cannot hold it at all, whereas
    // unaligned matrix buffers only cost speed and are reported.
    if (memory == nullptr || layout.failed || reinterpret_cast<std::uintptr_t>(memory) % alignof(gr2_world_pose) != 0)
    {
        WorldPoseParameterCheckFailed(__LINE__);
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(memory);
    auto* world = reinterpret_cast<float*>(block + layout.worldOffset);
    float* composite = withoutComposites ? nullptr : reinterpret_cast<float*>(block + layout.compositeOffset);
    if (!WorldPoseIsAligned(world))
        Log(RuntimeLogType::Warning, LogOrigin::WorldPose, WorldPoseSourceFile, __LINE__,
            "world_pose WorldTransformBuffer is unaligned");
    if (composite != nullptr && !WorldPoseIsAligned(composite))
        Log(RuntimeLogType::Warning, LogOrigin::WorldPose, WorldPoseSourceFile, __LINE__,
            "world_pose CompositeTransformBuffer is unaligned");
    return new (block) gr2_world_pose{boneCount, world, composite};
}

gr2_world_pose* MakeWorldPose(std::int32_t boneCount)
{
    return MakePose(boneCount, false);
}

gr2_world_pose* MakeWorldPoseWorldOnly(std::int32_t boneCount)
{
    return MakePose(boneCount, true);
}

void DestroyWorldPose(gr2_world_pose* pose)
{
    RuntimeFree(WorldPoseSourceFile, __LINE__, pose);
}

float* MakeMatrixArray(std::int32_t matrixCount)
{
    return MakeMatrices(MatrixArraySourceFile, matrixCount);
}

void DestroyMatrixArray(float* matrices)
{
    RuntimeFree(MatrixArraySourceFile, __LINE__, matrices);
}

float* MakeCompositeMatrixArray(std::int32_t matrixCount)
{
    return MakeMatrices(MatrixArraySourceFile, matrixCount);
}

void DestroyCompositeMatrixArray(float* matrices)
{
    RuntimeFree(MatrixArraySourceFile, __LINE__, matrices);
}

std::int32_t WorldPoseBoneTotal(const gr2_world_pose* pose)
{
    return pose->BoneCount;
}

float* WorldMatrixOfBone(const gr2_world_pose* pose, std::int32_t boneIndex)
{
    // A negative bone would address memory before the array.
    if (boneIndex < 0 || boneIndex >= pose->BoneCount)
        return nullptr;
    return WorldMatrixAt(*pose, boneIndex);
}

float* CompositeMatrixOfBone(const gr2_world_pose* pose, std::int32_t boneIndex)
{
    if (boneIndex < 0 || boneIndex >= pose->BoneCount || pose->CompositeTransforms == nullptr)
        return nullptr;
    return pose->CompositeTransforms + static_cast<std::ptrdiff_t>(boneIndex) * WorldMatrixFloats;
}

float* WorldMatrixArray(const gr2_world_pose* pose)
{
    return pose->WorldTransforms;
}

float* CompositeMatrixArray(const gr2_world_pose* pose)
{
    return pose->CompositeTransforms;
}

void ComputeWorldPose(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, const gr2_local_pose& pose,
                      const float* offset, gr2_world_pose& world)
{
    ComputeWorldPosePartial(rig, firstBone, boneCount, firstBone, boneCount, pose, offset, world);
}

void ComputeWorldPosePartial(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                             std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose& pose,
                             const float* offset, gr2_world_pose& world)
{
    // The range starts at a bone of the skeleton, also when it is empty; a negative count builds nothing.
    const std::int64_t end = std::int64_t{firstBone} + boneCount;
    if (firstBone < 0 || firstBone >= rig.BoneCount || end > rig.BoneCount)
        return WorldPoseParameterCheckFailed(__LINE__);
    // Two bounds besides the skeleton's: the matrices are written into the world pose's array, and every bone
    // below the valid end is read from the local pose's entries, so a range past the world pose or a valid
    // end past the local pose would write or read outside that block. A valid end below 0 only means that
    // every bone takes its rest transform.
    const std::int64_t validEnd = std::int64_t{firstValid} + validCount;
    if (end > world.BoneCount || validEnd > pose.TransformCount)
        return WorldPoseParameterCheckFailed(__LINE__);
    BuildMatricesFromPose(rig, firstBone, boneCount, validEnd, pose, offset, world, true);
}

void ComputeWorldMatricesOnly(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                              std::int32_t firstValid, std::int32_t validCount, const gr2_local_pose& pose,
                              const float* offset, gr2_world_pose& world)
{
    // Only the end of the valid range matters: every bone below it is read from the local pose, so an end
    // past the pose would read past its entries; its first bone and its count alone need not be in range.
    const std::int64_t validEnd = std::int64_t{firstValid} + validCount;
    if (!PoseRangeValid(rig, firstBone, boneCount, world) || validEnd < 0 || validEnd > pose.TransformCount)
        return WorldPoseParameterCheckFailed(__LINE__);
    BuildMatricesFromPose(rig, firstBone, boneCount, validEnd, pose, offset, world, false);
}

void ComputeWorldPoseFromSparse(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                                const std::int32_t* sparseBones, const gr2_local_pose& pose, const float* offset,
                                gr2_world_pose& world)
{
    // Each entry indexes the local pose: one outside [-1, its transform count) on a damaged array would read
    // outside the pose, so the entries are checked before any bone is built.
    if (sparseBones == nullptr || !PoseRangeValid(rig, firstBone, boneCount, world) ||
        std::any_of(sparseBones + firstBone, sparseBones + firstBone + boneCount,
                    [&pose](std::int32_t entry) { return entry < WorldPoseNoParent || entry >= pose.TransformCount; }))
    {
        WorldPoseParameterCheckFailed(__LINE__);
        return;
    }
    ClaimComposites(world, firstBone, boneCount);
    BuildRange(rig, firstBone, boneCount, offset, world, [&](std::int32_t b) {
        const std::int32_t entry = sparseBones[b];
        return entry != WorldPoseNoParent ? pose.Transforms[entry].Transform : RestTransform(rig, b);
    });
    FillComposites(rig, firstBone, boneCount, world);
}

void ComputeRestWorldPose(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, const float* offset,
                          gr2_world_pose& world)
{
    if (!PoseRangeValid(rig, firstBone, boneCount, world))
    {
        WorldPoseParameterCheckFailed(__LINE__);
        return;
    }
    ClaimComposites(world, firstBone, boneCount);
    BuildRange(rig, firstBone, boneCount, offset, world, [&rig](std::int32_t b) { return RestTransform(rig, b); });
    FillComposites(rig, firstBone, boneCount, world);
}

void RecomputeBoneSubtree(const skeleton& rig, std::int32_t boneIndex, gr2_local_pose& pose, const float* offset,
                          gr2_world_pose& world)
{
    // The walk stops at the smallest of skeleton, world pose and local pose: past any of them it would read
    // or write outside that one. A damaged skeleton's parent at or past the end is never stamped this pass.
    const std::int32_t end = std::min({rig.BoneCount, world.BoneCount, pose.TransformCount});
    if (boneIndex < 0 || boneIndex >= end)
    {
        WorldPoseParameterCheckFailed(__LINE__);
        return;
    }
    const OffsetMatrix above(offset);
    const std::int32_t pass = ++pose.TraversalID;
    for (std::int32_t b = boneIndex; b < end; ++b)
    {
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        const bool below = b == boneIndex || (parent != WorldPoseNoParent && parent < end && pose.Transforms[parent].TraversalID == pass);
        if (!below)
            continue;
        BuildWorldMatrix(pose.Transforms[b].Transform, ParentMatrix(rig, b, above, world), WorldMatrixAt(world, b));
        pose.Transforms[b].TraversalID = pass;
    }
    FillComposites(rig, boneIndex, end - boneIndex, world);
}

void ComputeCompositeMatrices(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount, gr2_world_pose& world)
{
    // The range lies within the skeleton too: each composite reads its bone's bind-pose inverse from the
    // skeleton's bones, and a range past them would read outside that array.
    if (world.CompositeTransforms == nullptr || !PoseRangeValid(rig, firstBone, boneCount, world))
    {
        WorldPoseParameterCheckFailed(__LINE__);
        return;
    }
    FillComposites(rig, firstBone, boneCount, world);
}

void WriteCompositeMatrices(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                            const gr2_world_pose& world, float* buffer)
{
    WriteCheckedRange(rig, firstBone, boneCount, world, buffer, FourByFour);
}

void WriteCompositeMatrices3x4(const skeleton& rig, std::int32_t firstBone, std::int32_t boneCount,
                               const gr2_world_pose& world, float* buffer)
{
    WriteCheckedRange(rig, firstBone, boneCount, world, buffer, ThreeByFour);
}

void WriteListedCompositeMatrices(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones,
                                  std::int32_t count, float* buffer)
{
    WriteCheckedList(rig, world, bones, count, buffer, FourByFour);
}

void WriteListedCompositeMatrices3x4(const skeleton& rig, const gr2_world_pose& world, const std::int32_t* bones,
                                     std::int32_t count, float* buffer)
{
    WriteCheckedList(rig, world, bones, count, buffer, ThreeByFour);
}
} // namespace anim
