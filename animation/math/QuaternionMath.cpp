#include "animation/math/QuaternionMath.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/VectorMath.h"

#include <cmath>

namespace anim
{
namespace
{
float QuaternionLengthSquared(const float* q)
{
    return q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
}

void DivideQuaternion(float* q, float length)
{
    for (int i = 0; i < 4; ++i)
        q[i] /= length;
}

// One branch of the matrix-to-quaternion conversion when the trace is not positive: i is the index of
// the largest diagonal element.
void RotationMatrixToQuatByDiagonal(float* q, const float* m, int i)
{
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const auto at = [m](int row, int column) { return m[row * 3 + column]; };
    const float s = std::sqrt(at(i, i) - (at(j, j) + at(k, k)) + 1.0f);
    q[i] = s / 2;
    q[j] = (at(i, j) + at(j, i)) * 0.5f / s;
    q[k] = (at(i, k) + at(k, i)) * 0.5f / s;
    q[3] = (at(k, j) - at(j, k)) * 0.5f / s;
}

// A zero quaternion has no direction; dividing by its length would fill the bone with not-a-numbers that
// spread to every child and skinned vertex, so it becomes the identity. Answers whether q was zero.
bool ZeroQuaternionBecomesIdentity(float* q, float lengthSquared)
{
    if (lengthSquared != 0)
        return false;
    q[0] = q[1] = q[2] = 0;
    q[3] = 1;
    return true;
}
} // namespace

void NormalizeQuaternion(float* q)
{
    const float lengthSquared = QuaternionLengthSquared(q);
    if (!ZeroQuaternionBecomesIdentity(q, lengthSquared))
        DivideQuaternion(q, std::sqrt(lengthSquared));
}

void NormalizeQuaternionByReciprocal(float* q)
{
    const float lengthSquared = QuaternionLengthSquared(q);
    if (ZeroQuaternionBecomesIdentity(q, lengthSquared))
        return;
    const float reciprocal = 1 / std::sqrt(lengthSquared);
    for (int i = 0; i < 4; ++i)
        q[i] *= reciprocal;
}

float NormalizeQuaternionOrZero(float* q)
{
    const float length = std::sqrt(QuaternionLengthSquared(q));
    if (length > MinimumNormalizableLength)
    {
        DivideQuaternion(q, length);
        return length;
    }
    q[0] = q[1] = q[2] = q[3] = 0;
    return 0;
}

void RenormalizeQuaternionFast(float* q)
{
    const float e = QuaternionLengthSquared(q);
    if (e < 0.9f || e > 1.1f)
    {
        NormalizeQuaternion(q);
        return;
    }
    const float t = 3 - e;
    const float u = 12 - e * (t * t);
    for (int i = 0; i < 4; ++i)
        q[i] = q[i] * t * u / 16;
}

void QuatProduct(float* out, const float* a, const float* b)
{
    const float x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
    const float y = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
    const float z = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
    const float w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = w;
}

void QuatRelative(float* out, const float* a, const float* b)
{
    const float conjugate[4] = {-a[0], -a[1], -a[2], a[3]};
    QuatProduct(out, conjugate, b);
}

void QuatFromAxisAngle(float* q, const float* axis, float angle)
{
    const float s = std::sin(angle / 2);
    q[0] = axis[0] * s;
    q[1] = axis[1] * s;
    q[2] = axis[2] * s;
    q[3] = std::cos(angle / 2);
}

bool QuatBetweenDirections(float* q, const float* a, const float* b)
{
    const float aa = VectorLengthSquared(a);
    const float bb = VectorLengthSquared(b);
    if (!(aa >= MinimumDirectionLengthSquared && bb >= MinimumDirectionLengthSquared))
    {
        q[0] = q[1] = q[2] = 0;
        q[3] = 1;
        return false;
    }
    CrossVectors(q, a, b);
    q[3] = std::sqrt(aa * bb) + DotVectors(a, b);
    if (QuaternionLengthSquared(q) == 0)
    {
        // Opposite directions leave the zero quaternion, which cannot be normalised (it would come out NaN and
        // spread into every orientation built from it); any axis perpendicular to a turns one into the other
        // by a half turn.
        float bitangent[3];
        PerpendicularPair(a, q, bitangent);
        q[3] = 0;
        return true;
    }
    DivideQuaternion(q, std::sqrt(QuaternionLengthSquared(q)));
    return true;
}

void RotationMatrixToQuat(float* q, const float* m)
{
    const float trace = m[0] + m[4] + m[8];
    if (trace > 0)
    {
        const float s = std::sqrt(trace + 1.0f);
        q[3] = s / 2;
        q[0] = (m[7] - m[5]) * 0.5f / s;
        q[1] = (m[2] - m[6]) * 0.5f / s;
        q[2] = (m[3] - m[1]) * 0.5f / s;
        return;
    }
    int largest = 0;
    if (m[4] > m[0])
        largest = 1;
    if (m[8] > m[largest * 4])
        largest = 2;
    RotationMatrixToQuatByDiagonal(q, m, largest);
}

void RotateVectorByQuaternion(float* v, const float* q)
{
    float rotation[9];
    QuatToRotationMatrix(rotation, q);
    TransformByMatrix3x3(v, rotation);
}

void RotationVectorFromTo(float* out, const float* a, const float* b)
{
    float r[4];
    QuatRelative(r, a, b);
    const float s = VectorLength(r);
    const float angle = 2 * std::atan2(s, r[3]);
    const float scale = s != 0 ? angle / s : angle;
    for (int i = 0; i < 3; ++i)
        out[i] = r[i] * scale;
}
} // namespace anim
