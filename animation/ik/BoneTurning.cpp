#include "animation/ik/BoneTurning.h"

#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "modelfile/types/TransformRecord.h"

#include <cmath>

namespace anim
{
namespace
{
constexpr std::int32_t TranslationRow = 12;
constexpr std::int32_t RowFloats = 4;
} // namespace

void BoneWorldPosition(float* out, const gr2_world_pose& world, std::int32_t boneIndex)
{
    const float* matrix = WorldMatrixOfBone(&world, boneIndex);
    for (int k = 0; k < 3; ++k)
        out[k] = matrix[TranslationRow + k];
}

void DirectionIntoBoneFrame(float* out, const float* v, const float* worldMatrix)
{
    for (int row = 0; row < 3; ++row)
    {
        const float* axis = worldMatrix + row * RowFloats;
        out[row] = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
    }
}

void DirectionFromBone(float* out, const gr2_world_pose& world, std::int32_t boneIndex, const float* point)
{
    float place[3], offset[3];
    BoneWorldPosition(place, world, boneIndex);
    SubtractVectors(offset, point, place);
    DirectionIntoBoneFrame(out, offset, WorldMatrixOfBone(&world, boneIndex));
}

bool IsFiniteQuaternion(const float* q)
{
    return std::isfinite(q[0]) && std::isfinite(q[1]) && std::isfinite(q[2]) && std::isfinite(q[3]);
}

float TurnBetweenDirections(float* axis, const float* from, const float* to)
{
    CrossVectors(axis, from, to);
    const float sine = NormalizeVectorOrZero(axis);
    const float cosine = DotVectors(from, to);
    // Opposite directions have no cross product to turn about, and a half turn about a zero axis is the
    // quaternion (0, 0, 0, cos(pi/2)), nearly zero: it would wipe the orientation it turns. Any axis across
    // `from` makes the half turn.
    if (sine == 0 && cosine < 0)
    {
        float across[3];
        PerpendicularPair(from, axis, across);
    }
    return std::atan2(sine, cosine);
}

bool TurnBoneOrientation(gr2_transform& transform, const float* turn)
{
    float turned[4];
    QuatProduct(turned, transform.Orientation, turn);
    if (!IsFiniteQuaternion(turned))
        return false;
    for (int k = 0; k < 4; ++k)
        transform.Orientation[k] = turned[k];
    transform.Flags |= HasOrientation;
    return true;
}
} // namespace anim
