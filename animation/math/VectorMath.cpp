#include "animation/math/VectorMath.h"

#include <cmath>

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

void CrossVectors(float* out, const float* a, const float* b)
{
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
    if (length > MinimumNormalizableLength)
    {
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
        return length;
    }
    v[0] = v[1] = v[2] = 0;
    return 0;
}

bool IsNearlyEqual(std::int32_t count, const float* a, const float* b, float tolerance)
{
    float sum = 0;
    for (std::int32_t i = 0; i < count; ++i)
        sum += std::fabs(a[i] - b[i]);
    return sum < tolerance;
}
