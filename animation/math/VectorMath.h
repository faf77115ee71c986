#pragma once

#include "animation/AnimNamespace.h"

#include <cmath>
#include <cstdint>

// The animation runtime's 3-vector helpers over plain float triples (x, y, z). Outputs may alias inputs.
//
//   float offset[3];
//   SubtractVectors(offset, target, origin);
//   const float distance = NormalizeVectorOrZero(offset);

namespace anim
{
// Vectors shorter than this normalise to zero.
inline constexpr float MinimumNormalizableLength = 0.00001f;

float VectorLengthSquared(const float* v);
float VectorLength(const float* v);
// v <- scale * v
void ScaleVector(float* v, float scale);
// out = a - b
void SubtractVectors(float* out, const float* a, const float* b);
float DotVectors(const float* a, const float* b);
// |a - b|^2
float VectorDistanceSquared(const float* a, const float* b);
// out = a x b
void CrossVectors(float* out, const float* a, const float* b);
// v <- v + scale * w
void AddScaledVector(float* v, float scale, const float* w);
// out = a + scale * w
void SumScaledVector(float* out, const float* a, float scale, const float* w);
// Longer than MinimumNormalizableLength: v <- v / |v|, answers |v|. Otherwise v <- 0, answers 0.
float NormalizeVectorOrZero(float* v);
// True when the sum of |a[i] - b[i]| over the count components, added in order, is strictly below the
// tolerance. Inline with an early answer: every bone of every built pose derives its flags through it.
// The terms are never negative, so a partial sum can only grow once it reaches the tolerance (a NaN stays
// NaN): the answer is already known there.
inline bool IsNearlyEqual(std::int32_t count, const float* a, const float* b, float tolerance)
{
    float sum = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        sum += std::fabs(a[i] - b[i]);
        if (!(sum < tolerance))
            return false;
    }
    return sum < tolerance;
}

// Two unit vectors perpendicular to v and to each other: tangent = normalise(u x v), where u is (1, 1, 1)
// with the component at v's largest absolute component zeroed (x on ties, y before z), and bitangent =
// normalise(v x tangent). A zero v gives zero vectors.
void PerpendicularPair(const float* v, float* tangent, float* bitangent);
// The same pair with the tangent negated.
void PerpendicularPairFlipped(const float* v, float* tangent, float* bitangent);

// Of a point against an axis-aligned box: the squared distance from the point to the box (0 inside), and
// the sum over the axes of the larger squared distance to the axis's two faces.
struct PointBoxDistance
{
    float outsideSquared;
    float farthestFacesSquared;
};
PointBoxDistance PointBoxDistances(const float* boxMin, const float* boxMax, const float* point);
} // namespace anim
