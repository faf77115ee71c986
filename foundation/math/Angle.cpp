#include "foundation/math/Angle.h"

#include "foundation/math/Scalar.h"

#include <cmath>

namespace
{
// Angles are wrapped by adding or subtracting whole turns. Beyond this many turns the remainder is
// taken first, so that huge inputs do not step for ever and infinities give NaN instead of hanging.
constexpr float StepWrapLimit = 64.0f * TwoPi;

float WrapAngle(float angle)
{
    if (!(std::fabs(angle) <= StepWrapLimit))
        angle = std::fmod(angle, TwoPi);
    while (angle < 0.0f)
        angle += TwoPi;
    while (angle > TwoPi)
        angle -= TwoPi;
    return angle;
}

// The forward turn from a to b, both wrapped, in [0, 2*pi].
float ForwardTurn(float wrappedA, float wrappedB)
{
    float turn = wrappedB - wrappedA;
    if (turn < 0.0f)
        turn += TwoPi;
    return turn;
}
}

float InterpolateAngle(float a, float b, float t)
{
    const float from = WrapAngle(a);
    const float turn = ForwardTurn(from, WrapAngle(b));
    if (turn > Pi)
        return from + (turn - TwoPi) * t;
    return from + turn * t;
}

float AngleDifference(float a, float b)
{
    const float turn = ForwardTurn(WrapAngle(a), WrapAngle(b));
    return turn > Pi ? turn - TwoPi : turn;
}
