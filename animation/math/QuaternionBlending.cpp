/*
 * Interpolates between quaternions and keeps runs of them sign-consistent. Both tasks rest on q
 * and -q being the same rotation, with the sign of the dot product telling whether one must be
 * negated.
 */
#include "animation/math/QuaternionBlending.h"

#include "animation/math/QuaternionMath.h"
#include "foundation/math/Scalar.h"

#include <cmath>

namespace anim
{
float ArcCos(float x)
{
    if (x == 0)
        return HalfPi;
    return std::atan2(std::sqrt((1 - x) * (1 + x)), x);
}

void WeightedSlerp(float* out, float wa, const float* a, float wb, const float* b)
{
    float cosine = QuatDot(a, b);
    float sign = 1;
    if (cosine < 0)
    {
        sign = -1;
        cosine = -cosine;
    }
    float scaleA = sign * wa;
    float scaleB = wb;
    // Past this test the sine is clear of zero, so the divisions hold. For perpendicular
    // quaternions and weights of 0.5, both scales are sin(pi / 4) / 1 = 0.7071.
    if (1 - cosine > SlerpLinearThreshold)
    {
        const float angle = ArcCos(cosine);
        const float sine = std::sin(angle);
        scaleA = sign * std::sin(wa * angle) / sine;
        scaleB = std::sin(wb * angle) / sine;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = a[i] * scaleA + b[i] * scaleB;
}

void AlignQuatHemispheres(std::int32_t count, float* quaternions)
{
    for (std::int32_t index = 1; index < count; ++index)
    {
        // Going forward matters: the predecessor has its final sign already, so a flip carries
        // along the run.
        float* q = quaternions + 4 * index;
        if (QuatDot(q - 4, q) < 0)
            for (int i = 0; i < 4; ++i)
                q[i] = -q[i];
    }
}
} // namespace anim
