#include "animation/curves/CurveFormatId.h"
#include "animation/curves/CurveOperations.h"
#include "animation/spline/SplineEvaluation.h"
#include "animation/spline/SplineWindow.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using curve_fixtures::CurvePointer;
using curve_fixtures::MakeCurve;

namespace
{
std::vector<float> Sample(const curve2& curve, std::int32_t dimension, float t, bool looping = false,
                          float duration = 1.0f, bool normalize = false)
{
    const std::vector<float> defaults(static_cast<std::size_t>(dimension), 0.5f);
    std::vector<float> result(static_cast<std::size_t>(dimension), -99.0f);
    SampleCurveSplineAt(dimension, normalize, looping, curve, looping, duration, t, result.data(), defaults.data());
    return result;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance = 1e-5f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

TEST(SplineWindow, LinearCurvesPassThroughTheirControls)
{
    const CurvePointer curve = MakeCurve(CurveFormatId::DaK32fC32f, 1, 2, {0, 0.5f, 1, 2}, {0, 0, 1, 10, 3, 20, 5, 40});
    const struct
    {
        float t;
        std::vector<float> value;
    } cases[] = {
        {0, {0, 0}},      {0.5f, {1, 10}}, {1, {3, 20}},  {0.75f, {2, 15}}, {1.5f, {4, 30}},
        // At and past the last knot: the last control.
        {2, {5, 40}},     {3, {5, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.t);
        ExpectNear(Sample(*curve, 2, c.t), c.value);
    }
}

TEST(SplineWindow, SpecialCurvesAndBadArgumentsTakeNoWindow)
{
    const CurvePointer identity = MakeCurve(CurveFormatId::DaIdentity, 0, 3, {}, {});
    const CurvePointer constant = MakeCurve(CurveFormatId::D3Constant32f, 0, 3, {0}, {1, 2, 3});
    ExpectNear(Sample(*identity, 3, 0.3f), {0.5f, 0.5f, 0.5f});
    ExpectNear(Sample(*constant, 3, 0.3f), {1, 2, 3});

    const CurvePointer keyframes = MakeCurve(CurveFormatId::DaKeyframes32f, 0, 3, {}, {1, 2, 3, 4, 5, 6});
    const CurvePointer plane = MakeCurve(CurveFormatId::DaK32fC32f, 1, 2, {0, 1}, {0, 0, 1, 1});
    for (const curve2* refused : {keyframes.get(), plane.get()})
    {
        CapturedRuntimeLog log;
        EXPECT_EQ(Sample(*refused, 3, 0.5f), std::vector<float>(3, -99.0f));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{ParameterCheckFailedMessage});
    }
}

// Curves of every packed format gather the same windows as the plain float curve of their decoded knots
// and controls, inside and at both ends, looping or not.
TEST(SplineWindow, PackedFormatsGiveThePlainCurvesValues)
{
    const std::int32_t formats[] = {CurveFormatId::DaK16uC16u,   CurveFormatId::DaK8uC8u,     CurveFormatId::D4nK16uC15u,
                                    CurveFormatId::D4nK8uC7u,    CurveFormatId::D3K16uC16u,   CurveFormatId::D3K8uC8u,
                                    CurveFormatId::D9I1K16uC16u, CurveFormatId::D9I3K16uC16u, CurveFormatId::D9I1K8uC8u,
                                    CurveFormatId::D9I3K8uC8u,   CurveFormatId::D3I1K32fC32f, CurveFormatId::D3I1K16uC16u,
                                    CurveFormatId::D3I1K8uC8u};
    for (std::int32_t format : formats)
        for (std::int32_t degree = 0; degree <= 3; ++degree)
        {
            SCOPED_TRACE(std::to_string(format) + " degree " + std::to_string(degree));
            const CurvePointer packed = curve_fixtures::MakeSampleCurve(format, 7, degree);
            const curve_fixtures::Decoded decoded = curve_fixtures::DecodeAll(*packed);
            const std::int32_t dimension = CurveGetDimension(*packed);
            const CurvePointer plain = MakeCurve(CurveFormatId::DaK32fC32f, degree, dimension, decoded.knots, decoded.controls);
            const float end = decoded.knots.back();
            for (float share : {0.0f, 0.05f, 0.3f, 0.5f, 0.97f, 1.0f})
                for (bool looping : {false, true})
                    ExpectNear(Sample(*packed, dimension, share * end, looping, end),
                               Sample(*plain, dimension, share * end, looping, end));
        }
}

// A looping cubic is continuous across the seam: just after 0 it uses the last controls of the loop
// before, one duration earlier. Without looping the start is clamped to the first control.
TEST(SplineWindow, LoopingCubicsAreContinuousAcrossTheSeam)
{
    // The last control repeats the first, as looping clips store them.
    const CurvePointer curve = MakeCurve(CurveFormatId::DaK32fC32f, 3, 1, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f},
                                         {1, 3, -2, 0, 4, 1});
    const float step = 1e-3f;
    const float atEnd = Sample(*curve, 1, 1.0f - step, true)[0];
    const float atStart = Sample(*curve, 1, step, true)[0];
    EXPECT_NEAR(atStart, atEnd, 0.05f);
    EXPECT_NEAR(Sample(*curve, 1, 0.0f, true)[0], Sample(*curve, 1, 1.0f, true)[0], 1e-4f);
    // Clamped, the curve starts at its first control; looping, it does not.
    EXPECT_FLOAT_EQ(Sample(*curve, 1, 0.0f)[0], 1.0f);
    EXPECT_GT(std::fabs(Sample(*curve, 1, 0.0f, true)[0] - 1.0f), 0.1f);

    // The padded window takes the previous loop's knots shifted by the duration.
    float knots[MaximumSplineWindowKnots];
    float controls[MaximumSplineWindowKnots];
    const float zero = 0;
    const SplineWindow window =
        AssembleSplineWindow(1, curve.get(), *curve, curve.get(), 1.0f, 1.0f, 1.0f, 1, knots, controls, &zero);
    EXPECT_TRUE(window.padded);
    ExpectNear(std::vector<float>(window.knotCentre - 3, window.knotCentre + 3), {-0.4f, -0.2f, 0, 0.2f, 0.4f, 0.6f});
    ExpectNear(std::vector<float>(window.controlCentre - 3, window.controlCentre + 3), {0, 4, 1, 3, -2, 0});
    // Near the end the next loop's first knots follow, one duration on.
    const SplineWindow late =
        AssembleSplineWindow(1, curve.get(), *curve, curve.get(), 1.0f, 1.0f, 1.0f, 5, knots, controls, &zero);
    ExpectNear(std::vector<float>(late.knotCentre - 3, late.knotCentre + 3), {0.4f, 0.6f, 0.8f, 1.0f, 1.2f, 1.4f});
    ExpectNear(std::vector<float>(late.controlCentre - 3, late.controlCentre + 3), {-2, 0, 4, 1, 3, -2});
    // Inside the curve the window is the curve's own data.
    const SplineWindow inside =
        AssembleSplineWindow(1, nullptr, *curve, nullptr, 1.0f, 1.0f, 1.0f, 3, knots, controls, &zero);
    EXPECT_FALSE(inside.padded);
    EXPECT_EQ(inside.knotCentre, CurveGetRawKnotsAndControls(*curve).knots + 3);
}

TEST(SplineWindow, IdentityNeighboursGiveTheDefaultAndShortWalksWrapAgain)
{
    const CurvePointer curve = MakeCurve(CurveFormatId::DaK32fC32f, 3, 1, {0, 1, 2}, {5, 6, 5});
    const CurvePointer identity = MakeCurve(CurveFormatId::DaIdentity, 0, 1, {}, {});
    float knots[MaximumSplineWindowKnots];
    float controls[MaximumSplineWindowKnots];
    const float fallback = 9;
    const SplineWindow window =
        AssembleSplineWindow(1, identity.get(), *curve, nullptr, 2.0f, 2.0f, 2.0f, 1, knots, controls, &fallback);
    ExpectNear(std::vector<float>(window.knotCentre - 3, window.knotCentre + 3), {-4, -2, 0, 1, 2, 2});
    ExpectNear(std::vector<float>(window.controlCentre - 3, window.controlCentre + 3), {9, 9, 5, 6, 5, 5});
    // A loop of one segment: the walks (the repeated last knot skipped) wrap on every knot, one duration
    // further each time.
    const CurvePointer oneSegment = MakeCurve(CurveFormatId::DaK32fC32f, 3, 1, {0, 1}, {5, 6});
    const SplineWindow looped =
        AssembleSplineWindow(1, oneSegment.get(), *oneSegment, oneSegment.get(), 1.0f, 1.0f, 1.0f, 1, knots, controls, &fallback);
    ExpectNear(std::vector<float>(looped.knotCentre - 3, looped.knotCentre + 3), {-2, -1, 0, 1, 2, 3});
    ExpectNear(std::vector<float>(looped.controlCentre - 3, looped.controlCentre + 3), {5, 5, 5, 5, 5, 5});
}

float Angle(const std::vector<float>& a, const std::vector<float>& b)
{
    const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    return 2.0f * std::acos(std::min(1.0f, std::fabs(dot)));
}

// A full turn about z: the stored quaternions change sign over the loop, so the seam joins -q to q. The
// padded window is made hemisphere-consistent, so the rotation runs on through the seam without a flip.
TEST(SplineWindow, QuaternionsDoNotFlipAtTheLoopSeam)
{
    const float h = std::sqrt(0.5f);
    const CurvePointer curve =
        MakeCurve(CurveFormatId::DaK32fC32f, 2, 4, {0, 0.25f, 0.5f, 0.75f, 1.0f},
                  {0, 0, 0, 1, 0, 0, h, h, 0, 0, 1, 0, 0, 0, h, -h, 0, 0, 0, -1});
    std::vector<float> previous = Sample(*curve, 4, 0.9f, true, 1.0f, true);
    for (float t = 0.91f; t < 1.1f; t += 0.01f)
    {
        const float wrapped = t >= 1.0f ? t - 1.0f : t;
        SCOPED_TRACE(wrapped);
        const std::vector<float> q = Sample(*curve, 4, wrapped, true, 1.0f, true);
        EXPECT_LT(Angle(q, previous), 0.2f);
        previous = q;
    }
}
} // namespace

// Bound sampling reads plain float curves in place; it gives the gathered window's values bit for bit,
// inside, at both ends and past them, looping or not, for every degree, for positions and normalised
// quaternions (whose controls change sign across the seam).
TEST(SplineWindow, BoundSamplingOfPlainCurvesMatchesTheGatheredWindows)
{
    constexpr std::int32_t KnotCount = 9;
    std::vector<float> knots;
    std::vector<float> controls;
    for (std::int32_t k = 0; k < KnotCount; ++k)
    {
        knots.push_back(0.125f * static_cast<float>(k));
        const float angle = 1.7f * static_cast<float>(k);
        controls.insert(controls.end(), {std::sin(angle), 0.3f, std::cos(angle) - 0.2f, std::cos(0.5f * angle)});
    }
    const float times[] = {0.0f, 0.01f, 0.2f, 0.5f, 0.6f, 0.9f, 0.99f, 1.0f, 1.3f};
    for (std::int32_t dimension : {3, 4})
    {
        std::vector<float> curveControls;
        for (std::int32_t k = 0; k < KnotCount; ++k)
            curveControls.insert(curveControls.end(), controls.begin() + 4 * k, controls.begin() + 4 * k + dimension);
        const bool normalize = dimension == 4;
        for (std::int32_t degree = 0; degree <= MaximumSplineDegree; ++degree)
        {
            const CurvePointer curve = MakeCurve(CurveFormatId::DaK32fC32f, degree, dimension, knots, curveControls);
            for (bool looping : {false, true})
                for (float t : times)
                {
                    SCOPED_TRACE(std::to_string(dimension) + " degree " + std::to_string(degree) + " at " +
                                 std::to_string(t) + (looping ? " looping" : ""));
                    const std::vector<float> defaults(static_cast<std::size_t>(dimension), 0.5f);
                    std::vector<float> bound(static_cast<std::size_t>(dimension), -99.0f);
                    SampleBoundSplineAt(dimension, normalize, looping, *curve, looping, 1.0f, t, bound.data(),
                                        defaults.data());
                    EXPECT_EQ(bound, Sample(*curve, dimension, t, looping, 1.0f, normalize));
                }
        }
    }
}
