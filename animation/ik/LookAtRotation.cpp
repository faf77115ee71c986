#include "animation/ik/LookAtRotation.h"

#include "animation/math/QuaternionBlending.h"
#include "animation/math/QuaternionMath.h"
#include "animation/math/VectorMath.h"
#include "foundation/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace anim
{
namespace
{
// Directions this close to parallel give no reliable plane between them.
constexpr float NearlyParallelCosine = 0.9999f;

float ClampedDot(const float* u, const float* v)
{
    return std::clamp(DotVectors(u, v), -1.0f, 1.0f);
}

float ArcSin(float y)
{
    if (y == 0)
        return 0;
    // Beyond +-1 (a target nearer the joint than the origin point) (1 - y)(1 + y) is negative and its square
    // root NaN, which would spread into every orientation the chain writes: the nearest angle, +-pi/2.
    return std::atan2(y, std::sqrt(std::max((1 - y) * (1 + y), 0.0f)));
}

// The angle from u to v in [0, 2 pi), measured against ref: beyond pi when u x v points along ref.
float SignedAngle(const float* u, const float* v, const float* ref)
{
    const float angle = ArcCos(ClampedDot(u, v));
    float normal[3];
    CrossVectors(normal, u, v);
    NormalizeVectorOrZero(normal);
    return DotVectors(ref, normal) > 0 ? TwoPi - angle : angle;
}

// w = c * along + s * side: the unit direction at the cosine c from along, towards side.
void DirectionAtCosine(float* w, float c, const float* along, float sideSign, const float* side)
{
    const float s = std::sqrt(1 - c * c);
    for (int k = 0; k < 3; ++k)
        w[k] = c * along[k] + sideSign * s * side[k];
}

// Brings the aim into the plane of o and t (normal n), keeping its angle to o: a is turned, and turn
// becomes that rotation.
void BringAimIntoPlane(float* a, const float* o, const float* n, float* turn)
{
    float side[3];
    CrossVectors(side, o, n);
    if (NormalizeVectorOrZero(side) == 0)
        return;
    const float sideSign = DotVectors(a, o) == 0 ? -1.0f : 1.0f;
    float w[3];
    DirectionAtCosine(w, ClampedDot(a, o), o, sideSign, side);
    QuatBetweenDirections(turn, a, w);
    RotateVectorByQuaternion(a, turn);
}

// The turn about n that makes the aim, from the origin point o * originLength, hit the target at
// t * targetLength.
void AimThroughTriangle(const float* o, float originLength, const float* t, float targetLength, const float* a,
                        const float* n, float* turn)
{
    const float fromOrigin[3] = {-o[0], -o[1], -o[2]};
    const float atOrigin = SignedAngle(fromOrigin, a, n);
    const bool within = atOrigin <= Pi;
    const float theta = within ? atOrigin : TwoPi - atOrigin;
    const float atTarget = ArcSin(std::sin(theta) * originLength / targetLength);
    const float atJoint = Pi - (atTarget + theta);
    const float toTarget = SignedAngle(o, t, n);
    const float phi = within ? toTarget + atJoint : toTarget - atJoint;
    QuatFromAxisAngle(turn, n, -phi);
}

// The roll that lays the ear e against the ground: onto the plane of t and t x ground, keeping its angle
// to t.
void RollEarAgainstGround(const float* e, const float* t, const float* ground, float* roll)
{
    roll[0] = roll[1] = roll[2] = 0;
    roll[3] = 1;
    float side[3];
    CrossVectors(side, t, ground);
    if (NormalizeVectorOrZero(side) == 0)
        return;
    float w[3];
    DirectionAtCosine(w, ClampedDot(e, t), t, 1.0f, side);
    if (DotVectors(e, w) < 0)
        ScaleVector(w, -1);
    QuatBetweenDirections(roll, e, w);
}
} // namespace

bool LookAtLinkRotation(const LookAtFrame& frame, float* axis, float& angle)
{
    float o[3] = {frame.origin[0], frame.origin[1], frame.origin[2]};
    float t[3] = {frame.target[0], frame.target[1], frame.target[2]};
    float a[3] = {frame.aim[0], frame.aim[1], frame.aim[2]};
    float ear[3] = {frame.ear[0], frame.ear[1], frame.ear[2]};
    const float originLength = NormalizeVectorOrZero(o);
    const float targetLength = NormalizeVectorOrZero(t);
    // The aim and the ear count as directions: made unit ones, their dot products below are the cosines
    // the angles are taken from, whatever length the caller gave the axes.
    NormalizeVectorOrZero(a);
    NormalizeVectorOrZero(ear);

    float turn[4] = {0, 0, 0, 1};
    float n[3];
    if (originLength == 0 || std::fabs(DotVectors(o, t)) > NearlyParallelCosine)
    {
        if (std::fabs(DotVectors(t, a)) <= NearlyParallelCosine)
            CrossVectors(n, a, t);
        else
            CrossVectors(n, ear, a);
        if (NormalizeVectorOrZero(n) == 0)
            return false;
    }
    else
    {
        CrossVectors(n, t, o);
        if (NormalizeVectorOrZero(n) == 0)
            return false;
        BringAimIntoPlane(a, o, n, turn);
    }

    float step[4];
    if (originLength == 0)
        QuatBetweenDirections(step, a, t);
    else
        AimThroughTriangle(o, originLength, t, targetLength, a, n, step);
    // The aim is not read again, so only the pending turn takes this step.
    QuatProduct(turn, step, turn);

    RotateVectorByQuaternion(ear, turn);
    RollEarAgainstGround(ear, t, frame.ground, step);
    QuatProduct(turn, step, turn);

    // Rounding in the products can carry w a hair past 1, where ArcCos's square root would give NaN.
    angle = 2 * ArcCos(std::clamp(turn[3], -1.0f, 1.0f));
    axis[0] = 0;
    axis[1] = 0;
    axis[2] = 1;
    if (angle != 0)
    {
        for (int k = 0; k < 3; ++k)
            axis[k] = turn[k];
        NormalizeVectorOrZero(axis);
    }
    return true;
}
} // namespace anim
