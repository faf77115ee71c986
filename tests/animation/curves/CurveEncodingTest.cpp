/*
 * Checks the encoders by building curves from float knots and controls, then looking at the stored
 * words or decoding them again. One test takes each format through building, identification,
 * validation and decoding; the others pin down the stored scales, offsets, table rows and flag
 * bits that a round trip alone would not show. Re-encoding an existing curve is covered as well,
 * with its refusals and the single error each one logs.
 */
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveValidation.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace curve_fixtures;

namespace
{
// The first tolerance is for values kept as floats, the others for 16-bit and 8-bit words. They
// are absolute, so they suit only controls of a modest range, such as those of the sample input.
constexpr float Exact = 0.0f;
constexpr float Words16 = 1e-4f;
constexpr float Words8 = 1e-2f;

struct Tolerance
{
    float knots;
    float controls;
};

// How far decoded values may be from the encoded floats: half a quantisation step with room for rounding.
constexpr Tolerance Tolerances[CurveFormatCount] = {
    {Exact, Exact},     {Exact, Exact},     {Exact, Exact},     {Exact, Exact},         {Exact, Exact},
    {Exact, Exact},     {Words16, Words16}, {Words8, Words8},   {Words16, 2 * Words16}, {Words8, 2 * Words8},
    {Words16, Words16}, {Words8, Words8},   {Words16, Words16}, {Words16, Words16},     {Words8, Words8},
    {Words8, Words8},   {Exact, Words16},   {Words16, Words16}, {Words8, Words8},
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance,
                const std::string& what)
{
    // Stops before the loop could index past the shorter vector. It leaves only this helper; the
    // calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " value " << i;
}

// A seeded generator of floats in [minimum, maximum).
class Values
{
public:
    float Next(float minimum, float maximum)
    {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run and a
        // failing set can be repeated.
        m_state = m_state * 214013u + 2531011u;
        // Takes 15 bits and divides by 32768, so the fraction stays below 1. The first state is
        // 4029102, whose bits give 61, and Next(-3, 3) returns about -2.989.
        return minimum + (maximum - minimum) * static_cast<float>((m_state >> 16) & 0x7FFF) / 32768.0f;
    }

private:
    std::uint32_t m_state = 7;
};

std::uint16_t ShortField(const curve2& curve)
{
    return LoadCurveField<std::uint16_t>(curve.Data(), CurveField::Short);
}

// The count is in elements and nothing checks Value against the array, so it must be the type the
// format stores there. A wider type would read past the end.
template <typename Value>
std::vector<Value> ArrayOf(const curve2& curve, std::int32_t offset)
{
    const CurveArray array = LoadCurveArray(curve.Data(), offset);
    const auto* elements = reinterpret_cast<const Value*>(array.elements);
    return std::vector<Value>(elements, elements + array.count);
}
} // namespace

TEST(CurveEncoding, EveryFormatRoundTripsWithinItsQuantisation)
{
    constexpr std::int32_t Knots = 8;
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
    {
        const std::string name = CurveFormatTable[format]->Name;
        const CurveInput input = SampleInput(format, Knots);
        const CurvePointer curve = MakeSampleCurve(format, Knots);
        ASSERT_NE(curve, nullptr) << name;
        // The builder, the identification and the validator have to agree on the format before the
        // decoded values mean anything.
        EXPECT_EQ(CurveFindFormatFromCurve(*curve), format) << name;
        EXPECT_TRUE(ValidateCurve(*curve)) << name;
        const Decoded decoded = DecodeAll(*curve);
        // Some formats take no knot times; their decoded knots have no input to be compared with.
        if (!input.knots.empty())
            ExpectNear(decoded.knots, input.knots, Tolerances[format].knots, name + " knots");
        ExpectNear(decoded.controls, input.controls, Tolerances[format].controls, name + " controls");
    }
}

TEST(CurveEncoding, EqualControlsStoreScaleOneAndTheValueAsOffset)
{
    constexpr std::int32_t Format = CurveFormatId::DaK16uC16u;
    const CurvePointer curve = MakeCurve(Format, 1, 2, {0, 1, 2}, {2.5f, -1, 2.5f, -1, 2.5f, -1});
    // Both components have a range of 0, which cannot serve as a divisor, so the scale becomes 1
    // and words of 0 decode to 0 * 1 + 2.5 = 2.5.
    EXPECT_EQ(ArrayOf<float>(*curve, FirstArray(Format)), (std::vector<float>{1, 1, 2.5f, -1}));
    const std::vector<std::uint16_t> words = ArrayOf<std::uint16_t>(*curve, SecondArray(Format));
    // Skips the three knot words; the six left are three knots of two components.
    EXPECT_EQ(std::vector<std::uint16_t>(words.begin() + 3, words.end()), std::vector<std::uint16_t>(6, 0));
}

// The largest value of a component quantises to the word maximum at most, never wrapping around to 0.
TEST(CurveEncoding, EightBitWordsStayWithinTheirRange)
{
    // The places of the diagonal in a 3 x 3 matrix of nine floats.
    constexpr std::int32_t Diagonal[] = {0, 4, 8};
    Values values;
    for (std::int32_t set = 0; set < 300; ++set)
    {
        std::vector<float> controls;
        // Starting values far outside the generated ranges, so the first knot replaces them.
        float largest[3] = {-1e9f, -1e9f, -1e9f};
        float smallest[3] = {1e9f, 1e9f, 1e9f};
        for (std::int32_t knot = 0; knot < 4; ++knot)
        {
            // A wide range around 0, a narrow one and one far from 0, where float rounding of the
            // offset counts for more.
            const float diagonal[3] = {values.Next(-3, 3), values.Next(0.1f, 0.2f), values.Next(1000, 1001)};
            controls.insert(controls.end(), {diagonal[0], 0, 0, 0, diagonal[1], 0, 0, 0, diagonal[2]});
            for (std::int32_t k = 0; k < 3; ++k)
            {
                largest[k] = std::max(largest[k], diagonal[k]);
                smallest[k] = std::min(smallest[k], diagonal[k]);
            }
        }
        const CurvePointer curve = MakeCurve(CurveFormatId::D9I3K8uC8u, 1, 9, {0, 1, 2, 3}, controls);
        const Decoded decoded = DecodeAll(*curve);
        for (std::size_t knot = 0; knot < 4; ++knot)
            for (std::int32_t k = 0; k < 3; ++k)
            {
                const std::size_t element = 9 * knot + Diagonal[k];
                // One quantisation step plus room for rounding. A maximum wrapped to 0 would be
                // off by the whole range: with a range of 5.1 the error would be 5.1 against a
                // limit of 0.021.
                ASSERT_NEAR(decoded.controls[element], controls[element], (largest[k] - smallest[k]) / 255.0f + 1e-3f)
                    << "set " << set << " element " << element;
            }
    }
}

// Components stored at every knot take the smallest table row that covers them; the largest component is
// left out, with its index in the top bits of w1 and w2 and its sign in w0.
TEST(CurveEncoding, QuaternionsChooseRowsAndLeaveOutTheLargestComponent)
{
    constexpr std::int32_t Format = CurveFormatId::D4nK16uC15u;
    const std::vector<float> quaternions = {0.05f, -0.1f,  -0.3f, 0.94f, 0.15f,  0.1f,
                                            -0.2f, -0.96f, 0.1f,  0.0f,  -0.45f, 0.88f};
    const CurvePointer curve = MakeCurve(Format, 1, 4, {0, 1, 2}, quaternions);
    // x in [0.05, 0.15]: row 7 (0 .. 0.177); y in [-0.1, 0.1]: row 3; z in [-0.45, -0.2]: row 2; w never stored.
    EXPECT_EQ(ShortField(*curve), 0x0237);
    const std::vector<std::uint16_t> words = ArrayOf<std::uint16_t>(*curve, FirstArray(Format));
    for (std::int32_t knot = 0; knot < 3; ++knot)
    {
        // The three knot words come first, so the triple of a knot starts at 3 + 3 * knot. Both
        // flags set give index 2 + 1 = 3, which is w.
        EXPECT_EQ(words[3 + 3 * knot + 1] & 0x8000, 0x8000) << knot;
        EXPECT_EQ(words[3 + 3 * knot + 2] & 0x8000, 0x8000) << knot;
        EXPECT_EQ((words[3 + 3 * knot] & 0x8000) != 0, quaternions[4 * knot + 3] < 0) << knot;
    }
    // The inputs are only close to unit length, the first having a square sum of 0.986. Decoding
    // rebuilds w so that the squares add up to 1, so the result is compared with the normalised
    // input.
    std::vector<float> normalised;
    for (std::int32_t knot = 0; knot < 3; ++knot)
    {
        const float* q = &quaternions[4 * knot];
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (std::int32_t component = 0; component < 4; ++component)
            normalised.push_back(q[component] / length);
    }
    ExpectNear(DecodeAll(*curve).controls, normalised, 1e-4f, "D4n");
}

TEST(CurveEncoding, LinePointsFitTheirLine)
{
    constexpr std::int32_t Format = CurveFormatId::D3I1K32fC32f;
    const float start[3] = {1, -2, 0.5f};
    const float direction[3] = {2, -1, 0.5f};
    std::vector<float> points;
    // Out of order, so the ends of the line must come from the smallest and largest t and not from
    // the first and last point.
    for (const float t : {0.3f, 0.9f, 0.1f, 0.6f})
        for (std::int32_t k = 0; k < 3; ++k)
            points.push_back(start[k] + t * direction[k]);
    const CurvePointer curve = MakeCurve(Format, 1, 3, {0, 1, 2, 3}, points);
    float line[6];
    // Six floats in a row, three scales and then three offsets. Copying the bytes asks nothing of
    // their alignment.
    std::memcpy(line, curve->Data() + CurveField::ControlScales, sizeof(line));
    for (std::int32_t k = 0; k < 3; ++k)
    {
        // The stored parameter runs from 0 to 1 while t runs from 0.1 to 0.9, hence the factor
        // 0.8. For x the scale is 1.6 and the offset 1.2, so t = 0.3 is stored as 0.25 and decodes
        // to 1.2 + 0.25 * 1.6 = 1.6.
        EXPECT_NEAR(line[k], direction[k] * 0.8f, 1e-5f) << "scale " << k;
        EXPECT_NEAR(line[3 + k], start[k] + 0.1f * direction[k], 1e-5f) << "offset " << k;
    }
    ExpectNear(DecodeAll(*curve).controls, points, 1e-5f, "line");

    // Points that never move have no direction: the scales become 1 and the point itself is the
    // offset.
    const CurvePointer still = MakeCurve(Format, 1, 3, {0, 1}, {4, 5, 6, 4, 5, 6});
    std::memcpy(line, still->Data() + CurveField::ControlScales, sizeof(line));
    EXPECT_EQ(std::vector<float>(line, line + 6), (std::vector<float>{1, 1, 1, 4, 5, 6}));
    EXPECT_EQ(DecodeAll(*still).controls, (std::vector<float>{4, 5, 6, 4, 5, 6}));
}

// A last knot of 0 would make the knot scale infinite; the encoders use 1.
TEST(CurveEncoding, LastKnotZeroKeepsAKnotScaleOfOne)
{
    const CurvePointer words = MakeCurve(CurveFormatId::DaK16uC16u, 0, 1, {0}, {5});
    EXPECT_EQ(ShortField(*words), 0x3F80);
    const CurvePointer quaternions = MakeCurve(CurveFormatId::D4nK8uC7u, 0, 4, {0}, {0, 0, 0, 1});
    EXPECT_EQ(LoadCurveField<float>(quaternions->Data(), CurveField::OneOverKnotScale), 1.0f);
    EXPECT_EQ(DecodeAll(*quaternions).knots, std::vector<float>{0});
    // The only knot is also the last one, so a later time still answers 0.
    EXPECT_EQ(CurveFindKnot(*quaternions, 0.5f), 0);
}

TEST(CurveEncoding, SetAllKnotValuesChecksDimensionFirst)
{
    const CurvePointer curve = MakeCurve(CurveFormatId::DaK16uC16u, 1, 2, {0, 1}, {0, 0, 1, 1});
    const std::vector<float> knots = {0, 2, 4};
    const std::vector<float> controls = {5, 6, 7, 8, 9, 10};
    // The curve has two knots of dimension 2. The first row is wrong in both and must report the
    // dimension, which fixes the order of the checks.
    const struct
    {
        std::int32_t knotCount;
        std::int32_t dimension;
        const char* message;
    } refused[] = {
        {3, 3, "Curve and argument dimensions do not match"},
        {2, 3, "Curve and argument dimensions do not match"},
        {3, 2, "Curve and argument knot counts do not match"},
    };
    const Decoded before = DecodeAll(*curve);
    for (const auto& row : refused)
    {
        // Made anew for each row, so exactly one message is expected each time.
        CapturedRuntimeLog log;
        // The refusal has to come before the arrays are read: 3 knots of dimension 3 would need
        // nine controls and only six exist.
        CurveSetAllKnotValues(*curve, row.knotCount, row.dimension, knots.data(), controls.data());
        EXPECT_EQ(log.Messages(), std::vector<std::string>{row.message});
        EXPECT_EQ(log.Entries().at(0).origin, LogOrigin::Curve);
        EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Error);
        EXPECT_EQ(DecodeAll(*curve).controls, before.controls);
    }
    // Matching counts overwrite the curve in place, using the first two knots and the first four
    // controls.
    CurveSetAllKnotValues(*curve, 2, 2, knots.data(), controls.data());
    ExpectNear(DecodeAll(*curve).controls, {5, 6, 7, 8}, 1e-4f, "re-encoded");
    ExpectNear(DecodeAll(*curve).knots, {0, 2}, 1e-4f, "re-encoded");
}
