/*
 * Keeps one transform per bone in a runtime pose and converts to and from the engine's Transform
 * and Matrix4 in the single-bone accessors. The whole-pose operations stay in the runtime's own
 * format, going bone by bone or through its masked blend. The pose is allocated at construction,
 * starts as identity and is freed with the object.
 */
#include "models/sampling/LocalPose.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2TransformCurveApi.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/gr2/TrackMask.h"

LocalPose::LocalPose(std::int32_t boneCount) : m_pose(Gr2Api::NewLocalPose(boneCount))
{
    // Counting through GetBoneCount rather than the argument makes this loop run zero times when
    // no pose was allocated.
    for (std::int32_t b = 0; b < GetBoneCount(); ++b)
        *Gr2Api::GetLocalPoseTransform(m_pose, b) = anim::IdentityTransform;
}

LocalPose::~LocalPose()
{
    Gr2Api::FreeLocalPose(m_pose);
}

std::int32_t LocalPose::GetBoneCount() const
{
    return m_pose != nullptr ? Gr2Api::GetLocalPoseBoneCount(m_pose) : 0;
}

void LocalPose::GetBoneTransform(std::int32_t boneIndex, Transform& out) const
{
    if (const modelfile::gr2_transform* transform = Gr2Api::GetLocalPoseTransform(m_pose, boneIndex))
        Gr2Conversion::ToTransform(*transform, out);
}

void LocalPose::SetBoneTransform(std::int32_t boneIndex, const Transform& transform)
{
    if (anim::gr2_transform* target = Gr2Api::GetLocalPoseTransform(m_pose, boneIndex))
        Gr2Conversion::FromTransform(transform, *target);
}

void LocalPose::GetBoneMatrix(std::int32_t boneIndex, Matrix4& out) const
{
    if (const modelfile::gr2_transform* transform = Gr2Api::GetLocalPoseTransform(m_pose, boneIndex))
        Gr2Conversion::TransformToMatrix(*transform, out);
}

void LocalPose::BlendMasked(const LocalPose& other, float weightWhereZero, float weightWhereOne, const TrackMask* mask)
{
    // With weights 0.2 and 0.8, a bone masked at 0.5 blends at 0.2 + 0.6 x 0.5 = 0.5.
    Gr2Api::BlendLocalPoseMasked(m_pose, weightWhereZero, weightWhereOne,
                                 mask != nullptr ? mask->GetGr2Mask() : nullptr, other.m_pose);
}

void LocalPose::InvertAll()
{
    for (std::int32_t b = 0; b < GetBoneCount(); ++b)
    {
        anim::gr2_transform* transform = Gr2Api::GetLocalPoseTransform(m_pose, b);
        Gr2Api::InvertTransform(*transform, *transform);
    }
}

void LocalPose::ComposeWith(const LocalPose& a, const LocalPose& b)
{
    // If this pose has 5 bones and a has 3, bones 0 to 2 are composed and the loop returns at
    // index 3.
    for (std::int32_t index = 0; index < GetBoneCount(); ++index)
    {
        const anim::gr2_transform* first = Gr2Api::GetLocalPoseTransform(a.m_pose, index);
        const anim::gr2_transform* second = Gr2Api::GetLocalPoseTransform(b.m_pose, index);
        // A shorter pose has no transform for this bone (the runtime logs the index it refuses): composing
        // with none would read through null, so the bones past it stay as they were.
        if (first == nullptr || second == nullptr)
            return;
        // The product goes into a local and the bone is written last, so a or b may be this same
        // pose.
        anim::gr2_transform both;
        Gr2Api::MultiplyTransforms(both, *second, *first);
        anim::gr2_transform& bone = *Gr2Api::GetLocalPoseTransform(m_pose, index);
        const anim::gr2_transform own = bone;
        Gr2Api::MultiplyTransforms(bone, own, both);
    }
}
