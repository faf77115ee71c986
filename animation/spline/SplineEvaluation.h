#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

// Evaluating a non-uniform B-spline of degree 0 to 3 on one segment, from a window of knots and controls
// around it. The window is given by its centre: the first knot after t, with knots at offsets -degree to
// degree - 1 and the controls C[-degree] to C[0] (dimension floats each, at the same offsets) valid.
// Degree 0 copies C[0]; degree 1 to 3 weigh C[-degree] .. C[0] with the Cox-de Boor basis, where a quotient
// over a zero knot span counts as 0 (repeated knots give a defined value). Common (degree, dimension)
// pairs have dedicated evaluators without a dimension loop; the rest go through one generic evaluator per
// degree. Normalising evaluators bring the result to unit length: exactly for quaternions (dimension 4) and
// the generic evaluators, by one polynomial step v * (3 - |v|^2) / 2 for dimension 3 (accurate near unit
// length); degree 0 never normalises in its dedicated evaluators. A result of length 0 is left at zero.
//
//   EvaluateSplineWindow(3, 4, true, knotCentre, controlCentre, t, orientation);
//   PlainSplineEvaluator(1, 3)(knotCentre, controlCentre, t, position);

namespace anim
{
inline constexpr std::int32_t MaximumSplineDegree = 3;
// Evaluator tables are indexed by degree * SplineEvaluatorDimensions + dimension.
inline constexpr std::int32_t SplineEvaluatorDimensions = 10;

using SplineEvaluator = void (*)(const float* knotCentre, const float* controlCentre, float t, float* result);

// Writes dimension floats (none for dimension 0). A degree outside 0..3 or a negative dimension is a
// parameter-check failure (nothing written).
void EvaluateSplineWindow(std::int32_t degree, std::int32_t dimension, bool normalize, const float* knotCentre,
                          const float* controlCentre, float t, float* result);

// The dedicated evaluator of the pair, or null where there is none. No checks: degree 0..3, dimension 0..9.
SplineEvaluator PlainSplineEvaluator(std::int32_t degree, std::int32_t dimension);
SplineEvaluator NormalizingSplineEvaluator(std::int32_t degree, std::int32_t dimension);

// The basis weights at t of C[-degree] .. C[0] (degree + 1 of them, degree 0..3) into weights.
void SplineBasisWeights(std::int32_t degree, const float* knotCentre, float t, float* weights);

// The curve fitter's evaluator for a spline of any degree (0 or more): the controls C[-degree] .. C[0]
// weighed by the Cox-de Boor basis over the knots at offsets -degree .. degree - 1, not normalised. For
// degrees 0 to 3 it answers as the plain evaluators; sampling never goes above degree 3. The weights are
// working memory from the runtime's allocator. A negative degree, a dimension below 1 or no memory for the
// weights is a parameter-check failure (nothing written).
void EvaluateSplineAnyDegree(std::int32_t degree, std::int32_t dimension, const float* knotCentre,
                             const float* controlCentre, float t, float* result);

// values[i] *= scale for count values.
void ScaleFloats(std::int32_t count, float* values, float scale);
float SumOfSquares(std::int32_t count, const float* values);
// The floats of the controls one segment reads: dimension * (degree + 1).
std::int32_t SplineWindowSize(std::int32_t dimension, std::int32_t degree);
} // namespace anim
