/*
 * Checks how transform tracks are told apart as identity, constant, keyframed or animated, and
 * which transforms their first knots give. Most tests build tracks in memory through an
 * AnimationRecordFixture and compare the results with literal values. The parameterised test
 * writes such records to a file in each format, loads it and compares every loaded track with the
 * record it came from. Literal expectations therefore pin down the meaning, while the file test
 * shows that writing and loading do not change it.
 */
#include "animation/tracks/TrackClassification.h"
#include "animation/transform/TransformMatrices.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;

namespace
{
// The 3x3 identity, nine floats long, so that ExpectFloats checks a whole ScaleShear against it.
const std::vector<float> UnitMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The length of expected decides how many floats are read, so actual must point to at least that
// many. This lets a caller check part of an array, as with the last four floats of a matrix. The
// tolerance is absolute, so it suits values near one.
void ExpectFloats(const float* actual, const std::vector<float>& expected)
{
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << i;
}

// Compares bytes, not values: 0.0f and -0.0f count as different, and the flags are compared along
// with the floats. That is stricter than ExpectFloats and suits a transform that should come back
// unchanged from a file.
bool SameTransform(const gr2_transform& a, const gr2_transform& b)
{
    return std::memcmp(&a, &b, sizeof(gr2_transform)) == 0;
}

// Carries no state of its own; the file format reaches the test through GetParam().
class TrackClassificationFiles : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST(TrackClassification, TellsIdentityConstantKeyframedAndAnimatedTracksApart)
{
    AnimationRecordFixture records;
    const curve2* constant3 = records.Curve(CurveFormatId::D3Constant32f, 0, 3, {}, {1, 2, 3});
    const curve2* oneKnot = records.Orientation({0}, {0, 0, 0, 1});
    const curve2* moving = records.Position({0, 1}, {0, 0, 0, 1, 2, 3});
    // Eighteen controls at nine per frame make two frames: the unit matrix, then twice the unit
    // matrix.
    const curve2* keyframed =
        records.Curve(CurveFormatId::DaKeyframes32f, 0, 9, {}, {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 2, 0, 0, 0, 2});
    // After the name come the position, orientation and scale-shear curves. A part left out or
    // null reads as identity, so the track named Identity has none at all.
    const transform_track* tracks = records.Tracks({
        {"Still", nullptr, oneKnot},
        {"Identity"},
        {"Moving", moving},
        {"Keyframed", nullptr, nullptr, keyframed},
        {"Placed", constant3, oneKnot},
    });
    struct Case
    {
        std::int32_t track;
        bool animated;
        bool identity;
        bool keyframed;
        // Two bits for each curve, position lowest, then orientation, then scale-shear: 0 is
        // identity, 1 constant, 2 keyframed and 3 spline. Placed gives 1 | 1 << 2 = 0x05, and
        // Keyframed gives 2 << 4 = 0x20. Moving gives 3 here, although ClassifyCurve below answers
        // 2 for the same curve.
        std::uint8_t kinds;
    } cases[] = {
        {0, false, false, false, 0x04}, {1, false, true, false, 0x00}, {2, true, false, false, 0x03},
        {3, true, false, true, 0x20},   {4, false, false, false, 0x05},
    };
    for (const Case& c : cases)
    {
        const transform_track& track = tracks[c.track];
        EXPECT_EQ(TransformTrackIsAnimated(track), c.animated) << c.track;
        EXPECT_EQ(TransformTrackIsIdentity(track), c.identity) << c.track;
        EXPECT_EQ(TransformTrackHasKeyframedCurves(track), c.keyframed) << c.track;
        EXPECT_EQ(ClassifyTrackCurveKinds(ValidatedTrackCurves(track)), c.kinds) << c.track;
    }
    // For choosing a sampler a keyframed curve counts as a spline one.
    const std::pair<const curve2*, std::int32_t> curves[] = {
        {&tracks[1].PositionCurve, 0}, {constant3, 1}, {oneKnot, 1}, {moving, 2}, {keyframed, 2}};
    for (const auto& [curve, kind] : curves)
        EXPECT_EQ(ClassifyCurve(*curve), kind) << kind;
}

TEST(TrackClassification, InitialAndCachedTransformsComeFromTheFirstKnots)
{
    AnimationRecordFixture records;
    const transform_track* tracks = records.Tracks({
        {"Moving", records.Position({0, 1}, {1, 2, 3, 4, 5, 6}), records.Orientation({0, 1}, {0, 0, 0, 2, 0, 0, 1, 0})},
        {"Identity"},
        {"Scaled", nullptr, nullptr, records.ScaleShear({0}, {2, 0, 0, 0, 2, 0, 0, 0, 2})},
    });
    // Holds the raw first knot of each curve, whereas the cached transform further down has its
    // orientation brought to unit length.
    gr2_transform initial;
    GetTrackInitialTransform(tracks[0], initial);
    EXPECT_EQ(initial.Flags, HasPosition | HasOrientation);
    ExpectFloats(initial.Position, {1, 2, 3});
    ExpectFloats(initial.Orientation, {0, 0, 0, 2}); // the initial transform keeps the length
    // The track has no scale-shear curve, so its flag stays clear, yet the matrix is still filled
    // in with the unit one.
    ExpectFloats(initial.ScaleShear, UnitMatrix);

    gr2_transform cached;
    ComputeTrackConstantTransform(tracks[0], cached);
    EXPECT_EQ(cached.Flags, HasPosition | HasOrientation);
    // The first knot (0, 0, 0, 2) has length 2, so scaling by 1/2 gives (0, 0, 0, 1).
    ExpectFloats(cached.Orientation, {0, 0, 0, 1});
    // The same variable is used again while it still holds the flags of the first track, so a
    // result of 0 shows that the call resets them instead of adding to them.
    ComputeTrackConstantTransform(tracks[1], cached);
    EXPECT_EQ(cached.Flags, 0u);
    ExpectFloats(cached.Orientation, {0, 0, 0, 1});
    // A present part keeps its flag even when its value is the identity's.
    ComputeTrackConstantTransform(tracks[2], cached);
    EXPECT_EQ(cached.Flags, HasScaleShear);
    GetTrackInitialTransform(tracks[2], initial);
    EXPECT_EQ(initial.Flags, HasScaleShear);
}

// The cached orientation is scaled by one over its length, which rounds apart from dividing by the length
// in the last bit for (0, 1, 0, 6) and (0, 1, 0, 7).
TEST(TrackClassification, CachedOrientationIsScaledByTheReciprocalOfItsLength)
{
    AnimationRecordFixture records;
    for (const float w : {6.0f, 7.0f})
    {
        const transform_track* track = records.Tracks({{"Turned", nullptr, records.Orientation({0}, {0, 1, 0, w})}});
        gr2_transform cached;
        ComputeTrackConstantTransform(track[0], cached);
        // Follows the same steps as the code under test, in single precision: for w = 6 the length
        // is the root of 37, and its reciprocal is then multiplied by each component.
        const float reciprocal = 1 / std::sqrt(1 + w * w);
        // Exact equality is needed here, since the tolerance of ExpectFloats would hide a
        // difference in the last bit.
        EXPECT_EQ(cached.Orientation[1], reciprocal) << w;
        EXPECT_EQ(cached.Orientation[3], w * reciprocal) << w;
    }
}

TEST(TrackClassification, InvalidCurvesAndCurvesOfAnotherDimensionReadAsIdentityAndAreReported)
{
    AnimationRecordFixture records;
    // Made for one format and then given the definition of another, which is what makes this curve
    // invalid. It is a local of the test because the track below is given its address.
    curve_fixtures::RawCurve broken(CurveFormatId::DaK32fC32f);
    broken.Definition(CurveFormatDefinition(CurveFormatId::D3Constant32f));
    // One fault for each track: an invalid curve, a four-component curve in the position slot, a
    // three-component curve in the orientation slot, and a keyframed curve without any frame.
    const transform_track* tracks = records.Tracks({
        {"Broken", &broken.Curve()},
        {"Wide", records.Orientation({0}, {0, 0, 0, 1})},
        {"Narrow", nullptr, records.Position({0}, {1, 2, 3})},
        {"Empty", nullptr, nullptr, records.Curve(CurveFormatId::DaKeyframes32f, 0, 9, {}, {})},
    });
    for (std::int32_t t = 0; t < 4; ++t)
    {
        // A new log for each track keeps the count below to that track's own report. The count is
        // read before ValidatedTrackCurves runs, so anything logged there does not enter it.
        CapturedRuntimeLog log;
        gr2_transform cached;
        ComputeTrackConstantTransform(tracks[t], cached);
        EXPECT_EQ(cached.Flags, 0u) << t;
        EXPECT_EQ(std::memcmp(&cached, &IdentityTransform, sizeof(gr2_transform)), 0) << t;
        EXPECT_EQ(log.Entries().size(), 1u) << t;
        EXPECT_EQ(ClassifyTrackCurveKinds(ValidatedTrackCurves(tracks[t])), 0) << t;
    }
}

TEST(TrackClassification, InitialPlacementBuildsItsCompositeMatrix)
{
    AnimationRecordFixture records;
    track_group* group = records.Group("Body", {});
    // The orientation is a quarter turn about z, as the sine and cosine of 45 degrees are both
    // 0.70710678.
    const gr2_transform placement = MakeTransform({1, 2, 3}, {0, 0, 0.70710678f, 0.70710678f});
    group->InitialPlacement = placement;
    float matrix[16];
    GetTrackGroupInitialPlacement4x4(*group, matrix);
    float expected[16];
    BuildTransformMatrix(placement, expected);
    ExpectFloats(matrix, std::vector<float>(expected, expected + 16));
    // The translation stands in the last four floats, followed by 1. Checking it against literals
    // keeps the test from resting on BuildTransformMatrix alone.
    ExpectFloats(matrix + 12, {1, 2, 3, 1});
}

// Tracks read from a file, with curves of the uncompressed, constant, keyframed and quantised formats,
// classify and give their initial and cached transforms as the records they were written from; so does
// the group's initial placement.
TEST_P(TrackClassificationFiles, LoadedTracksClassifyAsTheirRecords)
{
    using namespace CurveFormatId;
    AnimationRecordFixture records;
    // The sample curves are held by these locals while the track specs below take only raw
    // pointers from them, so they must live until the file is written.
    const auto orientations = curve_fixtures::MakeSampleCurve(D4nK16uC15u, 4);
    const auto positions = curve_fixtures::MakeSampleCurve(D3K16uC16u, 4);
    const auto scaleShears = curve_fixtures::MakeSampleCurve(D9I3K8uC8u, 4);
    const auto line = curve_fixtures::MakeSampleCurve(D3I1K32fC32f, 4);
    const curve2* oneKnot = records.Orientation({0}, {0, 0, 0, 2});
    struct Case
    {
        TrackSpec track;
        bool animated;
        bool identity;
        bool keyframed;
    } cases[] = {
        {{"Identity"}, false, true, false},
        {{"Still", records.Curve(D3Constant32f, 0, 3, {}, {1, 2, 3}), oneKnot}, false, false, false},
        {{"Moving", records.Position({0, 1}, {0, 0, 0, 1, 2, 3}), oneKnot}, true, false, false},
        {{"Keyframed", nullptr, nullptr, records.Curve(DaKeyframes32f, 0, 9, {}, std::vector<float>(18, 0.5f))}, true, false, true},
        {{"Quantised", positions.get(), orientations.get(), scaleShears.get()}, true, false, false},
        {{"Line", line.get(), records.Curve(D4Constant32f, 0, 4, {}, {0, 0.6f, 0, 0.8f})}, true, false, false},
    };
    // The tracks are added in the order of the cases, so a track's index in the group is also the
    // index of its case.
    std::vector<TrackSpec> tracks;
    for (const Case& c : cases)
        tracks.push_back(c.track);
    track_group* written = records.Group("Body", tracks);
    // The placement has to be set before the next line writes the group out.
    written->InitialPlacement = MakeTransform({1, 2, 3}, {0, 0, 0.70710678f, 0.70710678f});
    LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({}, {}, {records.Animation("Walk", {written})})));
    ASSERT_TRUE(file.Loaded());
    const track_group& group = *ReferenceAt(file.Animation(0)->TrackGroups, 0);
    // Stops the test on a wrong count, because the loop below indexes cases by track number.
    ASSERT_EQ(group.TransformTrackCount, static_cast<std::int32_t>(std::size(cases)));

    for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
    {
        const Case& c = cases[t];
        const transform_track& loaded = group.TransformTracks[t];
        const transform_track& original = written->TransformTracks[t];
        EXPECT_EQ(TransformTrackIsAnimated(loaded), c.animated) << t;
        EXPECT_EQ(TransformTrackIsIdentity(loaded), c.identity) << t;
        EXPECT_EQ(TransformTrackHasKeyframedCurves(loaded), c.keyframed) << t;
        // Compared with the original and not with a literal, as the values themselves are settled
        // by the in-memory test.
        EXPECT_EQ(ClassifyTrackCurveKinds(ValidatedTrackCurves(loaded)), ClassifyTrackCurveKinds(ValidatedTrackCurves(original))) << t;
        gr2_transform expected;
        gr2_transform actual;
        GetTrackInitialTransform(original, expected);
        GetTrackInitialTransform(loaded, actual);
        // The transforms must agree bit for bit, including the orientation of length 2 that the
        // initial transform leaves unscaled.
        EXPECT_TRUE(SameTransform(actual, expected)) << t;
        ComputeTrackConstantTransform(original, expected);
        ComputeTrackConstantTransform(loaded, actual);
        EXPECT_TRUE(SameTransform(actual, expected)) << t;
    }
    float expected[16];
    float placement[16];
    GetTrackGroupInitialPlacement4x4(*written, expected);
    GetTrackGroupInitialPlacement4x4(group, placement);
    // Comparing vectors tests every float for exact equality, without the tolerance used for the
    // in-memory matrix.
    EXPECT_EQ(std::vector<float>(placement, placement + 16), std::vector<float>(expected, expected + 16));
}

INSTANTIATE_TEST_SUITE_P(Formats, TrackClassificationFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
