/*
 * Provides the small vector operations that the matrix and quaternion code builds on, from lengths
 * and products up to perpendicular axes and box distances. The larger routines are composed of the
 * smaller ones, and no state is kept between calls.
 */
#include "animation/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace anim
{
float VectorLengthSquared(const float* v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

float VectorLength(const float* v)
{
    return std::sqrt(VectorLengthSquared(v));
}

void ScaleVector(float* v, float scale)
{
    for (int i = 0; i < 3; ++i)
        v[i] *= scale;
}

void SubtractVectors(float* out, const float* a, const float* b)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}

float DotVectors(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float VectorDistanceSquared(const float* a, const float* b)
{
    float difference[3];
    SubtractVectors(difference, a, b);
    return VectorLengthSquared(difference);
}

void CrossVectors(float* out, const float* a, const float* b)
{
    // Locals hold the result because out may be a or b.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

void AddScaledVector(float* v, float scale, const float* w)
{
    for (int i = 0; i < 3; ++i)
        v[i] += scale * w[i];
}

void SumScaledVector(float* out, const float* a, float scale, const float* w)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + scale * w[i];
}

float NormalizeVectorOrZero(float* v)
{
    const float length = VectorLength(v);
    // A NaN length fails this comparison too, so such a vector becomes zero.
    if (length > MinimumNormalizableLength)
    {
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
        return length;
    }
    v[0] = v[1] = v[2] = 0;
    return 0;
}

void PerpendicularPair(const float* v, float* tangent, float* bitangent)
{
    const float x = std::fabs(v[0]);
    const float y = std::fabs(v[1]);
    const float z = std::fabs(v[2]);
    int largest = y > x ? 1 : 0;
    if (z > std::max(x, y))
        largest = 2;
    // Zeroing the largest component keeps this helper from being parallel to a nonzero v, so the
    // cross product does not vanish. For v = (0, 0, 5) it is (1, 1, 0), and the tangent (5, -5, 0)
    // normalises to about (0.707, -0.707, 0).
    float other[3] = {1, 1, 1};
    other[largest] = 0;
    CrossVectors(tangent, other, v);
    NormalizeVectorOrZero(tangent);
    CrossVectors(bitangent, v, tangent);
    NormalizeVectorOrZero(bitangent);
}

void PerpendicularPairFlipped(const float* v, float* tangent, float* bitangent)
{
    PerpendicularPair(v, tangent, bitangent);
    // Negating after both vectors exist leaves the bitangent as it was and reverses the handedness
    // of the pair.
    ScaleVector(tangent, -1);
}

PointBoxDistance PointBoxDistances(const float* boxMin, const float* boxMax, const float* point)
{
    PointBoxDistance distances{0, 0};
    for (int axis = 0; axis < 3; ++axis)
    {
        // Positive means outside that face. For a box from 0 to 1 and a point at 3, these are -3
        // and 2, so the axis adds 4 to outsideSquared and max(9, 4) = 9 to farthestFacesSquared.
        const float belowMin = boxMin[axis] - point[axis];
        const float aboveMax = point[axis] - boxMax[axis];
        if (belowMin > 0)
            distances.outsideSquared += belowMin * belowMin;
        else if (aboveMax > 0)
            distances.outsideSquared += aboveMax * aboveMax;
        distances.farthestFacesSquared += std::max(belowMin * belowMin, aboveMax * aboveMax);
    }
    return distances;
}
} // namespace anim
