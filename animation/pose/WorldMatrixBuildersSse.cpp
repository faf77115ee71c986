/*
 * Supplies the SSE form of the routine that multiplies a linear part and position with the parent,
 * wrapped by the shared builder templates into the same pair of functions as the scalar set.
 * Whether it is compiled in depends on the target; whether it is used is decided at run time by
 * the code that fills the routine table.
 */
#include "animation/pose/WorldMatrixBuilders.h"

#if defined(__SSE2__)

#include "animation/pose/WorldMatrixBuilderParts.h"

#include <emmintrin.h>

namespace anim
{
namespace
{
// The same sums as the scalar builders, in the same order, four columns at a time.
void WorldMatrixBuildersSseAffineWorldRows(const float* linear, const float* position, const float* parent, float* world)
{
    // Arguments run from the highest lane down, so the zero falls on lane 3, which is column 3.
    const __m128 keepXyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    const __m128 p0 = _mm_loadu_ps(parent);
    const __m128 p1 = _mm_loadu_ps(parent + 4);
    const __m128 p2 = _mm_loadu_ps(parent + 8);
    const __m128 p3 = _mm_loadu_ps(parent + 12);
    for (int row = 0; row < 3; ++row)
    {
        const __m128 sum =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(linear[row]), p0), _mm_mul_ps(_mm_set1_ps(linear[3 + row]), p1)),
                       _mm_mul_ps(_mm_set1_ps(linear[6 + row]), p2));
        // Masking forces column 3 to zero whatever the parent's column 3 contributed to the sum.
        _mm_storeu_ps(world + row * 4, _mm_and_ps(sum, keepXyz));
    }
    const __m128 translation =
        _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(position[0]), p0), _mm_mul_ps(_mm_set1_ps(position[1]), p1)),
                              _mm_mul_ps(_mm_set1_ps(position[2]), p2)),
                   p3);
    // Lane 3 is all zero bits after the mask, so the OR places exactly 1.0f there and leaves x, y
    // and z untouched.
    _mm_storeu_ps(world + 12, _mm_or_ps(_mm_and_ps(translation, keepXyz), _mm_set_ps(1.0f, 0.0f, 0.0f, 0.0f)));
}
} // namespace

const WorldMatrixBuilderRoutines* SseWorldMatrixBuilders()
{
    static constexpr WorldMatrixBuilderRoutines routines = BuildersOver<&WorldMatrixBuildersSseAffineWorldRows>();
    return &routines;
}

#else

const WorldMatrixBuilderRoutines* SseWorldMatrixBuilders()
{
    return nullptr;
}

#endif
} // namespace anim
