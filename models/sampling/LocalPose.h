#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

class Matrix4;
class TrackMask;
class Transform;
namespace anim
{
struct gr2_local_pose;
} // namespace anim

// A reference-counted local pose of a fixed bone count: one transform per bone relative to its parent, as
// sampling writes it and the world pose is built from. Poses are shared by count between their owner and
// mesh deformation (which may read them on a worker thread; the count is atomic). Bone indexes outside
// the pose are refused by the runtime (logged, nothing read or written).
//
//   auto* pose = new LocalPose(hero.GetBoneCount());
//   sampler.SampleLocalPose(*pose, true);
//   pose->SetBoneTransform(head, lookingUp);
//   pose->Release();
class LocalPose : public ReferenceCounted, public NonCopyable
{
public:
    // Every bone the identity.
    explicit LocalPose(std::int32_t boneCount);
    ~LocalPose() override;

    std::int32_t GetBoneCount() const;
    anim::gr2_local_pose* GetGr2Pose() const { return m_pose; }

    // The bone's transform as position, rotation and the scale-shear's diagonal as scale (out untouched
    // for a bone outside the pose).
    void GetBoneTransform(std::int32_t boneIndex, Transform& out) const;
    void SetBoneTransform(std::int32_t boneIndex, const Transform& transform);
    // The bone's transform as a matrix in the engine's layout.
    void GetBoneMatrix(std::int32_t boneIndex, Matrix4& out) const;

    // Blends the other pose into this one, bone by bone with the weight weightWhereZero + (weightWhereOne -
    // weightWhereZero) x the mask's weight of the bone, or weightWhereOne everywhere without a mask. Equal
    // weights below 0.001 keep this pose, above 0.999 copy the other. The bone counts must match.
    void BlendMasked(const LocalPose& other, float weightWhereZero, float weightWhereOne, const TrackMask* mask);
    // Every bone transform becomes its inverse.
    void InvertAll();
    // Every bone becomes this bone o (b's bone o a's bone): a's applied first. The poses need this pose's
    // bone count at least.
    void ComposeWith(const LocalPose& a, const LocalPose& b);

private:
    anim::gr2_local_pose* m_pose;
};
