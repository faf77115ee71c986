/*
 * Owns one world pose made by Gr2Api, from the constructor's NewWorldPose to the destructor's
 * FreeWorldPose, and fills it from a local pose over a model's skeleton. Build produces world and
 * composite matrices in one call, while BuildWorldOnly and BuildComposites split the work so that
 * bones can be changed with SetBoneMatrix in between. All of them write the same m_pose, so after
 * BuildWorldOnly or SetBoneMatrix the composites stay out of date until BuildComposites runs.
 */
#include "models/sampling/WorldPose.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "foundation/math/Matrix4.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2TransformConversion.h"
#include "models/gr2/ModelData.h"
#include "models/sampling/LocalPose.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr float IdentityMatrix[anim::WorldMatrixFloats] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

const anim::skeleton& SkeletonOf(const ModelData& source)
{
    return *source->Skeleton;
}
} // namespace

WorldPose::WorldPose(std::int32_t boneCount) : m_pose(Gr2Api::NewWorldPose(boneCount))
{
    // The composites too: a mesh skinned before the first sample keeps its bind pose.
    for (std::int32_t b = 0; b < GetBoneCount(); ++b)
    {
        std::copy(std::begin(IdentityMatrix), std::end(IdentityMatrix), Gr2Api::GetWorldPose4x4(m_pose, b));
        // The composites lie in one flat float array, so a bone's matrix is found by multiplying:
        // at 16 floats a matrix, bone 2 starts at float 32.
        std::copy(std::begin(IdentityMatrix), std::end(IdentityMatrix),
                  Gr2Api::GetWorldPoseComposite4x4Array(m_pose) + b * anim::WorldMatrixFloats);
    }
}

WorldPose::~WorldPose()
{
    Gr2Api::FreeWorldPose(m_pose);
}

std::int32_t WorldPose::GetBoneCount() const
{
    // A null pose counts as zero bones, which also makes the constructor's fill loop do nothing.
    return m_pose != nullptr ? Gr2Api::GetWorldPoseBoneCount(m_pose) : 0;
}

void WorldPose::GetBoneMatrix(std::int32_t boneIndex, Matrix4& out) const
{
    // When the pose gives no matrix for the index, out keeps its old value, so the caller should
    // set it beforehand.
    if (const float* matrix = Gr2Api::GetWorldPose4x4(m_pose, boneIndex))
        Gr2Conversion::MatrixFromGr2(matrix, out);
}

void WorldPose::SetBoneMatrix(std::int32_t boneIndex, const Matrix4& matrix)
{
    if (float* target = Gr2Api::GetWorldPose4x4(m_pose, boneIndex))
        Gr2Conversion::MatrixToGr2(matrix, target);
}

void WorldPose::Build(const ModelData& source, const LocalPose& pose)
{
    Gr2Api::BuildWorldPoseRange(&SkeletonOf(source), 0, source.GetBoneCount(), pose.GetGr2Pose(), nullptr, m_pose);
}

void WorldPose::BuildWorldOnly(const ModelData& source, const LocalPose& pose)
{
    const std::int32_t bones = source.GetBoneCount();
    Gr2Api::BuildWorldPoseNoComposite(&SkeletonOf(source), 0, bones, 0, bones, pose.GetGr2Pose(), nullptr, m_pose);
}

void WorldPose::BuildComposites(const ModelData& source)
{
    Gr2Api::BuildWorldPoseComposites(&SkeletonOf(source), 0, source.GetBoneCount(), m_pose);
}
