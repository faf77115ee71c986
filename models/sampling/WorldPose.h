#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

class LocalPose;
class Matrix4;
class ModelData;
namespace anim
{
struct gr2_world_pose;
} // namespace anim

// A reference-counted world pose of a fixed bone count: every bone's world matrix and the composite matrix
// skinning multiplies vertices by, built from a local pose over a model's skeleton. Shared by count between
// the sampler's owner and mesh deformation, which reads it on the worker thread (the count is atomic).
// Matrices come in the engine's layout; bones outside the pose are not read or written.
//
//   auto* world = new WorldPose(hero.GetBoneCount());
//   world->Build(hero, *pose);
//   Matrix4 head;
//   world->GetBoneMatrix(headIndex, head);
class WorldPose : public ReferenceCounted, public NonCopyable
{
public:
    // Every world matrix and every composite matrix the identity (meshes skinned by it keep their bind
    // pose).
    explicit WorldPose(std::int32_t boneCount);
    ~WorldPose() override;

    std::int32_t GetBoneCount() const;
    anim::gr2_world_pose* GetGr2Pose() const { return m_pose; }

    void GetBoneMatrix(std::int32_t boneIndex, Matrix4& out) const;
    void SetBoneMatrix(std::int32_t boneIndex, const Matrix4& matrix);

    // World and composite matrices of every bone of the model's skeleton from the local pose, no offset.
    void Build(const ModelData& source, const LocalPose& pose);
    // The world matrices alone.
    void BuildWorldOnly(const ModelData& source, const LocalPose& pose);
    // The composite matrices from the current world matrices (after SetBoneMatrix, say).
    void BuildComposites(const ModelData& source);

private:
    anim::gr2_world_pose* m_pose;
};
