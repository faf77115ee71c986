/*
 * Evaluates one spline segment in two stages: basis weights are computed from the knots around t,
 * then the controls are summed with those weights, and the result may be brought to unit length.
 * EvaluateSplineWindow checks its arguments, looks up an evaluator compiled for the exact degree
 * and dimension in a constant table, and falls back to a per-degree generic one where the table
 * holds null. Both routes share the same weight functions. EvaluateSplineAnyDegree bypasses the
 * tables and runs the general recurrence with allocated weights. Nothing here keeps mutable state
 * between calls.
 */
#include "animation/spline/SplineEvaluation.h"

#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace anim
{

namespace
{
constexpr const char* SplineEvaluationSourceFile = "gr2_bspline";

// A quotient over an empty knot span counts as 0, so repeated knots give a defined basis.
float Quotient(float numerator, float denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

// Over knots 2 and 4, t = 3 gives b = 0.5 and weights 0.5, 0.5. On an empty span b is 0, so C[-1]
// takes the full weight.
void LinearWeights(const float* k, float t, float* w)
{
    const float b = Quotient(t - k[-1], k[0] - k[-1]);
    w[0] = 1.0f - b;
    w[1] = b;
}

// Closed form of the degree 2 basis. w[0] is (1 - f)(1 - h) multiplied out, and w[1] is what the
// outer two leave, so the three sum to 1 up to rounding even when a quotient falls back to 0. With
// knots 0, 1, 2, 3 and t = 1.5: f = 0.75, h = 0.5, rising = 0.125, either = 0.875, giving 0.125,
// 0.75, 0.125.
void QuadraticWeights(const float* k, float t, float* w)
{
    const float f = Quotient(t - k[-2], k[0] - k[-2]);
    const float h = Quotient(t - k[-1], k[0] - k[-1]);
    const float rising = Quotient(h * (t - k[-1]), k[1] - k[-1]);
    const float either = f + h - f * h;
    w[0] = 1.0f - either;
    w[1] = either - rising;
    w[2] = rising;
}

// The Cox-de Boor triangle over k[-degree] .. k[degree - 1], every quotient a float: the degree + 1
// weights of C[-degree] .. C[0].
void CoxDeBoorWeights(std::int32_t degree, const float* k, float t, float* w)
{
    w[0] = 1.0f;
    // Each pass raises the degree by one in place: w[r] is read before it is overwritten, and
    // saved carries its left share into the next entry. With knots 0 to 5 and t = 2.5 the passes
    // give 0.5, 0.5, then 0.125, 0.75, 0.125, then 1/48, 23/48, 23/48, 1/48.
    for (std::int32_t j = 1; j <= degree; ++j)
    {
        float saved = 0.0f;
        for (std::int32_t r = 0; r < j; ++r)
        {
            // right + left is the knot span k[r] - k[r - j], rebuilt from the two distances, so
            // its rounding can differ from a direct subtraction.
            const float right = k[r] - t;
            const float left = t - k[r - j];
            const float quotient = Quotient(w[r], right + left);
            w[r] = saved + right * quotient;
            saved = left * quotient;
        }
        w[j] = saved;
    }
}

// The degree is fixed at compile time, so only one branch is instantiated. Degree 0 never reads
// the knots.
template <int Degree>
void SplineEvaluationWeights(const float* knots, float t, float* w)
{
    if constexpr (Degree == 0)
        w[0] = 1.0f;
    else if constexpr (Degree == 1)
        LinearWeights(knots, t, w);
    else if constexpr (Degree == 2)
        QuadraticWeights(knots, t, w);
    else
        CoxDeBoorWeights(Degree, knots, t, w);
}

// result = the weighted sum of C[-degree] .. C[0], summed in control order.
void WeighControls(std::int32_t degree, std::int32_t dimension, const float* w, const float* controlCentre,
                   float* result)
{
    const float* controls = controlCentre - degree * dimension;
    for (std::int32_t d = 0; d < dimension; ++d)
    {
        // Starts from the first product, not from 0, matching the order of additions in
        // DedicatedFour.
        float sum = w[0] * controls[d];
        for (std::int32_t i = 1; i <= degree; ++i)
            sum += w[i] * controls[i * dimension + d];
        result[d] = sum;
    }
}

enum class Normalization
{
    None,
    // One step v * (3 - |v|^2) / 2 toward unit length.
    Approximate,
    // Divided by the exact length.
    Exact,
};

void Normalize(Normalization kind, int dimension, float* result)
{
    const float squares = SumOfSquares(dimension, result);
    if (kind == Normalization::Approximate)
    {
        // Needs an input already near unit length: length 0.9 has squares 0.81 and factor 1.095,
        // giving about 0.986. Past squares = 3 the factor turns negative and flips the vector.
        ScaleFloats(dimension, result, (3.0f - squares) * 0.5f);
        return;
    }
    // Controls that cancel out leave no direction to keep: dividing by a length of 0 would give NaNs that
    // spread through the pose, so the zero result stays as it is.
    if (squares <= 0.0f)
        return;
    const float length = std::sqrt(squares);
    for (int i = 0; i < dimension; ++i)
        result[i] /= length;
}

#if defined(__SSE2__)
// Four-float controls (quaternions) as one vector: the same products and sums per value in the same order,
// and the exact normalisation's divisions together.
template <int Degree, Normalization Kind>
void DedicatedFour(const float* w, const float* controlCentre, float* result)
{
    constexpr int Dimension = 4;
    const float* controls = controlCentre - Degree * Dimension;
    __m128 sum = _mm_mul_ps(_mm_set1_ps(w[0]), _mm_loadu_ps(controls));
    for (int i = 1; i <= Degree; ++i)
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_set1_ps(w[i]), _mm_loadu_ps(controls + i * Dimension)));
    if constexpr (Kind == Normalization::Exact && Degree > 0)
    {
        // The squares are summed by the same scalar routine Normalize uses, so both paths divide
        // by the same length. _mm_store_ps requires the 16-byte alignment; the controls and result
        // use unaligned access because callers only promise floats.
        alignas(16) float values[Dimension];
        _mm_store_ps(values, sum);
        const float squares = SumOfSquares(Dimension, values);
        // A quaternion of length 0 stays zero rather than turning into NaNs (see Normalize).
        if (!(squares <= 0.0f))
            sum = _mm_div_ps(sum, _mm_set1_ps(std::sqrt(squares)));
    }
    _mm_storeu_ps(result, sum);
}
#endif

template <int Degree, int Dimension, Normalization Kind>
void Dedicated(const float* knotCentre, const float* controlCentre, float t, float* result)
{
    float w[Degree + 1];
    SplineEvaluationWeights<Degree>(knotCentre, t, w);
#if defined(__SSE2__)
    // DedicatedFour has no approximate step, so that kind must take the scalar path below.
    if constexpr (Dimension == 4 && Kind != Normalization::Approximate)
    {
        DedicatedFour<Degree, Kind>(w, controlCentre, result);
        return;
    }
#endif
    WeighControls(Degree, Dimension, w, controlCentre, result);
    if constexpr (Kind != Normalization::None && Degree > 0)
        Normalize(Kind, Dimension, result);
}

// Serves pairs without a dedicated evaluator. Unlike Dedicated, it also normalises at degree 0
// when asked, and it multiplies by a reciprocal where Normalize divides, so the last bits may
// differ.
template <int Degree>
void Generic(std::int32_t dimension, bool normalize, const float* knotCentre, const float* controlCentre, float t,
             float* result)
{
    float w[Degree + 1];
    SplineEvaluationWeights<Degree>(knotCentre, t, w);
    WeighControls(Degree, dimension, w, controlCentre, result);
    if (!normalize)
        return;
    const float squares = SumOfSquares(dimension, result);
    // A zero vector stays zero: scaling by 1 / sqrt(0) would fill it with NaNs (see Normalize).
    if (squares > 0.0f)
        ScaleFloats(dimension, result, 1.0f / std::sqrt(squares));
}

using GenericEvaluator = void (*)(std::int32_t dimension, bool normalize, const float* knotCentre,
                                  const float* controlCentre, float t, float* result);
// Indexed directly by degree, so the order matters. Raising MaximumSplineDegree needs a new entry
// here, a FillDegree call in MakeTables and a case in SplineBasisWeights; an entry left out here
// would be a null pointer that gets called.
constexpr GenericEvaluator GenericEvaluators[MaximumSplineDegree + 1] = {&Generic<0>, &Generic<1>, &Generic<2>,
                                                                         &Generic<3>};

constexpr Normalization Plain = Normalization::None;

template <int Degree>
constexpr SplineEvaluator PlainAt(int dimension)
{
    switch (dimension)
    {
    case 1: return &Dedicated<Degree, 1, Plain>;
    case 2: return &Dedicated<Degree, 2, Plain>;
    case 3: return &Dedicated<Degree, 3, Plain>;
    case 4: return &Dedicated<Degree, 4, Plain>;
    case 9: return &Dedicated<Degree, 9, Plain>;
    default: return nullptr;
    }
}

// Degree 0 keeps its plain copies; the others have normalising evaluators for 3 and 4 dimensions.
template <int Degree>
constexpr SplineEvaluator NormalizingAt(int dimension)
{
    if constexpr (Degree == 0)
        return PlainAt<0>(dimension);
    else if (dimension == 3)
        return &Dedicated<Degree, 3, Normalization::Approximate>;
    else if (dimension == 4)
        return &Dedicated<Degree, 4, Normalization::Exact>;
    else
        return nullptr;
}

// One row of SplineEvaluatorDimensions entries per degree: degree 3, dimension 4 sits at index 34.
// Null marks a pair that has no dedicated evaluator.
struct EvaluatorTables
{
    SplineEvaluator plain[(MaximumSplineDegree + 1) * SplineEvaluatorDimensions];
    SplineEvaluator normalizing[(MaximumSplineDegree + 1) * SplineEvaluatorDimensions];
};

template <int Degree>
constexpr void FillDegree(EvaluatorTables& tables)
{
    for (int dimension = 0; dimension < SplineEvaluatorDimensions; ++dimension)
    {
        tables.plain[Degree * SplineEvaluatorDimensions + dimension] = PlainAt<Degree>(dimension);
        tables.normalizing[Degree * SplineEvaluatorDimensions + dimension] = NormalizingAt<Degree>(dimension);
    }
}

constexpr EvaluatorTables MakeTables()
{
    EvaluatorTables tables{};
    FillDegree<0>(tables);
    FillDegree<1>(tables);
    FillDegree<2>(tables);
    FillDegree<3>(tables);
    return tables;
}

// Built at compile time, so lookups work even during static initialisation of other code.
constexpr EvaluatorTables Tables = MakeTables();
} // namespace

void EvaluateSplineWindow(std::int32_t degree, std::int32_t dimension, bool normalize, const float* knotCentre,
                          const float* controlCentre, float t, float* result)
{
    // A negative dimension is refused too: the result and the control window are indexed by it and would
    // be walked backwards. Dimension 0 goes to the generic evaluator, which writes nothing.
    if (degree < 0 || degree > MaximumSplineDegree || dimension < 0)
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineEvaluationSourceFile, __LINE__);
        return;
    }
    // This bound keeps the lookup inside its row: degree 1 with dimension 12 would give index 22,
    // the evaluator for degree 2, dimension 2.
    if (dimension < SplineEvaluatorDimensions)
    {
        const SplineEvaluator dedicated =
            normalize ? NormalizingSplineEvaluator(degree, dimension) : PlainSplineEvaluator(degree, dimension);
        if (dedicated != nullptr)
        {
            dedicated(knotCentre, controlCentre, t, result);
            return;
        }
    }
    // Reached for dimensions 0, 5 to 8 and 10 upward, and also for 1, 2 and 9 when normalising at
    // degree 1 to 3.
    GenericEvaluators[degree](dimension, normalize, knotCentre, controlCentre, t, result);
}

SplineEvaluator PlainSplineEvaluator(std::int32_t degree, std::int32_t dimension)
{
    return Tables.plain[degree * SplineEvaluatorDimensions + dimension];
}

SplineEvaluator NormalizingSplineEvaluator(std::int32_t degree, std::int32_t dimension)
{
    return Tables.normalizing[degree * SplineEvaluatorDimensions + dimension];
}

void SplineBasisWeights(std::int32_t degree, const float* knotCentre, float t, float* weights)
{
    switch (degree)
    {
    case 0: SplineEvaluationWeights<0>(knotCentre, t, weights); return;
    case 1: SplineEvaluationWeights<1>(knotCentre, t, weights); return;
    case 2: SplineEvaluationWeights<2>(knotCentre, t, weights); return;
    // Any degree other than 0 to 2 is handled as cubic, reading six knots and writing four
    // weights.
    default: SplineEvaluationWeights<3>(knotCentre, t, weights); return;
    }
}

void EvaluateSplineAnyDegree(std::int32_t degree, std::int32_t dimension, const float* knotCentre,
                             const float* controlCentre, float t, float* result)
{
    // Bad arguments yield null without allocating, so one test below covers them and a failed
    // allocation alike. The degree is widened before adding 1 so that the largest 32-bit degree
    // can't overflow.
    auto* weights = degree < 0 || dimension < 1
                        ? nullptr
                        : static_cast<float*>(RuntimeAllocate(SplineEvaluationSourceFile, __LINE__, alignof(float),
                                                              sizeof(float) * (static_cast<std::size_t>(degree) + 1),
                                                              Gr2AllocationTemporary));
    if (weights == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::Curve, SplineEvaluationSourceFile, __LINE__);
        return;
    }
    // The triangle is used for every degree here, including 1 and 2, which have closed forms
    // elsewhere. At degree 0 its loop doesn't run and the single weight stays 1, so C[0] is
    // copied.
    CoxDeBoorWeights(degree, knotCentre, t, weights);
    WeighControls(degree, dimension, weights, controlCentre, result);
    RuntimeFree(SplineEvaluationSourceFile, __LINE__, weights);
}

// A count of 0 or less leaves the values untouched.
void ScaleFloats(std::int32_t count, float* values, float scale)
{
    for (std::int32_t i = 0; i < count; ++i)
        values[i] *= scale;
}

float SumOfSquares(std::int32_t count, const float* values)
{
    float sum = 0.0f;
    for (std::int32_t i = 0; i < count; ++i)
        sum += values[i] * values[i];
    return sum;
}

// A cubic quaternion segment reads 4 * (3 + 1) = 16 floats.
std::int32_t SplineWindowSize(std::int32_t dimension, std::int32_t degree)
{
    return dimension * (degree + 1);
}
} // namespace anim
