/*
 * Checks B-spline basis weights and the evaluators that apply them to control points, using
 * hand-worked values and an independent recursion as references. Basis supplies the reference
 * weights, Weights fetches the ones under test, and the evaluator tests rebuild the expected sums
 * from them. Knots and controls are passed as pointers to a window centre and read on both sides
 * of it, so each array must reach far enough either way. Refused calls are expected to log one
 * message and leave the output as it was.
 */
#include "animation/spline/SplineEvaluation.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// Knots around a window centre at index 4 of the array (offsets -3 .. 2 valid, one more knot in front
// for the recursion below).
const float UniformKnots[] = {-4, -3, -2, -1, 0, 1, 2, 3, 4};
const float UnevenKnots[] = {-2, -1.5f, -1.25f, -0.5f, 0.25f, 1.0f, 2.5f, 2.75f, 4};
// A clamped segment (repeated knots on both sides), repeated pairs, and a segment of no length.
const float ClampedKnots[] = {0, 0, 0, 0, 1, 1, 1, 1, 1};
// Knots double up on both sides, but the segment from 0 to 1 in front of the centre keeps its
// length.
const float PairedKnots[] = {-2, -1, -1, 0, 1, 1, 2, 2, 3};
// With no length anywhere, every knot difference is 0. Just the finiteness of the weights is
// checked here, as there is no segment to compare on.
const float FlatKnots[] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
// The centre is the knot that ends the segment holding t, so t lies from knots[3] up to, but not
// including, knots[4].
constexpr std::int32_t Centre = 4;

// The textbook Cox-de Boor recursion, N(i, p) over knots u, in float, with 0/0 = 0.
float Basis(const float* u, std::int32_t i, std::int32_t p, float t)
{
    // The interval is half open: a t on a knot belongs to the segment that starts there, and a
    // segment of no length holds no t.
    if (p == 0)
        return u[i] <= t && t < u[i + 1] ? 1.0f : 0.0f;
    // Repeated knots can make either width 0; the term is then dropped instead of divided.
    const float left = u[i + p] - u[i];
    const float right = u[i + p + 1] - u[i + 1];
    const float a = left != 0 ? (t - u[i]) / left * Basis(u, i, p - 1, t) : 0.0f;
    const float b = right != 0 ? (u[i + p + 1] - t) / right * Basis(u, i + 1, p - 1, t) : 0.0f;
    return a + b;
}

// Returns degree + 1 weights, earliest control first: weight i belongs to the control at offset i
// - degree from the centre control.
std::vector<float> Weights(std::int32_t degree, const float* knots, float t)
{
    std::vector<float> weights(static_cast<std::size_t>(degree) + 1);
    SplineBasisWeights(degree, knots + Centre, t, weights.data());
    return weights;
}

TEST(SplineEvaluation, BasisWeightsAtKnownPoints)
{
    struct Case
    {
        const char* name;
        std::int32_t degree;
        const float* knots;
        float t;
        std::vector<float> weights;
    };
    // In a linear segment the later control weighs (t - k[-1]) / (k[0] - k[-1]): for t = -0.75
    // between -1 and 0 that is 0.25, which leaves 0.75 for the earlier one. At k[-1] itself the
    // last weight is still 0.
    const Case cases[] = {
        {"degree 0 copies", 0, UniformKnots, -0.5f, {1}},
        {"degree 1 at its first knot", 1, UniformKnots, -1, {1, 0}},
        {"degree 1 a quarter in", 1, UniformKnots, -0.75f, {0.75f, 0.25f}},
        {"degree 2 at k[-1]", 2, UniformKnots, -1, {0.5f, 0.5f, 0}},
        {"degree 2 halfway", 2, UniformKnots, -0.5f, {0.125f, 0.75f, 0.125f}},
        {"degree 3 at k[-1]", 3, UniformKnots, -1, {1.0f / 6, 2.0f / 3, 1.0f / 6, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<float> weights = Weights(c.degree, c.knots, c.t);
        for (std::size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.weights[i], 1e-6f) << i;
    }
}

// Against the textbook recursion on uniform, uneven and repeated knots: the same weights, summing to 1,
// never NaN. Degree 3 keeps float quotients, so it matches the float recursion closely.
TEST(SplineEvaluation, BasisWeightsFollowTheRecursion)
{
    // The shares stay below 1 because t = centre[0] already belongs to the next segment, where the
    // recursion would answer for other basis functions.
    for (const float* knots : {UniformKnots, UnevenKnots, ClampedKnots, PairedKnots, FlatKnots})
        for (std::int32_t degree = 1; degree <= 3; ++degree)
            for (float share : {0.0f, 0.2f, 0.5f, 0.9f})
            {
                const float* centre = knots + Centre;
                const float t = centre[-1] + share * (centre[0] - centre[-1]);
                SCOPED_TRACE("degree " + std::to_string(degree) + " t " + std::to_string(t));
                const std::vector<float> weights = Weights(degree, knots, t);
                float sum = 0;
                for (std::int32_t i = 0; i <= degree; ++i)
                {
                    // Checked before the guard below, so the flat knots are covered too: a 0/0 in
                    // the weights would show here.
                    ASSERT_TRUE(std::isfinite(weights[i]));
                    sum += weights[i];
                    // C[-degree + i] is N(Centre - degree + i - 1, degree) over the whole array.
                    if (centre[-1] < centre[0])
                    {
                        // For degree 3 the indices run from N(0, 3) to N(3, 3), which read u[0] to
                        // u[7]. The very first of these is the extra knot in front.
                        EXPECT_NEAR(weights[i], Basis(knots, Centre - degree + i - 1, degree, t), 2e-6f) << i;
                    }
                }
                if (centre[-1] < centre[0])
                {
                    EXPECT_NEAR(sum, 1.0f, 2e-6f);
                }
            }
}

// Four controls, enough for the window of degree 3. The values lie between 0.05 and 0.55, so a
// weighted sum is never a zero vector that could not be normalised.
std::vector<float> Controls(std::int32_t dimension)
{
    std::vector<float> controls;
    for (std::int32_t i = 0; i < 4 * dimension; ++i)
        controls.push_back(0.3f + 0.25f * std::sin(1.7f * static_cast<float>(i)));
    return controls;
}

// Every degree, dimension and normalisation: the weighted sum of the window's controls, normalised as
// the evaluator kind says (the dedicated 3-dimensional ones by one polynomial step, degree-0 dedicated ones
// not at all, all others exactly).
TEST(SplineEvaluation, EvaluatorsWeighTheWindowsControls)
{
    const float t = -0.4f;
    for (std::int32_t degree = 0; degree <= 3; ++degree)
        for (std::int32_t dimension = 1; dimension <= 12; ++dimension)
            for (bool normalize : {false, true})
            {
                SCOPED_TRACE(std::to_string(degree) + "/" + std::to_string(dimension) + (normalize ? " normalised" : ""));
                const std::vector<float> controls = Controls(dimension);
                // The centre control is the last of the four, since the window reaches back from
                // it by up to three.
                const float* controlCentre = controls.data() + 3 * dimension;
                const std::vector<float> weights = Weights(degree, UnevenKnots, t);
                std::vector<float> expected(static_cast<std::size_t>(dimension), 0.0f);
                // Control offsets run from -degree to 0, so the last weight falls on the centre
                // control.
                for (std::int32_t i = 0; i <= degree; ++i)
                    for (std::int32_t d = 0; d < dimension; ++d)
                        expected[d] += weights[i] * controlCentre[(i - degree) * dimension + d];
                float squares = 0;
                for (float value : expected)
                    squares += value * value;
                // Dimensions 1 to 4 and 9 have evaluators of their own; the others go through a
                // general path that rounds differently and normalises exactly.
                const bool dedicated = dimension <= 4 || dimension == 9;
                const bool copies = degree == 0 && dedicated;
                for (float& value : expected)
                {
                    if (!normalize || copies)
                        continue;
                    // One step of (3 - s) / 2 stands in for 1 / sqrt(s) and is close just near s =
                    // 1: s = 0.98 gives 1.01 against 1.01015. These controls are not near unit
                    // length, so the polynomial itself is expected, not a unit vector.
                    value = dimension == 3 && degree > 0 ? value * (3 - squares) / 2 : value / std::sqrt(squares);
                }
                // The filler lies far from any expected value, so a component left unwritten
                // fails.
                std::vector<float> result(static_cast<std::size_t>(dimension), -99.0f);
                EvaluateSplineWindow(degree, dimension, normalize, UnevenKnots + Centre, controlCentre, t, result.data());
                for (std::int32_t d = 0; d < dimension; ++d)
                    EXPECT_NEAR(result[d], expected[d], 1e-5f) << d;
                // The dedicated evaluators round as the sums above, bit for bit (quaternions divided exactly).
                if (dedicated && (!normalize || copies || dimension == 4))
                {
                    EXPECT_EQ(result, expected);
                }
                // The direct lookups are tried just for dimensions below this limit.
                if (dimension >= SplineEvaluatorDimensions)
                    continue;
                const SplineEvaluator direct =
                    normalize ? NormalizingSplineEvaluator(degree, dimension) : PlainSplineEvaluator(degree, dimension);
                // Plain evaluators exist for each dedicated dimension. Normalising ones above
                // degree 0 exist for 3 and 4 alone, so degree 2 with dimension 9 gives null
                // although EvaluateSplineWindow handles it.
                EXPECT_EQ(direct != nullptr, dedicated && (!normalize || degree == 0 || dimension == 3 || dimension == 4));
            }
}

TEST(SplineEvaluation, QuaternionsComeOutOfExactUnitLengthVectorsNearly)
{
    // Four quaternions of unit length. A blend of different unit vectors is shorter than 1, so
    // normalising has work to do.
    const float controls[] = {0, 0, 0, 1, 0, 0.6f, 0, 0.8f, 0.6f, 0, 0, 0.8f, 0, 0, 0.6f, 0.8f};
    const float points[] = {1, 0, 0, 0.96f, 0.28f, 0, 0.8f, 0.6f, 0, 0.6f, 0.8f, 0};
    for (std::int32_t degree = 1; degree <= 3; ++degree)
    {
        float q[4];
        EvaluateSplineWindow(degree, 4, true, UniformKnots + Centre, controls + 12, -0.5f, q);
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 2e-7f);
        float v[3];
        EvaluateSplineWindow(degree, 3, true, UniformKnots + Centre, points + 9, -0.5f, v);
        const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        EXPECT_NEAR(length, 1.0f, 1e-3f);
        // The lower bound tells the polynomial step from an exact division. Degree 1 blends (0.8,
        // 0.6, 0) and (0.6, 0.8, 0) to (0.7, 0.7, 0) with s = 0.98; scaled by 1.01 its length is
        // about 0.99985, off by 0.00015.
        EXPECT_GT(std::fabs(length - 1.0f), 1e-5f);
    }
}

// The curve fitter's evaluator of any degree: as the samplers' plain evaluators up to degree 3, and the
// textbook basis above it (controls that are unit vectors give the weights themselves).
TEST(SplineEvaluation, AnyDegreeEvaluatorWeighsAsTheRecursion)
{
    const float t = -0.4f;
    for (std::int32_t degree = 0; degree <= 3; ++degree)
        for (std::int32_t dimension : {1, 3, 4, 9, 12})
        {
            SCOPED_TRACE(std::to_string(degree) + "/" + std::to_string(dimension));
            const std::vector<float> controls = Controls(dimension);
            const float* controlCentre = controls.data() + 3 * dimension;
            std::vector<float> expected(static_cast<std::size_t>(dimension));
            std::vector<float> result(static_cast<std::size_t>(dimension), -99.0f);
            // The window evaluator supplies the reference here, so the two code paths are held
            // against each other.
            EvaluateSplineWindow(degree, dimension, false, UnevenKnots + Centre, controlCentre, t, expected.data());
            EvaluateSplineAnyDegree(degree, dimension, UnevenKnots + Centre, controlCentre, t, result.data());
            for (std::int32_t d = 0; d < dimension; ++d)
                EXPECT_NEAR(result[d], expected[d], 1e-6f) << d;
        }

    // Offsets -5 .. 4 around the centre, and one knot more in front for the recursion.
    const float longKnots[] = {-6, -5.5f, -4.25f, -3, -2.5f, -1.75f, -1, 0.5f, 1, 2.25f, 3, 4.5f, 5, 6};
    // The segment in front of this centre runs from -1 to 0.5.
    constexpr std::int32_t LongCentre = 7;
    for (std::int32_t degree : {4, 5})
        for (float share : {0.0f, 0.3f, 0.8f})
        {
            const float at = longKnots[LongCentre - 1] + share * (longKnots[LongCentre] - longKnots[LongCentre - 1]);
            SCOPED_TRACE("degree " + std::to_string(degree) + " t " + std::to_string(at));
            const std::int32_t count = degree + 1;
            // The controls are the rows of an identity matrix: control i has a 1 in component i
            // alone, so component i of the result is weight i.
            std::vector<float> unit(static_cast<std::size_t>(count * count), 0.0f);
            for (std::int32_t i = 0; i < count; ++i)
                unit[static_cast<std::size_t>(i * count + i)] = 1.0f;
            std::vector<float> weights(static_cast<std::size_t>(count));
            // The last control is again the centre one: for degree 4 with 5 components it starts
            // at element 20.
            EvaluateSplineAnyDegree(degree, count, longKnots + LongCentre, unit.data() + degree * count, at,
                                    weights.data());
            float sum = 0;
            for (std::int32_t i = 0; i < count; ++i)
            {
                EXPECT_NEAR(weights[i], Basis(longKnots, LongCentre - degree + i - 1, degree, at), 2e-6f) << i;
                sum += weights[i];
            }
            EXPECT_NEAR(sum, 1.0f, 2e-6f);
        }

    // Dimension 0 is refused by this evaluator, whereas EvaluateSplineWindow accepts it and writes
    // nothing.
    for (auto [degree, dimension] : {std::pair{-1, 3}, std::pair{4, 0}})
    {
        CapturedRuntimeLog log;
        float result[3] = {7, 7, 7};
        // The knots double as controls, since a refused call should read neither.
        EvaluateSplineAnyDegree(degree, dimension, longKnots + LongCentre, longKnots + LongCentre, t, result);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
        EXPECT_EQ(result[0], 7);
    }
}

// The weights of any degree are working memory of the runtime's allocator, given back at once; without it
// nothing is written.
TEST(SplineEvaluation, AnyDegreeWeightsComeFromTheRuntimesAllocator)
{
    // The window lies between 0 and 1, and degree 4 reaches four knots back from the centre and
    // three ahead. As every control is 1, the result is the sum of the weights.
    const float knots[] = {-3, -2, -1, 0, 1, 2, 3, 4};
    const float ones[] = {1, 1, 1, 1, 1};
    {
        // The inner scope ends these hooks before the refusing ones below are installed.
        RecordingAllocationHooks allocations;
        float result = 0;
        EvaluateSplineAnyDegree(4, 1, knots + 4, ones + 4, 0.5f, &result);
        EXPECT_NEAR(result, 1.0f, 1e-6f);
        const std::vector<RecordingAllocationHooks::Request> requests = allocations.Requests();
        // An ASSERT, because the lines after it index the first request.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].sourceFile, "gr2_bspline");
        // Degree 4 needs five weights.
        EXPECT_EQ(requests[0].size, 5 * sizeof(float));
        EXPECT_EQ(requests[0].purpose, Gr2AllocationTemporary);
        EXPECT_EQ(allocations.LiveBlocks(), 0);
    }
    RecordingAllocationHooks allocations;
    // Refuses from the first request on, so the evaluator gets no memory for its weights.
    allocations.RefuseFrom(0);
    CapturedRuntimeLog log;
    float result = 7;
    EvaluateSplineAnyDegree(4, 1, knots + 4, ones + 4, 0.5f, &result);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    // The old value must survive: a failed allocation may not leave a partial sum or a zero.
    EXPECT_EQ(result, 7);
}

TEST(SplineEvaluation, DegreesOutsideTheTablesAndNegativeDimensionsAreRefused)
{
    const float controls[16] = {};
    // One degree above the tables, one below, and a negative dimension with a degree that is
    // valid.
    for (auto [degree, dimension] : {std::pair{4, 3}, std::pair{-1, 3}, std::pair{2, -1}})
    {
        CapturedRuntimeLog log;
        float result[3] = {7, 7, 7};
        EvaluateSplineWindow(degree, dimension, false, UniformKnots + Centre, controls + 8, -0.5f, result);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
        EXPECT_EQ(result[0], 7);
    }
}

// Zero components is a valid request with nothing to do, unlike the negative dimension above, so
// neither a message nor a write may follow. Both normalisation modes are tried because a vector
// without components has length 0.
TEST(SplineEvaluation, DimensionZeroWritesNothingAndLogsNothing)
{
    const float controls[16] = {};
    for (const bool normalize : {false, true})
    {
        CapturedRuntimeLog log;
        float result = 7;
        EvaluateSplineWindow(2, 0, normalize, UniformKnots + Centre, controls + 8, -0.5f, &result);
        EXPECT_TRUE(log.Messages().empty());
        EXPECT_EQ(result, 7);
    }
}
} // namespace
