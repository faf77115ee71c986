#include "animation/math/PolarDecomposition.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/VectorMath.h"

#include <algorithm>

namespace anim
{
namespace
{
constexpr int PolarDecompositionEntries = 9;

float Determinant(const float* m)
{
    return m[0] * (m[4] * m[8] - m[5] * m[7]) + m[1] * (m[5] * m[6] - m[3] * m[8]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

// q <- (q + transpose(inverse(q))) / 2; false when q is singular.
bool AverageWithInverseTranspose(float* q)
{
    float inverse[PolarDecompositionEntries];
    if (!Mat3Inverse(inverse, q))
        return false;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            q[row * 3 + column] = (q[row * 3 + column] + inverse[column * 3 + row]) / 2;
    return true;
}
} // namespace

bool PolarDecomposition(const float* matrix, float tolerance, float* rotation, float* stretch)
{
    float m[PolarDecompositionEntries]; // the outputs may alias the matrix
    std::copy(matrix, matrix + PolarDecompositionEntries, m);
    float q[PolarDecompositionEntries];
    std::copy(m, m + PolarDecompositionEntries, q);
    if (Determinant(m) < 0)
        for (int row = 0; row < 3; ++row)
            q[row * 3 + 2] = -q[row * 3 + 2];
    bool converged = false;
    for (std::int32_t round = 0; round < PolarDecompositionRounds && !converged; ++round)
    {
        float previous[PolarDecompositionEntries];
        std::copy(q, q + PolarDecompositionEntries, previous);
        // A singular q has no inverse: going on would divide by zero and fill the rotation, and with it
        // the mirrored bones, with NaN. The last q is kept and the answer is not converged.
        if (!AverageWithInverseTranspose(q))
            break;
        converged = IsNearlyEqual(PolarDecompositionEntries, previous, q, tolerance);
    }
    std::copy(q, q + PolarDecompositionEntries, rotation);
    Mat3TransposedProduct(stretch, q, m);
    return converged;
}
} // namespace anim
