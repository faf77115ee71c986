/*
 * Provides the exponential and logarithm of quaternions and the interpolations built on them. The
 * three slerps differ only in the flags they pass to one shared function. Squad blends two no-flip
 * slerps with a third, using control points that SquadControlPoint derives through Log and Exp.
 */
#include "foundation/math/Quaternion.h"

#include "foundation/math/Scalar.h"

#include <cfloat>
#include <cmath>

Quaternion Quaternion::Exp() const
{
    const float angle = std::sqrt(x * x + y * y + z * z);
    const float sine = std::sin(angle);
    // At angle 0 the scale would be 0 / 0; sin(a) / a tends to 1 there, so the vector part passes
    // through unscaled.
    if (std::fabs(sine) >= FLT_EPSILON)
    {
        const float scale = sine / angle;
        return {std::cos(angle), x * scale, y * scale, z * scale};
    }
    return {std::cos(angle), x, y, z};
}

Quaternion Quaternion::Log() const
{
    if (std::fabs(w) < 1.0f)
    {
        const float angle = SafeAcos(w);
        const float sine = std::sin(angle);
        if (std::fabs(sine) >= FLT_EPSILON)
        {
            const float scale = angle / sine;
            return {0.0f, x * scale, y * scale, z * scale};
        }
    }
    return {0.0f, x, y, z};
}

namespace
{
// The shared body of the three spherical interpolations. With shorterArc, q is flipped when the ends
// lie more than a half turn apart; spins adds a phase of spins * pi over t (whole turns of the
// rotation).
Quaternion Interpolate(float t, const Quaternion& p, const Quaternion& q, bool shorterArc, int spins)
{
    float cosine = p.Dot(q);
    float sign = 1.0f;
    if (shorterArc && cosine < 0.0f)
    {
        cosine = -cosine;
        sign = -1.0f;
    }
    const float angle = SafeAcos(cosine);
    // Coinciding ends would make the sine below zero, and the division by it infinite.
    if (std::fabs(angle) < FLT_EPSILON)
        return p;

    const float inverseSine = 1.0f / std::sin(angle);
    const float phase = static_cast<float>(spins) * Pi * t;
    // With angle pi / 2, t = 0.5 and no spins both weights are 0.7071. At t = 1 an odd spins count
    // ends on -q, which is the same rotation as q.
    const float c0 = std::sin((1.0f - t) * angle - phase) * inverseSine;
    const float c1 = std::sin(t * angle + phase) * inverseSine * sign;
    return p * c0 + q * c1;
}
}

void Quaternion::Slerp(float t, const Quaternion& p, const Quaternion& q)
{
    *this = Interpolate(t, p, q, true, 0);
}

void Quaternion::SlerpNoFlip(float t, const Quaternion& p, const Quaternion& q)
{
    *this = Interpolate(t, p, q, false, 0);
}

void Quaternion::SlerpSpins(float t, const Quaternion& p, const Quaternion& q, int spins)
{
    *this = Interpolate(t, p, q, false, spins);
}

Quaternion Quaternion::SquadControlPoint(const Quaternion& q0, const Quaternion& q1, const Quaternion& q2)
{
    const Quaternion conjugate = q1.Conjugate();
    // The logarithms are the steps from q1 to its neighbours. When the three are evenly spaced
    // along one arc they cancel, and the control point is q1 itself.
    return q1 * (-0.25f * ((conjugate * q0).Log() + (conjugate * q2).Log())).Exp();
}

Quaternion Quaternion::Squad(float t, const Quaternion& q0, const Quaternion& a0, const Quaternion& a1,
                             const Quaternion& q1)
{
    Quaternion outer;
    outer.SlerpNoFlip(t, q0, q1);
    Quaternion inner;
    inner.SlerpNoFlip(t, a0, a1);
    Quaternion result;
    // The blend weight is 0 at t = 0 and t = 1, so the curve meets q0 and q1, and peaks at 0.5
    // halfway.
    result.SlerpNoFlip(2.0f * t * (1.0f - t), outer, inner);
    return result;
}
