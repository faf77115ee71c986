/*
 * Mixes two transforms part by part. Both public functions first choose the signs of the
 * orientation weights, then let BlendLinearParts write the other parts, and blend orientations
 * only when it answers true. t is not clamped, so values outside 0 to 1 extrapolate.
 */
#include "animation/transform/TransformBlending.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "modelfile/types/TransformRecord.h"

namespace anim
{
namespace
{
// Blends position and scale-shear and sets the flags; the orientation is left to the caller when its
// flag is set, and written as the identity otherwise. Answers whether the orientation is to be blended.
bool BlendLinearParts(gr2_transform& out, const gr2_transform& a, float t, const gr2_transform& b)
{
    out.Flags = a.Flags | b.Flags;
    // One set flag is enough to blend, and the unflagged side's stored values then count: x = 0
    // without the flag and x = 4 with it give 1 at t = 0.25.
    for (int i = 0; i < 3; ++i)
        out.Position[i] = (out.Flags & HasPosition) != 0 ? (1 - t) * a.Position[i] + t * b.Position[i] : 0.0f;
    if ((out.Flags & HasScaleShear) != 0)
        WeightedSumMatrix3x3(out.ScaleShear, 1 - t, a.ScaleShear, t, b.ScaleShear);
    else
        for (int i = 0; i < 9; ++i)
            out.ScaleShear[i] = IdentityTransform.ScaleShear[i];
    if ((out.Flags & HasOrientation) != 0)
        return true;
    for (int i = 0; i < 4; ++i)
        out.Orientation[i] = IdentityTransform.Orientation[i];
    return false;
}

void BlendOrientations(float* out, float weightA, const float* a, float weightB, const float* b)
{
    for (int i = 0; i < 4; ++i)
        out[i] = weightA * a[i] + weightB * b[i];
    NormalizeQuaternion(out);
}
} // namespace

void LinearBlendTransform(gr2_transform& out, const gr2_transform& a, float t, const gr2_transform& b)
{
    const float dot = QuatDot(a.Orientation, b.Orientation);
    // A quaternion and its negation are the same rotation. For w = 1 and w = -1 at t = 0.5, the
    // weights 0.5 and -0.5 give w = 1; unflipped, they would cancel to zero.
    if (BlendLinearParts(out, a, t, b))
        BlendOrientations(out.Orientation, 1 - t, a.Orientation, dot >= 0 ? t : -t, b.Orientation);
}

void LinearBlendTransformAroundReference(gr2_transform& out, const gr2_transform& a, float t, const gr2_transform& b,
                                         const gr2_transform& reference)
{
    const float weightA = QuatDot(a.Orientation, reference.Orientation) >= 0 ? 1 - t : t - 1;
    const float weightB = QuatDot(b.Orientation, reference.Orientation) >= 0 ? t : -t;
    if (BlendLinearParts(out, a, t, b))
        BlendOrientations(out.Orientation, weightA, a.Orientation, weightB, b.Orientation);
}
} // namespace anim
