/*
 * Computes the 4x4 products in plain arithmetic and offers them as a table of function pointers.
 * Both affine forms share one helper and differ only in how they write its result out. Each
 * routine works in a local matrix first, so out may be a or b.
 */
#include "animation/math/Matrix4Math.h"
#include "animation/math/Matrix4Products.h"

namespace anim
{
namespace
{
constexpr int Matrix4ProductsScalarEntries = 16;

// The affine product, column 3 forced to (0, 0, 0, 1), into a separate matrix.
void AffineProductInto(float* product, const float* a, const float* b)
{
    // Row 3 takes the same sum as the axes, which carries a's translation through b's 3x3 part;
    // b's own translation is added afterwards. With a's x translation 1, b's scale 2 and b's x
    // translation 5, the result is 1 * 2 + 5 = 7.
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
}

void AffineProduct(float* out, const float* a, const float* b)
{
    float product[Matrix4ProductsScalarEntries];
    AffineProductInto(product, a, b);
    CopyMatrix4x4(out, product);
}

void AffineProduct3x4(float* out, const float* a, const float* b)
{
    float product[Matrix4ProductsScalarEntries];
    AffineProductInto(product, a, b);
    // The indices are swapped to transpose, so column 3 of each output row reads product[12 +
    // row], the translation. Only 12 floats are written.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            out[row * 4 + column] = product[column * 4 + row];
}

void FullProduct(float* out, const float* a, const float* b)
{
    float product[Matrix4ProductsScalarEntries];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product[row * 4 + column] = a[row * 4] * b[column] + a[row * 4 + 1] * b[4 + column] +
                                        a[row * 4 + 2] * b[8 + column] + a[row * 4 + 3] * b[12 + column];
    CopyMatrix4x4(out, product);
}
} // namespace

const Matrix4ProductRoutines& ScalarMatrix4Products()
{
    // The order must follow the struct's fields: the three share one signature, so a swap would
    // still compile.
    static constexpr Matrix4ProductRoutines routines{&AffineProduct, &AffineProduct3x4, &FullProduct};
    return routines;
}
} // namespace anim
