#include "animation/mirror/MirrorSetup.h"

#include "animation/masks/TrackMaskWeights.h"
#include "animation/math/Matrix3Math.h"
#include "animation/math/PolarDecomposition.h"
#include "animation/math/QuaternionMath.h"
#include "animation/memory/AggregatePlan.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/records/ModelRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/transform/TransformComposition.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstddef>
#include <new>

namespace anim
{
namespace
{
constexpr const char* MirrorSpecificationSourceFile = "gr2_mirror_specification";
// The top bit of a transform's flags marks the bones a reflection works on while it runs.
constexpr std::uint32_t ReflectionMark = 0x80000000u;
constexpr float PolarTolerance = 0.00001f;

// A transform that only scales by the diagonal.
constexpr gr2_transform ScaleOnly(float x, float y, float z)
{
    return {HasScaleShear, {0, 0, 0}, {0, 0, 0, 1}, {x, 0, 0, 0, y, 0, 0, 0, z}};
}

// Indexed by flip case; mirror axis k uses case k.
constexpr gr2_transform MirrorTransforms[] = {ScaleOnly(-1, 1, 1), ScaleOnly(1, -1, 1), ScaleOnly(1, 1, -1),
                                              ScaleOnly(-1, -1, -1)};

class StridedTransforms
{
public:
    StridedTransforms(void* first, std::int32_t stride, const void* parents, std::int32_t parentStride)
        : m_first(static_cast<unsigned char*>(first)), m_stride(stride),
          m_parents(static_cast<const unsigned char*>(parents)), m_parentStride(parentStride)
    {
    }

    gr2_transform Load(std::int32_t i) const { return LoadUnaligned<gr2_transform>(At(i)); }
    void Store(std::int32_t i, const gr2_transform& transform) const { StoreUnaligned(At(i), transform); }
    std::int32_t Parent(std::int32_t i) const
    {
        return LoadUnaligned<std::int32_t>(m_parents + static_cast<std::ptrdiff_t>(m_parentStride) * i);
    }
    bool Marked(std::int32_t i) const { return (Load(i).Flags & ReflectionMark) != 0; }
    void SetMark(std::int32_t i, bool marked) const
    {
        gr2_transform transform = Load(i);
        transform.Flags = marked ? (transform.Flags | ReflectionMark) : (transform.Flags & ~ReflectionMark);
        Store(i, transform);
    }

private:
    unsigned char* At(std::int32_t i) const { return m_first + static_cast<std::ptrdiff_t>(m_stride) * i; }

    unsigned char* m_first;
    std::int32_t m_stride;
    const unsigned char* m_parents;
    std::int32_t m_parentStride;
};

// Reflects a model-space transform across the axis, then flips the bone's own axis back, so that the
// result is a proper rotation again wherever the rest poses of the partners allow it.
void MirrorTransform(gr2_transform& transform, std::int32_t axis, std::uint8_t flip)
{
    transform.Flags &= ~ReflectionMark;
    gr2_transform reflected;
    MultiplyTransforms(reflected, MirrorTransforms[axis], transform);
    float position[3] = {reflected.Position[0], reflected.Position[1], reflected.Position[2]};
    reflected.Position[0] = reflected.Position[1] = reflected.Position[2] = 0;
    MultiplyTransforms(transform, reflected, MirrorTransforms[flip]);
    for (int k = 0; k < 3; ++k)
        transform.Position[k] = position[k];
    // The orientation already stands apart from the scale-shear, so only the scale-shear is split into the
    // rotation it still carries and a stretch.
    float rotation[9];
    float stretch[9];
    PolarDecomposition(transform.ScaleShear, PolarTolerance, rotation, stretch);
    float turn[4];
    RotationMatrixToQuat(turn, rotation);
    QuatProduct(transform.Orientation, transform.Orientation, turn);
    for (int k = 0; k < 9; ++k)
        transform.ScaleShear[k] = stretch[k];
    UpdateTransformFlags(transform);
}

void MirrorMarked(const StridedTransforms& set, const gr2_mirror_specification& mirror, std::int32_t i)
{
    gr2_transform transform = set.Load(i);
    MirrorTransform(transform, mirror.MirrorAxis, mirror.Flip[i]);
    transform.Flags |= ReflectionMark;
    set.Store(i, transform);
}

// Marks the bones with mask weight and their ancestors (all bones without a mask).
void MarkBones(const StridedTransforms& set, std::int32_t count, const track_mask* boneMask)
{
    for (std::int32_t b = count - 1; b >= 0; --b)
    {
        if (boneMask != nullptr && GetTrackMaskBoneWeight(boneMask, b) == 0)
            continue;
        // A parent index at or past the set's end ends the walk rather than mark a transform outside the set.
        // Skeletons loaded from files keep parents before children (checked as they load); only a parent
        // array a caller hands in can point past the set. ReturnToLocal skips such a parent the same way.
        for (std::int32_t at = b; at >= 0 && at < count && !set.Marked(at); at = set.Parent(at))
            set.SetMark(at, true);
    }
}

void MirrorPairs(const StridedTransforms& set, const gr2_mirror_specification& mirror, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        const std::int32_t j = mirror.Remap[i];
        if (j == i)
        {
            if (set.Marked(i))
                MirrorMarked(set, mirror, i);
            continue;
        }
        // A partner at or past count lies outside the transforms the caller handed over: loading or
        // storing it would read and write past the set. The bone is left as it is, since mirroring it
        // without the swap would put one side's pose on the other side.
        if (j >= count)
            continue;
        if (j < i || (!set.Marked(i) && !set.Marked(j)))
            continue;
        const bool markedI = set.Marked(i);
        const bool markedJ = set.Marked(j);
        if (markedI)
            MirrorMarked(set, mirror, i);
        if (markedJ)
            MirrorMarked(set, mirror, j);
        const gr2_transform first = set.Load(i);
        set.Store(i, set.Load(j));
        set.Store(j, first);
        // The transforms trade places, the marks stay with the slots: the bones the mask asked for are the
        // ones that come back to local space.
        set.SetMark(i, markedI);
        set.SetMark(j, markedJ);
    }
}

// Marked bones become local again (parents still in model space), last to first; marks go.
void ReturnToLocal(const StridedTransforms& set, std::int32_t count)
{
    for (std::int32_t b = count - 1; b >= 0; --b)
    {
        const std::int32_t parent = set.Parent(b);
        const bool marked = set.Marked(b);
        set.SetMark(b, false);
        if (!marked || parent < 0 || parent >= count || !set.Marked(parent))
            continue;
        gr2_transform parentWorld = set.Load(parent);
        parentWorld.Flags &= ~ReflectionMark;
        gr2_transform inverse;
        InvertTransform(inverse, parentWorld);
        gr2_transform local;
        MultiplyTransforms(local, inverse, set.Load(b));
        set.Store(b, local);
    }
}

// The flip case of bone i against its partner j from their model-space rest orientations.
std::uint8_t FlipCase(const gr2_transform& bone, const gr2_transform& partner, std::int32_t axis)
{
    float a[9];
    float b[9];
    QuatToRotationMatrix(a, bone.Orientation);
    QuatToRotationMatrix(b, partner.Orientation);
    for (int row = 0; row < 3; ++row)
        a[row * 3 + axis] = -a[row * 3 + axis];
    float dots[3];
    for (int row = 0; row < 3; ++row)
        dots[row] = a[row * 3] * b[row * 3] + a[row * 3 + 1] * b[row * 3 + 1] + a[row * 3 + 2] * b[row * 3 + 2];
    if (dots[0] < 0 && dots[1] < 0 && dots[2] < 0)
        return MirrorFlipAll;
    if (dots[0] < 0)
        return MirrorAxisX;
    return dots[1] < 0 ? MirrorAxisY : MirrorAxisZ;
}

// False when the rest pose's working memory cannot be had (the flip cases stay as they were).
bool ComputeFlipCases(gr2_mirror_specification& mirror, const skeleton& rig)
{
    const std::size_t bytes = sizeof(gr2_transform) * static_cast<std::size_t>(rig.BoneCount);
    auto* world = static_cast<gr2_transform*>(RuntimeAllocate(MirrorSpecificationSourceFile, __LINE__,
                                                              alignof(gr2_transform), bytes, Gr2AllocationTemporary));
    if (world == nullptr)
        return false;
    BuildSkeletonWorldTransforms(sizeof(bone), FirstBoneTransform(rig.Bones), sizeof(bone),
                                 FirstBoneParentIndex(rig.Bones), rig.BoneCount, sizeof(gr2_transform), world);
    for (std::int32_t i = 0; i < mirror.BoneCount; ++i)
        mirror.Flip[i] = FlipCase(world[i], world[mirror.Remap[i]], mirror.MirrorAxis);
    RuntimeFree(MirrorSpecificationSourceFile, __LINE__, world);
    return true;
}
} // namespace

gr2_mirror_specification* MakeMirrorSetup(std::int32_t boneCount, std::int32_t mirrorAxis)
{
    if (boneCount <= 0 || boneCount > MaximumMirrorBones || mirrorAxis < MirrorAxisX || mirrorAxis > MirrorAxisZ)
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return nullptr;
    }
    AggregatePlan plan;
    const std::size_t recordOffset = plan.Add(1, sizeof(gr2_mirror_specification), alignof(gr2_mirror_specification));
    const std::size_t remapOffset = plan.Add(boneCount, sizeof(std::uint16_t), alignof(std::uint16_t));
    const std::size_t flipOffset = plan.Add(boneCount, sizeof(std::uint8_t), alignof(std::uint8_t));
    auto* block = plan.Failed() ? nullptr
                                : static_cast<unsigned char*>(RuntimeAllocate(MirrorSpecificationSourceFile, __LINE__, plan.Alignment(),
                                                                              plan.Size(), Gr2AllocationLongTerm));
    if (block == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return nullptr;
    }
    auto* mirror = new (block + recordOffset) gr2_mirror_specification{};
    mirror->MirrorAxis = mirrorAxis;
    mirror->BoneCount = boneCount;
    mirror->Remap = new (block + remapOffset) std::uint16_t[boneCount];
    mirror->Flip = new (block + flipOffset) std::uint8_t[boneCount];
    for (std::int32_t i = 0; i < boneCount; ++i)
    {
        mirror->Remap[i] = static_cast<std::uint16_t>(i);
        mirror->Flip[i] = static_cast<std::uint8_t>(mirrorAxis);
    }
    return mirror;
}

void DestroyMirrorSetup(gr2_mirror_specification* mirror)
{
    RuntimeFree(MirrorSpecificationSourceFile, __LINE__, mirror);
}

bool PairMirrorBones(gr2_mirror_specification* mirror, const skeleton* rig, MirrorNameMapper mapper, void* userData)
{
    if (mirror == nullptr || rig == nullptr || mapper == nullptr || mirror->BoneCount != rig->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return false;
    }
    bool complete = true;
    for (std::int32_t i = 0; i < mirror->BoneCount; ++i)
    {
        char partner[MirrorNameBufferSize] = {};
        std::int32_t index = 0;
        const bool named = mapper(rig->Bones[i].Name, partner, MirrorNameBufferSize, userData);
        // A mapper that fills the whole buffer leaves no terminator: the search would read past the buffer.
        partner[MirrorNameBufferSize - 1] = '\0';
        if (!named || !FindBoneByNameIgnoringCase(rig, partner, index))
        {
            complete = false;
            continue;
        }
        if (index < 0 || index >= mirror->BoneCount)
        {
            LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
            return false;
        }
        mirror->Remap[i] = static_cast<std::uint16_t>(index);
    }
    if (!complete)
    {
        Log(RuntimeLogType::Error, LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__,
            "Failed to construct mirroring remap buffer for Skeleton: '%s'\n",
            // A skeleton of a damaged file may have no name; printing null would be undefined.
            rig->Name != nullptr ? rig->Name : "");
        return false;
    }
    // Without memory for the rest pose the flip cases would be computed by writing through null; the
    // pairing is reported failed instead, as any other refused argument, and the flip cases stay as they were.
    if (!ComputeFlipCases(*mirror, *rig))
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return false;
    }
    return true;
}

void ReflectTransformSet(const gr2_mirror_specification* mirror, std::int32_t transformStride, void* firstTransform,
                         std::int32_t parentStride, const void* firstParentIndex, std::int32_t count,
                         const track_mask* boneMask)
{
    if (mirror == nullptr || firstTransform == nullptr || firstParentIndex == nullptr || count < 0 ||
        count > mirror->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return;
    }
    BuildSkeletonWorldTransforms(transformStride, firstTransform, parentStride, firstParentIndex, count,
                                 transformStride, firstTransform);
    const StridedTransforms set(firstTransform, transformStride, firstParentIndex, parentStride);
    MarkBones(set, count, boneMask);
    MirrorPairs(set, *mirror, count);
    ReturnToLocal(set, count);
}

bool ReflectLocalPose(const gr2_mirror_specification* mirror, const skeleton* rig, gr2_local_pose* pose)
{
    // The skeleton is required as well: its bone count and parent indices are read below, through null
    // if it were missing.
    if (mirror == nullptr || rig == nullptr || pose == nullptr || mirror->BoneCount != pose->TransformCount ||
        mirror->BoneCount != rig->BoneCount)
    {
        LogParameterCheckFailed(LogOrigin::Mirror, MirrorSpecificationSourceFile, __LINE__);
        return false;
    }
    ReflectTransformSet(mirror, sizeof(local_pose_entry), &pose->Transforms[0].Transform, sizeof(bone),
                        FirstBoneParentIndex(rig->Bones), pose->TransformCount);
    return true;
}
} // namespace anim
