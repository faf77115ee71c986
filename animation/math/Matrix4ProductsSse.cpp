/*
 * Computes the 4x4 products a row at a time in SSE registers. Each result row is a sum of b's rows
 * weighted by the entries of a's row, so LinearRow is the shared core, and the affine and full
 * routines differ in how they treat row 3 and column 3. All reading of a and b ends before the
 * first store, which lets out be either of them.
 */
#include "animation/math/Matrix4Products.h"

#if defined(__SSE2__)

#include <emmintrin.h>

namespace anim
{
namespace
{
struct Rows
{
    __m128 r[4];
};

// a's row times b's first three rows, summed in the order the scalar routines use.
__m128 LinearRow(const float* aRow, const Rows& b)
{
    const __m128 x = _mm_mul_ps(_mm_set1_ps(aRow[0]), b.r[0]);
    const __m128 y = _mm_mul_ps(_mm_set1_ps(aRow[1]), b.r[1]);
    const __m128 z = _mm_mul_ps(_mm_set1_ps(aRow[2]), b.r[2]);
    // Floating-point addition is not associative, so regrouping these sums could change the last
    // bits against the scalar routines.
    return _mm_add_ps(_mm_add_ps(x, y), z);
}

Rows Load(const float* m)
{
    // Unaligned loads accept any float address; aligned ones would fault off a 16-byte boundary.
    return {{_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)}};
}

// The affine product's rows before column 3 is forced.
Rows AffineRows(const float* a, const float* b)
{
    const Rows right = Load(b);
    return {{LinearRow(a, right), LinearRow(a + 4, right), LinearRow(a + 8, right),
             _mm_add_ps(LinearRow(a + 12, right), right.r[3])}};
}

void Matrix4ProductsSseAffineProduct(float* out, const float* a, const float* b)
{
    Rows product = AffineRows(a, b);
    // _mm_set_epi32 lists the highest lane first, so the 0 lands in lane 3 and the mask clears
    // column 3 while keeping x, y and z.
    const __m128 keepXyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 unitW = _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f);
    for (int row = 0; row < 3; ++row)
        _mm_storeu_ps(out + row * 4, _mm_and_ps(product.r[row], keepXyz));
    // Lane 3 is already cleared to zero bits, so the OR puts exactly 1 there.
    _mm_storeu_ps(out + 12, _mm_or_ps(_mm_and_ps(product.r[3], keepXyz), unitW));
}

void Matrix4ProductsSseAffineProduct3x4(float* out, const float* a, const float* b)
{
    Rows product = AffineRows(a, b);
    // After the transpose the fourth register holds the unforced column 3. It is not stored, so no
    // masking is needed here.
    _MM_TRANSPOSE4_PS(product.r[0], product.r[1], product.r[2], product.r[3]);
    for (int row = 0; row < 3; ++row)
        _mm_storeu_ps(out + row * 4, product.r[row]);
}

void Matrix4ProductsSseFullProduct(float* out, const float* a, const float* b)
{
    const Rows right = Load(b);
    __m128 product[4];
    for (int row = 0; row < 4; ++row)
        product[row] = _mm_add_ps(LinearRow(a + row * 4, right),
                                  _mm_mul_ps(_mm_set1_ps(a[row * 4 + 3]), right.r[3]));
    for (int row = 0; row < 4; ++row)
        _mm_storeu_ps(out + row * 4, product[row]);
}
} // namespace

const Matrix4ProductRoutines* SseMatrix4Products()
{
    static constexpr Matrix4ProductRoutines routines{&Matrix4ProductsSseAffineProduct, &Matrix4ProductsSseAffineProduct3x4, &Matrix4ProductsSseFullProduct};
    return &routines;
}

#else

const Matrix4ProductRoutines* SseMatrix4Products()
{
    return nullptr;
}

#endif
} // namespace anim
