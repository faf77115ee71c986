/*
 * Converts transforms and 4x4 matrices between the model runtime's records and the engine's math
 * types. Transforms are carried over part by part, while every matrix goes through one transpose,
 * which swaps rows and columns and so serves both directions.
 */
#include "models/gr2/Gr2TransformConversion.h"

#include "animation/api/Gr2TransformCurveApi.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Transform.h"
#include "modelfile/types/TransformRecord.h"

#include <algorithm>

namespace
{
constexpr int Rows = 4;
// Elements (0, 0), (1, 1) and (2, 2) of a row-major 3x3 matrix.
constexpr int Diagonal[3] = {0, 4, 8};
} // namespace

namespace Gr2Conversion
{
void ToTransform(const anim::gr2_transform& source, Transform& out)
{
    // Only the diagonal of the 3x3 scale-shear is read; off-diagonal shear is lost, so a round
    // trip through Transform does not restore it.
    out.SetPosition(Vector3(source.Position[0], source.Position[1], source.Position[2]));
    // The record stores w last, at index 3, while this constructor takes it first.
    out.SetRotation(Quaternion(source.Orientation[3], source.Orientation[0], source.Orientation[1], source.Orientation[2]));
    out.SetScale(Vector3(source.ScaleShear[Diagonal[0]], source.ScaleShear[Diagonal[1]], source.ScaleShear[Diagonal[2]]));
}

void FromTransform(const Transform& source, anim::gr2_transform& out)
{
    const Vector3& p = source.GetPosition();
    const Quaternion& q = source.GetRotation();
    const Vector3& s = source.GetScale();
    const float position[3] = {p.x, p.y, p.z};
    const float orientation[4] = {q.x, q.y, q.z, q.w};
    // Zeroed so that the six off-diagonal elements state no shear.
    float scaleShear[9] = {};
    scaleShear[Diagonal[0]] = s.x;
    scaleShear[Diagonal[1]] = s.y;
    scaleShear[Diagonal[2]] = s.z;
    // The runtime's AssignTransformParts: stores the three parts and derives the flags from them.
    Gr2Api::SetTransform(out, position, orientation, scaleShear);
}

void TransposeMatrix(const float* source, float* out)
{
    // Filled completely before out is written, so source and out may be the same array. Element 1
    // (r 0, c 1) comes from source[4].
    float result[Rows * Rows];
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Rows; ++c)
            result[r * Rows + c] = source[c * Rows + r];
    std::copy(result, result + Rows * Rows, out);
}

void MatrixFromGr2(const float* source, Matrix4& out)
{
    TransposeMatrix(source, out[0]);
}

void MatrixToGr2(const Matrix4& source, float* out)
{
    TransposeMatrix(source[0], out);
}

void CopyMatrix(const float* source, float* out)
{
    // The result is transposed too, so out[4] receives source[1].
    TransposeMatrix(source, out);
}

void TransformToMatrix(const anim::gr2_transform& source, Matrix4& out)
{
    float composite[Rows * Rows];
    // Takes the whole record, including the off-diagonal elements that ToTransform would drop.
    Gr2Api::BuildTransformMatrix(source, composite);
    MatrixFromGr2(composite, out);
}
} // namespace Gr2Conversion
