/*
 * Applies, chains and inverts transforms that act on a point as scale-shear first, then rotation,
 * then translation. Composition and inversion must bring their results back into that three-part
 * form, which is why they multiply scale-shears by rotations on both sides. Flags never skip
 * arithmetic here, so a part whose flag is clear must still hold identity values.
 */
#include "animation/transform/TransformComposition.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "animation/transform/TransformParts.h"
#include "modelfile/types/TransformRecord.h"

namespace anim
{
void TransformVectorInPlace(float* v, const gr2_transform& transform)
{
    TransformByMatrix3x3(v, transform.ScaleShear);
    RotateVectorByQuaternion(v, transform.Orientation);
}

void TransformPoint(float* p, const gr2_transform& transform)
{
    TransformVectorInPlace(p, transform);
    for (int i = 0; i < 3; ++i)
        p[i] += transform.Position[i];
}

void MultiplyTransforms(gr2_transform& out, const gr2_transform& a, const gr2_transform& b)
{
    float rotationB[9];
    QuatToRotationMatrix(rotationB, b.Orientation);
    float scaleShear[9];
    Mat3Product(scaleShear, a.ScaleShear, rotationB);
    // Moves a's scale-shear behind b's rotation: Sa * Rb equals Rb * (transposed Rb * Sa * Rb), so
    // the two rotations stand together and combine as quaternions.
    Mat3TransposedProduct(scaleShear, rotationB, scaleShear);
    Mat3Product(out.ScaleShear, scaleShear, b.ScaleShear);

    float position[3] = {b.Position[0], b.Position[1], b.Position[2]};
    TransformPoint(position, a);
    for (int i = 0; i < 3; ++i)
        out.Position[i] = position[i];

    QuatProduct(out.Orientation, a.Orientation, b.Orientation);
    out.Flags = a.Flags | b.Flags;
}

void PreMultiplyTransform(gr2_transform& t, const gr2_transform& a)
{
    const gr2_transform right = t;
    MultiplyTransforms(t, a, right);
}

void PostMultiplyTransform(gr2_transform& t, const gr2_transform& b)
{
    // The copy is needed because MultiplyTransforms writes out.ScaleShear before it transforms the
    // position by a.
    const gr2_transform left = t;
    MultiplyTransforms(t, left, b);
}

void InvertTransform(gr2_transform& out, const gr2_transform& t)
{
    // The conjugate is the inverse only for a unit quaternion.
    const float orientation[4] = {-t.Orientation[0], -t.Orientation[1], -t.Orientation[2], t.Orientation[3]};
    float rotation[9];
    QuatToRotationMatrix(rotation, t.Orientation);
    float inverseRotation[9];
    QuatToRotationMatrix(inverseRotation, orientation);

    float scaleShear[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float inverseScaleShear[9];
    // A scale-shear without an inverse leaves the identity set above, so only rotation and
    // translation are undone.
    if (Mat3Inverse(inverseScaleShear, t.ScaleShear))
    {
        Mat3Product(scaleShear, rotation, inverseScaleShear);
        Mat3Product(scaleShear, scaleShear, inverseRotation);
    }
    float position[3] = {-t.Position[0], -t.Position[1], -t.Position[2]};
    TransformByMatrix3x3(position, scaleShear);
    TransformByMatrix3x3(position, inverseRotation);

    SetFullTransform(out, position, orientation, scaleShear);
    UpdateTransformFlags(out);
}
} // namespace anim
