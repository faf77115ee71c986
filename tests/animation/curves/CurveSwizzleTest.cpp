/*
 * Checks that CurveScaleOffsetSwizzle, working on a curve's stored encoding, has the same effect
 * as transforming its decoded values. Each sample curve is decoded, transformed in place and
 * decoded again, while Transformed computes the expected values from the first decoding. Further
 * tests cover identity curves, which keep their value, and transforms that do not fit, which must
 * leave the controls alone and log one message.
 */
#include "animation/curves/CurveOperations.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/CurveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace anim;
using namespace modelfile;

using namespace curve_fixtures;

namespace
{
// The three lists run in parallel, one entry per dimension, and must have equal lengths: the
// length of swizzles alone is used as the dimension.
struct Transform
{
    std::vector<std::int32_t> swizzles;
    std::vector<float> scales;
    std::vector<float> offsets;
};

// Value j of every vector becomes old value swizzles[j] * scales[j] + offsets[j].
std::vector<float> Transformed(const std::vector<float>& values, const Transform& transform)
{
    const std::size_t dimension = transform.swizzles.size();
    // Writing into a separate vector keeps the old values readable. In place, a swizzle could pick
    // up an element that had already been replaced.
    std::vector<float> result(values.size());
    for (std::size_t vector = 0; vector < values.size(); vector += dimension)
        for (std::size_t j = 0; j < dimension; ++j)
            result[vector + j] = values[vector + transform.swizzles[j]] * transform.scales[j] + transform.offsets[j];
    return result;
}

// The curve is changed in place, so a caller that needs the old values has to decode them first.
void Apply(curve2& curve, const Transform& transform)
{
    CurveScaleOffsetSwizzle(curve, static_cast<std::int32_t>(transform.swizzles.size()), transform.scales.data(),
                            transform.offsets.data(), transform.swizzles.data());
}

// With these numbers the vector (10, 20, 30) becomes (30 * 2 + 1, 10 * -1 + 2, 20 * 0.5 + 3) =
// (61, -8, 13).
const Transform Vector3 = {{2, 0, 1}, {2, -1, 0.5f}, {1, 2, 3}};
// The order is reversed: (1, 2, 3, 4) becomes (4 * 2 + 1, 3 * -1 + 2, 2 * 0.5 + 3, 1 * 1 + 4) =
// (9, -1, 4, 5).
const Transform Vector4 = {{3, 2, 1, 0}, {2, -1, 0.5f, 1}, {1, 2, 3, 4}};
// A quaternion's y and x trade places with x negated, z negated: a rotation mirrored through the basis.
const Transform Quaternion = {{1, 0, 2, 3}, {1, -1, -1, 1}, {0, 0, 0, 0}};
// Uniform scale and offset on the diagonal.
const Transform UniformDiagonal = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8}, {2, 1, 1, 1, 2, 1, 1, 1, 2}, {1, 0, 0, 0, 1, 0, 0, 0, 1}};
// The diagonal elements trade places (0 from 8, 4 from 0, 8 from 4), each with its own scale and offset.
const Transform Diagonal = {{8, 1, 2, 3, 0, 5, 6, 7, 4}, {2, 1, 1, 1, -1, 1, 1, 1, 3}, {0.5f, 0, 0, 0, 0, 0, 0, 0, -1}};
} // namespace

// The transform applied to the stored encoding decodes as the transform of the decoded values.
TEST(CurveSwizzle, EncodedTransformEqualsDecodedTransform)
{
    const struct
    {
        std::int32_t format;
        const Transform& transform;
        // Relative to the size of the expected value: 1e-5 allows about 6.2e-4 around 61. Zero
        // demands exact equality.
        float tolerance;
    } cases[] = {
        {CurveFormatId::DaKeyframes32f, Vector3, 0},
        {CurveFormatId::DaK32fC32f, Vector3, 0},
        {CurveFormatId::DaConstant32f, Vector3, 0},
        {CurveFormatId::D3Constant32f, Vector3, 0},
        {CurveFormatId::D4Constant32f, Vector4, 0},
        {CurveFormatId::DaK16uC16u, Vector3, 1e-5f},
        {CurveFormatId::DaK8uC8u, Vector3, 1e-5f},
        {CurveFormatId::D3K16uC16u, Vector3, 1e-5f},
        {CurveFormatId::D3K8uC8u, Vector3, 1e-5f},
        {CurveFormatId::D3I1K32fC32f, Vector3, 1e-5f},
        {CurveFormatId::D3I1K16uC16u, Vector3, 1e-5f},
        {CurveFormatId::D3I1K8uC8u, Vector3, 1e-5f},
        {CurveFormatId::D9I1K16uC16u, UniformDiagonal, 1e-5f},
        {CurveFormatId::D9I1K8uC8u, UniformDiagonal, 1e-5f},
        {CurveFormatId::D9I3K16uC16u, Diagonal, 1e-5f},
        {CurveFormatId::D9I3K8uC8u, Diagonal, 1e-5f},
        {CurveFormatId::D4nK16uC15u, Quaternion, 0},
        {CurveFormatId::D4nK8uC7u, Quaternion, 0},
    };
    for (const auto& row : cases)
    {
        const std::string name = CurveFormatTable[row.format]->Name;
        const CurvePointer curve = MakeSampleCurve(row.format, 6);
        const Decoded before = DecodeAll(*curve);
        // The log has to exist before Apply runs, since a refused transform shows itself by a
        // message.
        CapturedRuntimeLog log;
        Apply(*curve, row.transform);
        EXPECT_TRUE(log.Messages().empty()) << name;
        const Decoded after = DecodeAll(*curve);
        // A transform concerns the controls; the knots must come back bit for bit equal in value.
        EXPECT_EQ(after.knots, before.knots) << name;
        const std::vector<float> expected = Transformed(before.controls, row.transform);
        // The loop below indexes both vectors by the expected size, so a difference in length has
        // to end the test here.
        ASSERT_EQ(after.controls.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(after.controls[i], expected[i], row.tolerance * (1.0f + std::fabs(expected[i])))
                << name << " value " << i;
    }
}

// Applied to the decoded zeros, Vector3 would give its offsets (1, 2, 3). The position read back
// must still be (0, 0, 0), so the transform leaves an identity curve as it is.
TEST(CurveSwizzle, IdentityCurvesStayIdentity)
{
    const CurvePointer curve = MakeSampleCurve(CurveFormatId::DaIdentity, 0);
    Apply(*curve, Vector3);
    float controls[3] = {};
    CurveExtractKnotValues(*curve, 0, 1, nullptr, controls, CurveIdentityPosition);
    EXPECT_EQ(std::vector<float>(controls, controls + 3), (std::vector<float>{0, 0, 0}));
}

TEST(CurveSwizzle, TransformsThatDoNotFitChangeNothing)
{
    // Its values would change nothing, so the refusal can come from its length alone: four entries
    // for a sample curve of three dimensions.
    const Transform fourForThree = {{0, 1, 2, 3}, {1, 1, 1, 1}, {0, 0, 0, 0}};
    // Swizzles for three dimensions run from 0 to 2, so the 3 is the first one out of range.
    const Transform outOfRange = {{0, 3, 1}, {1, 1, 1}, {0, 0, 0}};
    Transform offDiagonal = Diagonal;
    // Elements 0, 4 and 8 form the diagonal of the nine. Element 4 now asks for element 1, which
    // is not among them, while the rest stays the accepted Diagonal transform.
    offDiagonal.swizzles[4] = 1;
    const struct
    {
        const char* what;
        std::int32_t format;
        const Transform& transform;
    } cases[] = {
        {"another dimension", CurveFormatId::DaK16uC16u, fourForThree},
        {"a swizzle beyond the dimension", CurveFormatId::D3K16uC16u, outOfRange},
        {"a diagonal element from off the diagonal", CurveFormatId::D9I3K16uC16u, offDiagonal},
    };
    for (const auto& row : cases)
    {
        const CurvePointer curve = MakeSampleCurve(row.format, 4);
        const Decoded before = DecodeAll(*curve);
        CapturedRuntimeLog log;
        Apply(*curve, row.transform);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{"Parameter check failed. (Verbose logging disabled)"})
            << row.what;
        // The comparison is exact, so a transform applied in part before the refusal would be
        // noticed.
        EXPECT_EQ(DecodeAll(*curve).controls, before.controls) << row.what;
    }
}
