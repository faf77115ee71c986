/*
 * Checks how curves are told apart as keyframed, identity, constant or animated, and which knot
 * count, dimension and degree they report. Expected answers sit in rows of one struct and a shared
 * helper compares a curve with its row, so the tests differ mainly in where their curves come
 * from: the sample builder for each format, raw arrays with chosen counts, or damaged bytes and
 * counts. The damaged cases pin down fallback answers, which callers get instead of an error.
 */
#include "animation/curves/CurveOperations.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace anim;

using namespace curve_fixtures;

namespace
{
// Rows are filled by position, so swapping two of the bools would still compile and silently
// change what is expected. In each row below, constantOrIdentity equals identity or
// constantNotIdentity.
struct Classification
{
    bool keyframed;
    bool identity;
    bool constantOrIdentity;
    bool constantNotIdentity;
    std::int32_t knotCount;
    std::int32_t dimension;
    // Differs from dimension only in the DaIdentity row, where 3 stands against 0.
    std::int32_t dimensionUnchecked;
};

void ExpectClassification(const curve2& curve, const Classification& expected, const std::string& what)
{
    // The checks below carry on after a failure, so the trace is what ties each message to its
    // curve.
    SCOPED_TRACE(what);
    EXPECT_EQ(CurveIsKeyframed(curve), expected.keyframed);
    EXPECT_EQ(CurveIsIdentity(curve), expected.identity);
    EXPECT_EQ(CurveIsConstantOrIdentity(curve), expected.constantOrIdentity);
    EXPECT_EQ(CurveIsConstantNotIdentity(curve), expected.constantNotIdentity);
    EXPECT_EQ(CurveGetKnotCount(curve), expected.knotCount);
    EXPECT_EQ(CurveGetDimension(curve), expected.dimension);
    EXPECT_EQ(CurveGetDimensionUnchecked(curve), expected.dimensionUnchecked);
}
} // namespace

TEST(CurveClassification, EveryFormatFromTheBuilder)
{
    constexpr std::int32_t Knots = 5;
    constexpr Classification Animated = {false, false, false, false, Knots, 3, 3};
    // Indexed by format number, so the rows must keep the order of the format ids. A format added
    // without a row would get a zeroed one, which expects false and 0 throughout.
    const Classification expected[CurveFormatCount] = {
        {true, false, false, false, Knots, 3, 3},  // DaKeyframes32f
        Animated,                                  // DaK32fC32f
        {false, true, true, false, 0, 0, 3},       // DaIdentity: no knots, so dimension 0 unless unchecked
        {false, false, true, true, 1, 3, 3},       // DaConstant32f
        {false, false, true, true, 1, 3, 3},       // D3Constant32f
        {false, false, true, true, 1, 4, 4},       // D4Constant32f
        Animated,                                  // DaK16uC16u
        Animated,                                  // DaK8uC8u
        {false, false, false, false, Knots, 4, 4}, // D4nK16uC15u
        {false, false, false, false, Knots, 4, 4}, // D4nK8uC7u
        Animated,                                  // D3K16uC16u
        Animated,                                  // D3K8uC8u
        {false, false, false, false, Knots, 9, 9}, // D9I1K16uC16u
        {false, false, false, false, Knots, 9, 9}, // D9I3K16uC16u
        {false, false, false, false, Knots, 9, 9}, // D9I1K8uC8u
        {false, false, false, false, Knots, 9, 9}, // D9I3K8uC8u
        Animated,                                  // D3I1K32fC32f
        Animated,                                  // D3I1K16uC16u
        Animated,                                  // D3I1K8uC8u
    };
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        const CurvePointer curve = MakeSampleCurve(format, Knots, 2);
        ASSERT_NE(curve, nullptr) << format;
        ExpectClassification(*curve, expected[format], CurveFormatTable[format]->Name);
        // Degree 2 is requested for each format, but keyframes report 0 whatever was asked.
        EXPECT_EQ(CurveGetDegree(*curve), format == CurveFormatId::DaKeyframes32f ? 0 : 2);
        EXPECT_EQ(CurveGetDataTypeDefinition(*curve), CurveFormatDefinition(format));
        EXPECT_EQ(CurveIsDaK32fC32f(*curve), format == CurveFormatId::DaK32fC32f);
        // Other formats must answer null, so that their data is never read through the wrong
        // layout.
        EXPECT_EQ(CurveGetDaK32fC32fData(*curve), format == CurveFormatId::DaK32fC32f ? curve->Data() : nullptr);
    }
}

TEST(CurveClassification, UncompressedCurvesByTheirCounts)
{
    constexpr std::int32_t Format = CurveFormatId::DaK32fC32f;
    RawCurve empty(Format);
    RawCurve controlsOnly(Format);
    controlsOnly.Array(SecondArray(Format), std::vector<float>{1, 2, 3, 4, 5, 6});
    RawCurve oneKnot(Format);
    // Three controls over one knot give dimension 3 / 1 = 3, and a single knot makes the curve
    // constant.
    oneKnot.Array(FirstArray(Format), std::vector<float>{0.5f}).Array(SecondArray(Format), std::vector<float>{1, 2, 3});
    const struct
    {
        const char* what;
        // Refers to curves owned by the RawCurve objects above, which must outlive this table.
        curve2& curve;
        Classification expected;
    } cases[] = {
        {"no knots, no controls", empty.Curve(), {false, true, true, false, 0, 0, 0}},
        // The dimension divides by a knot count of 0: it answers 0.
        {"no knots, some controls", controlsOnly.Curve(), {true, false, false, false, 0, 0, 0}},
        {"one knot", oneKnot.Curve(), {false, false, true, true, 1, 3, 3}},
    };
    for (const auto& row : cases)
        ExpectClassification(row.curve, row.expected, row.what);
}

// Curves that never passed validation still answer without reading outside their data or trapping. A curve
// without data reads as identity; a Format byte past the table names no format, so none of the tests holds.
TEST(CurveClassification, DamagedCurvesAnswerWithoutTrapping)
{
    curve2 noData;
    ExpectClassification(noData, {false, true, true, false, 0, 0, 0}, "no data");
    // The first value is the smallest one past the table, where an off-by-one bound check would
    // show.
    const std::uint8_t outsideBytes[] = {CurveFormatCount, 20, 200, 255};
    for (const std::uint8_t format : outsideBytes)
    {
        RawCurve outside(CurveFormatId::DaIdentity);
        // Only the format byte changes; the data behind it is still that of a DaIdentity curve.
        outside.Field<std::uint8_t>(CurveFormatByteOffset, format);
        ExpectClassification(outside.Curve(), {false, false, false, false, 0, 0, 0},
                             "Format byte " + std::to_string(format));
        EXPECT_EQ(CurveFindKnot(outside.Curve(), 1.0f), 0);
    }
    RawCurve dimensionZero(CurveFormatId::DaKeyframes32f);
    // Four controls over a Dimension of 0 would divide by zero, so the count has to be answered
    // without dividing.
    dimensionZero.Array(FirstArray(CurveFormatId::DaKeyframes32f), std::vector<float>{1, 2, 3, 4});
    RawCurve overflowing(CurveFormatId::DaKeyframes32f);
    // INT_MIN / -1 is 2147483648, one more than an int holds. That division is undefined in C++
    // and traps on x86, so the expected answer is the wrapped INT_MIN.
    overflowing.Field<std::int16_t>(CurveField::Short, -1).Count(FirstArray(CurveFormatId::DaKeyframes32f), INT_MIN);

    EXPECT_EQ(CurveGetDegree(noData), 0);
    EXPECT_EQ(CurveGetKnotCount(dimensionZero.Curve()), 0) << "keyframes of Dimension 0";
    EXPECT_EQ(CurveGetKnotCount(overflowing.Curve()), INT_MIN) << "the one quotient that wraps";
}
