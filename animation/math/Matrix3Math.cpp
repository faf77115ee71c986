/*
 * Multiplies, inverts, scales and sums nine-float matrices, in place or into a separate output.
 * The elementwise routines touch one index at a time, so sharing storage does no harm there; the
 * products and the inverse build a complete local result and copy it out last. Mat3Sandwich chains
 * two products, and row normalisation hands each row to the vector helper.
 */
#include "animation/math/Matrix3Math.h"

#include "animation/math/VectorMath.h"

namespace anim
{
namespace
{
constexpr int Entries = 9;

void Copy(float* out, const float* m)
{
    for (int i = 0; i < Entries; ++i)
        out[i] = m[i];
}
} // namespace

void TransformByMatrix3x3(float* v, const float* m)
{
    // The three sums go to locals because v is both input and output: storing x into v[0] early
    // would corrupt y and z.
    const float x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const float y = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const float z = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

void ScaleMatrix3x3(float* m, float scale)
{
    for (int i = 0; i < Entries; ++i)
        m[i] *= scale;
}

void ScaledMatrix3x3(float* out, float scale, const float* a)
{
    for (int i = 0; i < Entries; ++i)
        out[i] = scale * a[i];
}

void AddScaledMatrix3x3(float* m, float scale, const float* n)
{
    for (int i = 0; i < Entries; ++i)
        m[i] += scale * n[i];
}

void WeightedSumMatrix3x3(float* out, float wa, const float* a, float wb, const float* b)
{
    for (int i = 0; i < Entries; ++i)
        out[i] = wa * a[i] + wb * b[i];
}

void Mat3Product(float* out, const float* a, const float* b)
{
    const auto entry = [a, b](int row, int column) {
        return a[row * 3] * b[column] + a[row * 3 + 1] * b[3 + column] + a[row * 3 + 2] * b[6 + column];
    };
    // Every entry is read before any is written: out may be a or b.
    const float product[Entries] = {entry(0, 0), entry(0, 1), entry(0, 2), entry(1, 0), entry(1, 1),
                                    entry(1, 2), entry(2, 0), entry(2, 1), entry(2, 2)};
    Copy(out, product);
}

void Mat3TransposedProduct(float* out, const float* a, const float* b)
{
    // Walking a by column (row, 3 + row, 6 + row) transposes it without a copy. The local array
    // keeps a and b intact until the last entry is computed.
    float product[Entries];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            product[row * 3 + column] = a[row] * b[column] + a[3 + row] * b[3 + column] + a[6 + row] * b[6 + column];
    Copy(out, product);
}

void Mat3Sandwich(float* m, const float* a, const float* b)
{
    Mat3Product(m, a, m);
    Mat3Product(m, m, b);
}

bool Mat3Inverse(float* out, const float* m)
{
    // These first-row cofactors serve twice: expanded along row 0 they give the determinant, and
    // divided by it they form the first column of the inverse. For diag(2, 4, 5), cofactor00 is
    // 20, the determinant 40 and the first entry 20 / 40 = 0.5.
    const float cofactor00 = m[4] * m[8] - m[5] * m[7];
    const float cofactor01 = m[5] * m[6] - m[3] * m[8];
    const float cofactor02 = m[3] * m[7] - m[4] * m[6];
    const float determinant = m[0] * cofactor00 + m[1] * cofactor01 + m[2] * cofactor02;
    if (determinant == 0)
        return false;
    const float inverse = 1.0f / determinant;
    const float result[Entries] = {
        cofactor00 * inverse, (m[2] * m[7] - m[1] * m[8]) * inverse, (m[1] * m[5] - m[2] * m[4]) * inverse,
        cofactor01 * inverse, (m[0] * m[8] - m[2] * m[6]) * inverse, (m[2] * m[3] - m[0] * m[5]) * inverse,
        cofactor02 * inverse, (m[1] * m[6] - m[0] * m[7]) * inverse, (m[0] * m[4] - m[1] * m[3]) * inverse,
    };
    Copy(out, result);
    return true;
}

void Mat3NormalizeRows(float* m)
{
    for (int row = 0; row < 3; ++row)
        NormalizeVectorOrZero(m + row * 3);
}
} // namespace anim
