#include "animation/math/Matrix4Math.h"

namespace
{
constexpr int Entries = 16;
}

void CopyMatrix4x4(float* out, const float* m)
{
    for (int i = 0; i < Entries; ++i)
        out[i] = m[i];
}

void Mat4AffineProduct(float* out, const float* a, const float* b)
{
    float product[Entries];
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
            product[row * 4 + column] =
                a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column] + a[row * 4 + 2] * b[8 + column];
        product[row * 4 + 3] = 0;
    }
    for (int column = 0; column < 3; ++column)
        product[12 + column] += b[12 + column];
    product[15] = 1;
    CopyMatrix4x4(out, product);
}
