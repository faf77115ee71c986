/*
 * Checks that stored curve data turns into the right knots and controls, and that a time finds the
 * right knot. Most curves are built by hand from raw fields and arrays, so the expected numbers
 * follow from the storage layout and do not depend on the encoders. The decoding tests cover the
 * quaternion table, the left-out component, truncated knot scales and the formats that expand
 * fewer stored values. The search tests run both search functions over the same cases, since the
 * starting guess of one must not change the answer.
 */
#include "animation/curves/CurveOperations.h"
#include "animation/curves/QuaternionScaleOffsetTable.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace anim;

using namespace curve_fixtures;

namespace
{
// Only the upper 16 bits of the knot scale are stored, so a scale survives exactly when its lower
// half is zero: 0x3F80 expands to 0x3F800000, which is 1.0f.
constexpr std::uint16_t KnotScaleOne = 0x3F80;  // upper half of 1.0f
constexpr std::uint16_t KnotScaleHalf = 0x3F00; // upper half of 0.5f

// A D4n curve with the given table entries, knot scale 1 and one knot at 0 per word triple.
void MakeQuaternionCurve(RawCurve& curve, std::int32_t format, std::uint16_t entries,
                         const std::vector<std::uint16_t>& triples)
{
    // The length of triples must be a multiple of 3; each knot takes three words, one for each
    // stored component.
    const std::size_t knots = triples.size() / 3;
    curve.Field<std::uint16_t>(CurveField::Short, entries).Field(CurveField::OneOverKnotScale, 1.0f);
    // All knot words come first, then the triples. Two knots therefore give 2 + 6 = 8 words.
    std::vector<std::uint16_t> words(knots, 0);
    words.insert(words.end(), triples.begin(), triples.end());
    if (format == CurveFormatId::D4nK16uC15u)
        curve.Array(FirstArray(format), words);
    else
        curve.Array(FirstArray(format), std::vector<std::uint8_t>(words.begin(), words.end()));
}

std::vector<float> Controls(const curve2& curve)
{
    return DecodeAll(curve).controls;
}
} // namespace

TEST(CurveDecoding, QuaternionTableHoldsTheNearestSingles)
{
    const long double r = std::sqrt(2.0L);
    // Computed in long double and rounded to float once, so the exact comparisons below hold only
    // if the table has the closest float. Rows are scale and offset: row 0 covers -0.707 to 0.707,
    // row 7 covers 0 to 0.177.
    const long double rows[8][2] = {{r, -1 / r},
                                    {1 / r, -1 / (2 * r)},
                                    {1 / (2 * r), -3 / (4 * r)},
                                    {1 / (2 * r), -1 / (4 * r)},
                                    {1 / (2 * r), 1 / (4 * r)},
                                    {1 / (4 * r), -1 / (4 * r)},
                                    {1 / (4 * r), -1 / (8 * r)},
                                    {1 / (4 * r), 0}};
    for (std::int32_t row = 0; row < 8; ++row)
    {
        EXPECT_EQ(QuaternionScaleOffsetTable[row].scale, static_cast<float>(rows[row][0])) << row;
        EXPECT_EQ(QuaternionScaleOffsetTable[row].offset, static_cast<float>(rows[row][1])) << row;
        // The upper eight rows mirror the lower ones with both signs flipped, so row 12 covers
        // -0.177 to -0.530.
        EXPECT_EQ(QuaternionScaleOffsetTable[row + 8].scale, -QuaternionScaleOffsetTable[row].scale) << row;
        EXPECT_EQ(QuaternionScaleOffsetTable[row + 8].offset, -QuaternionScaleOffsetTable[row].offset) << row;
    }
    // Row 15 must hold -0.0, and since -0.0 == 0.0 the equality check above cannot tell the two
    // apart.
    EXPECT_TRUE(std::signbit(QuaternionScaleOffsetTable[15].offset));
}

TEST(CurveDecoding, QuaternionHandVectors)
{
    for (const std::int32_t format : {CurveFormatId::D4nK16uC15u, CurveFormatId::D4nK8uC7u})
    {
        // The flag bit is the highest bit of a stored word, so its place depends on the word size.
        const std::uint16_t top = format == CurveFormatId::D4nK16uC15u ? 0x8000 : 0x80;
        RawCurve curve(format);
        // Row 7 everywhere (offset 0); the top bits of w1 and w2 leave out y, the top bit of w0 negates it.
        MakeQuaternionCurve(curve, format, 0x7777, {0, 0, top, top, 0, top});
        // The top bit of w1 counts 2 and that of w2 counts 1, so 0 and 1 select component 1, y.
        // The stored components decode to 0, which leaves y = sqrt(1 - 0) = 1, or -1 in the second
        // knot, where the top bit of w0 is set.
        EXPECT_EQ(Controls(curve.Curve()), (std::vector<float>{0, 1, 0, 0, 0, -1, 0, 0}))
            << CurveFormatTable[format]->Name;
    }
}

// The three stored components are rounded as decoded and squared into a sum rounded after each addition.
TEST(CurveDecoding, QuaternionLeftOutComponentFollowsTheSingleRoundings)
{
    RawCurve curve(CurveFormatId::D4nK16uC15u);
    // Rows x 3, y 0, z 6, w 12; g = 2 (z left out), w0 carries x's successor w.
    MakeQuaternionCurve(curve, CurveFormatId::D4nK16uC15u, 0xC603, {0x1234, 0x8765, 0x4321});
    // 32767 is the largest value of the 15 bits left beside the flag, so a full word decodes to
    // scale + offset.
    const float q = 1.0f / 32767.0f;
    const auto value = [q](std::int32_t row, std::uint16_t word)
    {
        return QuaternionScaleOffsetTable[row].scale * q * static_cast<float>(word) +
               QuaternionScaleOffsetTable[row].offset;
    };
    // The stored components follow the left-out one cyclically: after z (2) come w, x and y. Each
    // takes the row in its own nibble of 0xC603, lowest nibble for x.
    const float w = value(12, 0x1234);
    // 0x8765 without its top bit, which belongs to the index and not to the value.
    const float x = value(3, 0x0765);
    const float y = value(0, 0x4321);
    // Float addition is not associative, so the squares are added in stored order, w, x, y.
    // Another order could change the last bit and fail the exact comparison.
    float sum = 0.0f;
    sum += w * w;
    sum += x * x;
    sum += y * y;
    EXPECT_EQ(Controls(curve.Curve()), (std::vector<float>{x, y, std::sqrt(1.0f - sum), w}));
}

TEST(CurveDecoding, DamagedQuaternionsDecodeWithoutNotANumber)
{
    // No top bit is set, so x is left out. 1 - 1.5 is negative and its square root would be NaN,
    // hence the expected x of 0.
    RawCurve curve(CurveFormatId::D4nK16uC15u);
    // Row 0 at its top: three components near 0.707 square-sum to 1.5.
    MakeQuaternionCurve(curve, CurveFormatId::D4nK16uC15u, 0x0000, {0x7FFF, 0x7FFF, 0x7FFF});
    const std::vector<float> decoded = Controls(curve.Curve());
    for (float component : decoded)
        EXPECT_TRUE(std::isfinite(component));
    EXPECT_EQ(decoded[0], 0.0f);
}

TEST(CurveDecoding, QuantisedKnotsScaleByTheTruncatedKnotScale)
{
    constexpr std::int32_t Format = CurveFormatId::DaK16uC16u;
    // Decoding divides the stored word by the knot scale: 120 / 1 = 120 and 120 / 0.5 = 240.
    for (const auto& [truncated, expected] : {std::pair{KnotScaleOne, 120.0f}, std::pair{KnotScaleHalf, 240.0f}})
    {
        RawCurve curve(Format);
        curve.Field(CurveField::Short, truncated)
            .Array(FirstArray(Format), std::vector<float>{1, 0})
            .Array(SecondArray(Format), std::vector<std::uint16_t>{0, 120, 5, 6});
        EXPECT_EQ(DecodeAll(curve.Curve()).knots, (std::vector<float>{0, expected}));
    }
}

// Hand-made curves of the formats that expand stored values: each with its decoded knots and controls.
TEST(CurveDecoding, HandMadeCurvesDecodeToTheirValues)
{
    const struct
    {
        const char* what;
        std::int32_t format;
        // Fills a fresh RawCurve of the row's format; fields it leaves alone keep what RawCurve
        // gave them.
        std::function<void(RawCurve&)> fill;
        std::vector<float> knots;
        std::vector<float> controls;
    } cases[] = {
        {"DaK16uC16u: scales first, then offsets",
         CurveFormatId::DaK16uC16u,
         [](RawCurve& c)
         {
             // Four floats mean two components, scales 0.5 and 2, offsets -1 and 10. The six words
             // are two knots, then their controls: 4 * 0.5 - 1 = 1 and 1 * 2 + 10 = 12 for the
             // first.
             c.Field(CurveField::Short, KnotScaleOne)
                 .Array(FirstArray(CurveFormatId::DaK16uC16u), std::vector<float>{0.5f, 2, -1, 10})
                 .Array(SecondArray(CurveFormatId::DaK16uC16u), std::vector<std::uint16_t>{3, 7, 4, 1, 6, 3});
         },
         {3, 7},
         {1, 12, 2, 16}},
        {"D3K8uC8u",
         CurveFormatId::D3K8uC8u,
         [](RawCurve& c)
         {
             // The first byte is the knot and the rest are x, y, z: 0 * 1 + 0 = 0, 1 * 2 - 1 = 1
             // and 1 * 4 + 0.5 = 4.5.
             c.Field(CurveField::Short, KnotScaleOne)
                 .Fields(CurveField::ControlScales, std::vector<float>{1, 2, 4, 0, -1, 0.5f})
                 .Array(FirstArray(CurveFormatId::D3K8uC8u), std::vector<std::uint8_t>{9, 0, 1, 1});
         },
         {9},
         {0, 1, 4.5f}},
        {"D9I1K16uC16u: one value on the diagonal",
         CurveFormatId::D9I1K16uC16u,
         [](RawCurve& c)
         {
             // The single value 4 * 0.5 + 1 = 3 fills all three diagonal elements; the other six
             // are written as 0.
             c.Field(CurveField::Short, KnotScaleOne)
                 .Field(CurveField::ControlScale, 0.5f)
                 .Field(CurveField::ControlOffset, 1.0f)
                 .Array(FirstArray(CurveFormatId::D9I1K16uC16u), std::vector<std::uint16_t>{2, 4});
         },
         {2},
         {3, 0, 0, 0, 3, 0, 0, 0, 3}},
        {"D9I3K8uC8u: three values on the diagonal",
         CurveFormatId::D9I3K8uC8u,
         [](RawCurve& c)
         {
             // The diagonal is 1 * 1 + 0 = 1, 2 * 2 + 0 = 4 and 3 * 3 + 1 = 10, at elements 0, 4
             // and 8.
             c.Field(CurveField::Short, KnotScaleOne)
                 .Fields(CurveField::ControlScales, std::vector<float>{1, 2, 3, 0, 0, 1})
                 .Array(FirstArray(CurveFormatId::D9I3K8uC8u), std::vector<std::uint8_t>{0, 1, 2, 3});
         },
         {0},
         {1, 0, 0, 0, 4, 0, 0, 0, 10}},
        {"D3I1K32fC32f: a float parameter on the line",
         CurveFormatId::D3I1K32fC32f,
         [](RawCurve& c)
         {
             // Each knot stores one parameter t, and the point is scale * t + offset. With t =
             // 0.5, x is 1 * 0.5 + 10 = 10.5; t = -1 shows that a float parameter is not clamped
             // to 0..1.
             c.Fields(CurveField::ControlScales, std::vector<float>{1, 2, 3, 10, 20, 30})
                 .Array(FirstArray(CurveFormatId::D3I1K32fC32f), std::vector<float>{0.25f, 1.5f, 0.5f, -1});
         },
         {0.25f, 1.5f},
         {10.5f, 21, 31.5f, 9, 18, 27}},
        {"D3I1K8uC8u: a word parameter on the line",
         CurveFormatId::D3I1K8uC8u,
         [](RawCurve& c)
         {
             // With t = 6 the point is 0.5 * 6 + 1 = 4, 0 * 6 + 1 = 1 and -6 + 1 = -5. A scale of
             // 0 keeps that component at its offset.
             c.Field(CurveField::Short, KnotScaleOne)
                 .Fields(CurveField::ControlScales, std::vector<float>{0.5f, 0, -1, 1, 1, 1})
                 .Array(FirstArray(CurveFormatId::D3I1K8uC8u), std::vector<std::uint8_t>{4, 6});
         },
         {4},
         {4, 1, -5}},
    };
    for (const auto& row : cases)
    {
        RawCurve curve(row.format);
        row.fill(curve);
        const Decoded decoded = DecodeAll(curve.Curve());
        EXPECT_EQ(decoded.knots, row.knots) << row.what;
        EXPECT_EQ(decoded.controls, row.controls) << row.what;
    }
}

TEST(CurveDecoding, IdentityWritesOneVectorAndAKnotOnlyForOneKnot)
{
    RawCurve curve(CurveFormatId::DaIdentity);
    // Sets the dimension to 4, so that one written vector is four floats long.
    curve.Field<std::int16_t>(CurveField::Short, 4);
    // A value no decoder would produce here, so untouched elements can be recognised.
    constexpr float Unwritten = -7.0f;
    std::vector<float> knots(2, Unwritten);
    std::vector<float> controls(8, Unwritten);
    // Two knots are asked for, yet only one control vector is filled and the knots stay as they
    // were. A caller must not read more than the first vector.
    CurveExtractKnotValues(curve.Curve(), 0, 2, knots.data(), controls.data(), CurveIdentityOrientation);
    EXPECT_EQ(knots, (std::vector<float>{Unwritten, Unwritten}));
    EXPECT_EQ(controls, (std::vector<float>{0, 0, 0, 1, Unwritten, Unwritten, Unwritten, Unwritten}));

    // Here a null controls pointer asks for the knot alone.
    CurveExtractKnotValues(curve.Curve(), 0, 1, knots.data(), nullptr, CurveIdentityOrientation);
    EXPECT_EQ(knots[0], 0.0f);
}

TEST(CurveDecoding, ExtractingOneKeyframeAnswersTimeZero)
{
    // Dimension 2 and no knots, so the six controls are three keyframes and index 1 starts at the
    // value 3.
    const CurvePointer curve = MakeCurve(CurveFormatId::DaKeyframes32f, 0, 2, {}, {1, 2, 3, 4, 5, 6});
    float controls[2] = {};
    EXPECT_EQ(CurveExtractKnotValue(*curve, 1, controls, CurveIdentityPosition), 0.0f);
    EXPECT_EQ(controls[0], 3.0f);
    EXPECT_EQ(controls[1], 4.0f);
}

TEST(CurveKnotSearch, FloatKnotsCompareTheTimeWithoutItsSign)
{
    const std::vector<float> knots = {0, 1, 2, 4};
    const std::vector<float> points(12, 0.0f);
    const CurvePointer uncompressed = MakeCurve(CurveFormatId::DaK32fC32f, 1, 3, knots, points);
    const CurvePointer line = MakeCurve(CurveFormatId::D3I1K32fC32f, 1, 3, knots, points);
    const struct
    {
        // The answer is the first knot later than the time, or the last knot if there is none:
        // time 1 passes knot 1 and gives 2, while 4 and 100 both give 3. -1.5 is searched as 1.5,
        // and NaN ends at the last knot.
        float time;
        std::int32_t knot;
    } cases[] = {{0, 1}, {0.5f, 1}, {1, 2},     {3.9f, 3},
                 {4, 3}, {100, 3},  {-1.5f, 2}, {std::numeric_limits<float>::quiet_NaN(), 3}};
    for (const auto& row : cases)
        for (const curve2* curve : {uncompressed.get(), line.get()})
        {
            EXPECT_EQ(CurveFindKnot(*curve, row.time), row.knot) << row.time;
            // The guess of 1000 lies far past the four knots and must still lead to the same
            // answer.
            EXPECT_EQ(CurveFindCloseKnot(*curve, row.time, 1000), row.knot) << row.time;
        }
    // With no knots the last index is 0 - 1 = -1, so callers must check for it before using the
    // result as an index.
    const CurvePointer empty = MakeCurve(CurveFormatId::DaK32fC32f, 1, 3, {}, {});
    EXPECT_EQ(CurveFindKnot(*empty, 1.0f), -1);
}

// Quantised keys are floor(S * time) compared whole as unsigned numbers, so times past the last knot's
// range answer the last knot instead of wrapping round to an early one.
TEST(CurveKnotSearch, QuantisedKnotsCompareTheWholeScaledTime)
{
    // One component, so the eight words are four knots and four controls.
    RawCurve words(CurveFormatId::DaK16uC16u);
    words.Field(CurveField::Short, KnotScaleOne)
        .Array(FirstArray(CurveFormatId::DaK16uC16u), std::vector<float>{1, 0})
        .Array(SecondArray(CurveFormatId::DaK16uC16u), std::vector<std::uint16_t>{0, 10, 20, 30, 0, 0, 0, 0});
    // At half scale the stored knots 10 and 20 stand for times 20 and 40.
    RawCurve bytes(CurveFormatId::D9I1K8uC8u);
    bytes.Field(CurveField::Short, KnotScaleHalf)
        .Array(FirstArray(CurveFormatId::D9I1K8uC8u), std::vector<std::uint8_t>{0, 10, 20, 0, 0, 0});
    RawCurve quaternions(CurveFormatId::D4nK16uC15u);
    // The time is multiplied by this field despite its name: 7.6 * 2 = 15.2, floored to 15, lies
    // between the knots 10 and 20 and gives 2.
    quaternions.Field(CurveField::OneOverKnotScale, 2.0f)
        .Array(FirstArray(CurveFormatId::D4nK16uC15u),
               std::vector<std::uint16_t>{0, 10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Truncating the key to the word size would break the range rows: 65541 would become 5 in 16
    // bits and answer knot 1 instead of 3. With bytes, 522 * 0.5 = 261 would likewise become 5.
    const struct
    {
        const char* what;
        curve2& curve;
        float time;
        std::int32_t knot;
    } cases[] = {
        {"between knots", words.Curve(), 15.5f, 2},
        {"on a knot", words.Curve(), 10.0f, 2},
        {"beyond the last knot", words.Curve(), 40.0f, 3},
        {"past the 16-bit range", words.Curve(), 65536.0f + 5.0f, 3},
        {"a negative time (key -1, all ones unsigned)", words.Curve(), -0.5f, 3},
        {"not a number (key 2^31 unsigned)", words.Curve(), nan, 3},
        {"a huge time (key 2^31 unsigned)", words.Curve(), 1e30f, 3},
        {"8-bit knots at half scale", bytes.Curve(), 25.0f, 2},
        {"past the 8-bit range", bytes.Curve(), 2.0f * (256.0f + 5.0f), 2},
        {"the full knot scale of D4n", quaternions.Curve(), 7.6f, 2},
    };
    for (const auto& row : cases)
    {
        EXPECT_EQ(CurveFindKnot(row.curve, row.time), row.knot) << row.what;
        EXPECT_EQ(CurveFindCloseKnot(row.curve, row.time, 0), row.knot) << row.what;
    }
}

TEST(CurveKnotSearch, FormatsWithoutKnotTimesAnswerKnotZero)
{
    // These formats store no times to compare, so the answer is 0 even though the keyframes have
    // several knots. That differs from an empty DaK32fC32f curve, which answers -1.
    for (const std::int32_t format :
         {CurveFormatId::DaKeyframes32f, CurveFormatId::DaIdentity, CurveFormatId::DaConstant32f,
          CurveFormatId::D3Constant32f, CurveFormatId::D4Constant32f})
    {
        const CurvePointer curve = MakeSampleCurve(format, 4);
        EXPECT_EQ(CurveFindKnot(*curve, 3.0f), 0) << CurveFormatTable[format]->Name;
        EXPECT_EQ(CurveFindCloseKnot(*curve, 3.0f, 2), 0) << CurveFormatTable[format]->Name;
    }
}
