/*
 * Adds the few transform operations that need more than a renamed call: clearing, a determinant,
 * transposed and out-of-place vector transforms, reordered blend arguments and two matrix
 * builders. They keep no state, and most prepare their input or output around one call into the
 * animation runtime.
 */
#include "animation/api/Gr2TransformCurveApi.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/TransformRecord.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstring>

namespace anim
{
namespace
{
constexpr std::int32_t MatrixColumns = 4;
constexpr std::int32_t RowCount = 4;
constexpr std::int32_t RowValues = 3;
} // namespace

} // namespace anim

namespace Gr2Api
{
using namespace anim;

void ClearTransform(gr2_transform& transform)
{
    // The result is not an identity transform: the quaternion has zero length and the scale-shear
    // determinant is 0.
    std::memset(&transform, 0, sizeof(transform));
}

float TransformScaleShearDeterminant(const gr2_transform& transform)
{
    const float* m = transform.ScaleShear;
    // Expands along the first row without looking at the transform's flags; a diagonal of 2, 3, 4
    // gives 2 * (3 * 4) = 24.
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) + m[2] * (m[3] * m[7] - m[4] * m[6]);
}

void TransformVectorByTranspose(float* v, const gr2_transform& transform)
{
    const float conjugate[4] = {-transform.Orientation[0], -transform.Orientation[1], -transform.Orientation[2],
                                transform.Orientation[3]};
    // Transposing a product reverses its order, so the inverse rotation must come before the
    // transposed scale-shear. The position plays no part.
    RotateVectorByQuaternion(v, conjugate);
    float transposed[9];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            transposed[row * 3 + column] = transform.ScaleShear[column * 3 + row];
    TransformByMatrix3x3(v, transposed);
}

void TransformVectorOut(float* out, const float* v, const gr2_transform& transform)
{
    // memmove lets out and v overlap or be the same array.
    std::memmove(out, v, 3 * sizeof(float));
    TransformVectorInPlace(out, transform);
}

void TransformPointOut(float* out, const float* p, const gr2_transform& transform)
{
    std::memmove(out, p, 3 * sizeof(float));
    TransformPoint(out, transform);
}

void LinearBlendTransform(gr2_transform& out, const gr2_transform& a, const gr2_transform& b, float t)
{
    // The qualifier is needed because this namespace's function of the same name hides the
    // runtime's, which takes t before b.
    anim::LinearBlendTransform(out, a, t, b);
}

void LinearBlendTransformAroundReference(gr2_transform& out, const gr2_transform& a, const gr2_transform& b,
                                         const gr2_transform& reference, float t)
{
    anim::LinearBlendTransformAroundReference(out, a, t, b, reference);
}

void BuildTransformRows4x3(const gr2_transform& transform, float* out)
{
    float matrix[RowCount * MatrixColumns];
    BuildTransformMatrix(transform, matrix);
    // Drops the fourth value of each row, so the position's first value moves from matrix[12] to
    // out[9].
    for (std::int32_t row = 0; row < RowCount; ++row)
        for (std::int32_t column = 0; column < RowValues; ++column)
            out[row * RowValues + column] = matrix[row * MatrixColumns + column];
}

void BuildBoneTransformMatrix(const void* bone, float* out)
{
    MemberLocation transform;
    // When the record has no such member, out keeps its previous contents.
    if (FindMemberByName(BoneType, bone, "Transform", &transform))
        BuildTransformMatrix(LoadUnaligned<gr2_transform>(transform.address), out);
}
} // namespace Gr2Api
