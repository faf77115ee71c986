/*
 * Checks how transform tracks and track groups are changed to another basis in place, and how a
 * track is rebased to start at the identity. Most tests follow one path: build curves, decode them
 * before the call, transform them, decode again, and compare with the same change applied directly
 * to the decoded numbers. Two matrix pairs steer the code into its two routes, a signed axis
 * permutation that works on the encoded data and a 30-degree turn that needs decoding. Calls that
 * must be refused are checked through the captured log and the unchanged curve data. The last test
 * repeats the work on groups read back from a file and expects exactly the results of the
 * in-memory records.
 */
#include "animation/math/BasisChange.h"
#include "animation/math/QuaternionMath.h"
#include "animation/motion/PeriodicLoop.h"
#include "animation/tracks/TrackAuthoring.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/transform/TransformComposition.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using curve_fixtures::DecodeAll;
using curve_fixtures::MakeCurve;
using curve_fixtures::MakeSampleCurve;

namespace
{
const CurveTransformTolerances TrackTolerances{0.001f, 0.001f};
// (x, y, z) -> (y, -x, z) and back.
const float Swap[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
// Matrices are stored row by row, so Swap takes (1, 2, 3) to (2, -1, 3) and this one takes (2, -1,
// 3) back to (1, 2, 3). Each row holds a single 1 or -1, which is what makes the pair a
// permutation.
const float SwapInverse[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
// 30 degrees about z.
const float TurnAboutZ[9] = {0.8660254f, -0.5f, 0, 0.5f, 0.8660254f, 0, 0, 0, 1};
// The transpose of TurnAboutZ, which is its inverse because a rotation's rows are orthonormal. Its
// rows mix x and y, so components cannot simply be exchanged and negated.
const float TurnInverse[9] = {0.8660254f, 0.5f, 0, -0.5f, 0.8660254f, 0, 0, 0, 1};
const float Offset[3] = {1, 2, 3};

// Temporary blocks the authoring code took: the decode-and-encode path takes one, the permutation path none.
std::size_t DecodeBuffers(const RecordingAllocationHooks& allocations)
{
    // Requests are told apart by the source file name they report, so allocations made by the
    // fixtures or by decoding in the test do not count. The string must match what the authoring
    // code passes to the allocation hooks.
    std::size_t count = 0;
    for (const auto& request : allocations.Requests())
        count += request.sourceFile == "gr2_track_group" ? 1 : 0;
    return count;
}

// Reference result computed in plain floats, independent of any curve encoding: row-major matrix
// times point, then the offset. A null offset counts as zero. With Swap and Offset, (1, 2, 3)
// gives (2 + 1, -1 + 2, 3 + 3) = (3, 1, 6).
std::vector<float> Linear(const float* linear, const float* offset, const float* p)
{
    std::vector<float> out(3);
    for (int r = 0; r < 3; ++r)
        out[r] = linear[3 * r] * p[0] + linear[3 * r + 1] * p[1] + linear[3 * r + 2] * p[2] + (offset ? offset[r] : 0);
    return out;
}

void ExpectNearFloats(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    // A size mismatch returns from this helper only, which keeps the loop in bounds; the calling
    // test records the failure and goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

// The decoded knots and controls of every curve of a group's tracks, track by track.
std::vector<std::vector<float>> DecodedTracks(const track_group& group)
{
    // Each track adds six vectors in a fixed order: knots then controls for position, orientation
    // and scale-shear. Two groups therefore compare equal only if their tracks agree in order,
    // knots and controls.
    std::vector<std::vector<float>> decoded;
    for (std::int32_t t = 0; t < group.TransformTrackCount; ++t)
    {
        const transform_track& track = group.TransformTracks[t];
        for (const auto& part : {DecodeAll(track.PositionCurve, CurveIdentityPosition),
                                 DecodeAll(track.OrientationCurve, CurveIdentityOrientation), DecodeAll(track.ScaleShearCurve)})
        {
            decoded.push_back(part.knots);
            decoded.push_back(part.controls);
        }
    }
    return decoded;
}

// Carries no state of its own; it only gives the TEST_P below a file format, read through
// GetParam().
class TrackAuthoringFiles : public testing::TestWithParam<AnimationFileFormat>
{
};
} // namespace

TEST(TrackAuthoring, PositionsTransformThroughTheEncodingOrByDecoding)
{
    // decodeBuffers states the expected route: 0 when the change is made within the encoding, 1
    // when the curve is decoded and encoded again. The second case also shows that a permutation
    // of plain floats works with a null inverse.
    struct Case
    {
        std::int32_t format;
        const float* linear;
        const float* inverse;
        std::size_t decodeBuffers;
        float tolerance;
    } cases[] = {
        {CurveFormatId::D3K16uC16u, Swap, SwapInverse, 0, 1e-3f},
        {CurveFormatId::DaK32fC32f, Swap, nullptr, 0, 1e-6f},
        {CurveFormatId::DaK32fC32f, TurnAboutZ, TurnInverse, 1, 1e-5f},
        {CurveFormatId::D3Constant32f, TurnAboutZ, TurnInverse, 1, 1e-5f},
    };
    for (const Case& c : cases)
    {
        const auto curve = MakeSampleCurve(c.format, 5);
        // Decoded into a copy first, because TransformCurve3 overwrites the curve and the old
        // controls would be gone.
        const std::vector<float> before = DecodeAll(*curve, CurveIdentityPosition).controls;
        // Created after the first decode and just before the call under test, and read before the
        // second decode, so the count belongs to the transform.
        RecordingAllocationHooks allocations;
        TransformCurve3(c.linear, c.inverse, Offset, TrackTolerances, *curve);
        EXPECT_EQ(DecodeBuffers(allocations), c.decodeBuffers) << c.format;
        const std::vector<float> after = DecodeAll(*curve, CurveIdentityPosition).controls;
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < before.size(); k += 3)
            ExpectNearFloats({after[k], after[k + 1], after[k + 2]}, Linear(c.linear, Offset, &before[k]), c.tolerance);
    }
}

TEST(TrackAuthoring, OrientationsAndScaleShearsChangeBasis)
{
    for (const float* linear : {Swap, TurnAboutZ})
    {
        // Compares addresses, not matrix contents, which is enough because the loop runs over
        // these two arrays themselves.
        const float* inverse = linear == Swap ? SwapInverse : TurnInverse;
        for (std::int32_t format : {CurveFormatId::D4nK16uC15u, CurveFormatId::DaK32fC32f})
        {
            auto curve = format == CurveFormatId::DaK32fC32f ? MakeCurve(format, 1, 4, {0, 1}, {0, 0, 0.6f, 0.8f, 0.8f, 0, 0, 0.6f})
                                                             : MakeSampleCurve(format, 4);
            const std::vector<float> before = DecodeAll(*curve, CurveIdentityOrientation).controls;
            TransformCurve4(linear, inverse, TrackTolerances, *curve);
            const std::vector<float> after = DecodeAll(*curve, CurveIdentityOrientation).controls;
            for (std::size_t k = 0; k < before.size(); k += 4)
            {
                std::vector<float> expected(before.begin() + k, before.begin() + k + 4);
                TransformQuaternionByBasis(linear, inverse, expected.data());
                // A quaternion and its negative are the same rotation, and an encoding may return
                // either sign. The absolute dot product of two unit quaternions is 1 for both, so
                // the check accepts a sign change but not a different rotation.
                const float dot = expected[0] * after[k] + expected[1] * after[k + 1] + expected[2] * after[k + 2] +
                                  expected[3] * after[k + 3];
                EXPECT_NEAR(std::fabs(dot), 1.0f, 2e-3f) << format << " knot " << k / 4;
            }
        }
        // A diagonal format holds the permuted diagonal, not a turned matrix.
        for (std::int32_t format : {CurveFormatId::D9I3K16uC16u, CurveFormatId::DaK32fC32f})
        {
            // A turn of diag(a, b, c) by 30 degrees about z creates off-diagonal entries of size
            // 0.433 * |a - b|, which this format has no room for. Swap only exchanges a and b, and
            // its signs cancel, so that case stays.
            if (format == CurveFormatId::D9I3K16uC16u && linear == TurnAboutZ)
                continue;
            // The plain matrix has an off-diagonal 2, so a change of basis that handled only the
            // diagonal would fail here.
            auto curve = format == CurveFormatId::DaK32fC32f ? MakeCurve(format, 1, 9, {0}, {1, 2, 0, 0, 3, 0, 0, 0, 4})
                                                             : MakeSampleCurve(format, 4);
            const std::vector<float> before = DecodeAll(*curve).controls;
            TransformCurve3x3(linear, inverse, TrackTolerances, *curve);
            const std::vector<float> after = DecodeAll(*curve).controls;
            for (std::size_t k = 0; k < before.size(); k += 9)
            {
                std::vector<float> expected(before.begin() + k, before.begin() + k + 9);
                TransformMatrixByBasis(linear, inverse, expected.data());
                ExpectNearFloats(std::vector<float>(after.begin() + k, after.begin() + k + 9), expected, 2e-3f);
            }
        }
    }
}

TEST(TrackAuthoring, CurvesThatCannotBeTransformedAreReportedAndKept)
{
    const auto identity = MakeSampleCurve(CurveFormatId::DaIdentity, 0);
    const auto vector = MakeSampleCurve(CurveFormatId::D3K16uC16u, 3);
    const std::vector<unsigned char> bytes(vector->Data(), vector->Data() + 8);
    // Four calls give four messages, compared in call order. The last call has both a null inverse
    // and a curve of the wrong dimension, yet logs just the parameter failure, so arguments are
    // checked before the dimension.
    CapturedRuntimeLog log;
    TransformCurve3(Swap, SwapInverse, Offset, TrackTolerances, *identity);
    TransformCurve4(Swap, SwapInverse, TrackTolerances, *vector);
    TransformCurve3x3(Swap, SwapInverse, TrackTolerances, *vector);
    TransformCurve4(Swap, nullptr, TrackTolerances, *vector);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Curve is the identity value - can't transform it",
                                                        "Curve does not have dimension=4", "Curve does not have dimension=9",
                                                        ParameterCheckFailedMessage}));
    EXPECT_EQ(std::vector<unsigned char>(vector->Data(), vector->Data() + 8), bytes);
}

TEST(TrackAuthoring, RemovingTheInitialTransformStartsTheTrackAtTheIdentity)
{
    AnimationRecordFixture records;
    const float half = std::sqrt(0.5f);
    // The track starts at (1, 2, 3), turned 90 degrees about z and scaled by 2. Position and
    // orientation both change by the second knot, so the test can see whether later knots are
    // rebased along with the first.
    transform_track* track = records.Tracks({{"Arm", records.Position({0, 1}, {1, 2, 3, 2, 2, 3}),
                                              records.Orientation({0, 1}, {0, 0, half, half, 0, 0, 0, 1}),
                                              records.ScaleShear({0}, {2, 0, 0, 0, 2, 0, 0, 0, 2})}});
    gr2_transform initial;
    // Must be read before the removal, which rewrites the curves it comes from; it is needed below
    // to undo the change.
    GetTrackInitialTransform(*track, initial);
    const std::vector<float> positions = DecodeAll(track->PositionCurve, CurveIdentityPosition).controls;
    RemoveTrackInitialTransform(*track);

    gr2_transform start;
    GetTrackInitialTransform(*track, start);
    // No flag set means that neither position, orientation nor scale-shear is left at the start of
    // the track.
    EXPECT_EQ(start.Flags, 0u);
    // The initial transform applied to the new controls gives the old ones back.
    const std::vector<float> moved = DecodeAll(track->PositionCurve, CurveIdentityPosition).controls;
    // Only the second knot is traced. The old step from (1, 2, 3) to (2, 2, 3) has length 1; with
    // the scale of 2 taken out the new one has length 0.5, and applying the initial transform must
    // restore (2, 2, 3).
    float second[3] = {moved[3], moved[4], moved[5]};
    TransformPoint(second, initial);
    ExpectNearFloats({second[0], second[1], second[2]}, {positions[3], positions[4], positions[5]}, 1e-5f);
    const std::vector<float> turned = DecodeAll(track->OrientationCurve, CurveIdentityOrientation).controls;
    float back[4];
    // The initial orientation goes on the left, so the new control is its inverse times the old
    // one. The old second control was the identity, hence the new one is about (0, 0, -0.7071,
    // 0.7071) and the product is (0, 0, 0, 1).
    QuatProduct(back, initial.Orientation, &turned[4]);
    ExpectNearFloats({back[0], back[1], back[2], back[3]}, {0, 0, 0, 1}, 1e-5f);
}

TEST(TrackAuthoring, CompressedCurvesKeepTheInitialTransform)
{
    AnimationRecordFixture records;
    // The track specs below hold raw pointers to these two curves, so they must outlive the loop
    // over the cases.
    const auto compressed = MakeSampleCurve(CurveFormatId::D4nK16uC15u, 3);
    const auto quantised = MakeSampleCurve(CurveFormatId::D3K16uC16u, 3);
    // In the second case position and orientation are both compressed but only the position is
    // reported: it is tested first and the call stops at the first refusal.
    struct Case
    {
        TrackSpec track;
        const char* message;
    } cases[] = {
        {{"Arm", records.Position({0, 1}, {1, 2, 3, 2, 2, 3}), compressed.get()},
         "Track contains compressed orientation curve type - can't remove initial transform"},
        {{"Arm", quantised.get(), compressed.get()},
         "Track contains compressed position curve type - can't remove initial transform"},
        {{"Arm", nullptr, nullptr, quantised.get()},
         "Track contains compressed scale-shear curve type - can't remove initial transform"},
    };
    for (const Case& c : cases)
    {
        transform_track* track = records.Tracks({c.track});
        const std::vector<float> positions = DecodeAll(track->PositionCurve, CurveIdentityPosition).controls;
        const std::vector<float> orientations = DecodeAll(track->OrientationCurve, CurveIdentityOrientation).controls;
        CapturedRuntimeLog log;
        RemoveTrackInitialTransform(*track);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        // Refusal is all or nothing. In the first case the position curve is plain and could have
        // been rebased alone, but that would leave it out of step with the orientation.
        EXPECT_EQ(DecodeAll(track->PositionCurve, CurveIdentityPosition).controls, positions);
        EXPECT_EQ(DecodeAll(track->OrientationCurve, CurveIdentityOrientation).controls, orientations);
    }
}

TEST(TrackAuthoring, TrackGroupsTransformTracksLoopsAndPlacement)
{
    AnimationRecordFixture records;
    const float doubled[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    const float halved[9] = {0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f};
    track_group* group = records.Group("Body", {{"Root", records.Position({0, 1}, {1, 2, 3, 4, 5, 6})}, {"Still"}});
    periodic_loop& loop = *records.PeriodicLoop(group, {1.5f, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    group->LoopTranslation[0] = 1;
    group->LoopTranslation[2] = -1;
    group->InitialPlacement = MakeTransform({1, 1, 1}, {0, 0, 0, 1});

    // Offset applies to the placement alone: 2 * (1, 1, 1) + (1, 2, 3) = (3, 4, 5). Track
    // positions and the loop translation take just the matrix, since they are relative to the
    // placement and would otherwise be shifted twice.
    TransformTrackGroup(*group, Offset, doubled, halved, TrackTolerances);
    ExpectNearFloats(DecodeAll(group->TransformTracks[0].PositionCurve, CurveIdentityPosition).controls, {2, 4, 6, 8, 10, 12}, 1e-6f);
    EXPECT_TRUE(CurveIsIdentity(group->TransformTracks[1].PositionCurve));
    ExpectNearFloats({group->LoopTranslation[0], group->LoopTranslation[1], group->LoopTranslation[2]}, {2, 0, -2}, 1e-6f);
    EXPECT_FLOAT_EQ(loop.Radius, 3.0f);
    // Lengths scale and angles do not: the radius goes from 1.5 to 3 and dZ from 0.25 to 0.5,
    // while dAngle stays 0.5. The axis keeps unit length, so the scale is not counted again
    // through it.
    EXPECT_FLOAT_EQ(loop.dZ, 0.5f);
    EXPECT_FLOAT_EQ(loop.dAngle, 0.5f);
    ExpectNearFloats({loop.Axis[0], loop.Axis[1], loop.Axis[2]}, {0, 0, 1}, 1e-6f);
    const gr2_transform placement = group->InitialPlacement;
    ExpectNearFloats({placement.Position[0], placement.Position[1], placement.Position[2]}, {3, 4, 5}, 1e-6f);
    // The doubling goes into the curves, not into the placement, which gains no orientation or
    // scale-shear flag.
    EXPECT_EQ(placement.Flags, HasPosition);
}

// A track group read from a file changes basis as the records it was written from, through the encodings
// (a permutation) and by decoding (a turn): uncompressed and quantised curves, the periodic loop, the loop
// translation and the placement. A loaded track with a compressed orientation keeps its initial transform,
// position included, and says why.
TEST_P(TrackAuthoringFiles, LoadedGroupsTransformAsTheirRecords)
{
    AnimationRecordFixture records;
    const auto positions = MakeSampleCurve(CurveFormatId::D3K16uC16u, 3);
    const auto orientations = MakeSampleCurve(CurveFormatId::D4nK16uC15u, 3);
    const auto scaleShears = MakeSampleCurve(CurveFormatId::D9I3K16uC16u, 3);
    // The three tracks cover plain curves, quantised curves, and a mix of plain position and
    // scale-shear with a compressed orientation. The mixed one is used again by index 2 at the
    // end.
    track_group* written = records.Group(
        "Body", {{"Root", records.Position({0, 1}, {1, 2, 3, 4, 5, 6}), records.Orientation({0, 1}, {0, 0, 0.6f, 0.8f, 0.8f, 0, 0, 0.6f})},
                 {"Quantised", positions.get(), orientations.get(), scaleShears.get()},
                 {"Scaled", records.Position({0, 1}, {1, 2, 3, 2, 2, 3}), orientations.get(),
                  records.ScaleShear({0}, {1, 2, 0, 0, 3, 0, 0, 0, 4})}});
    records.PeriodicLoop(written, {1.5f, 0.5f, 0.25f, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    written->LoopTranslation[0] = 1;
    written->InitialPlacement = MakeTransform({1, 1, 1}, {0, 0, 0, 1});
    // Written before any transform runs, so the file holds the untouched records and both copies
    // start from the same data.
    LoadedAnimationFile file(WriteAnimationFile(GetParam(), records.FileRoot({}, {}, {records.Animation("Walk", {written})})));
    ASSERT_TRUE(file.Loaded());
    track_group& loaded = *ReferenceAt(file.Animation(0)->TrackGroups, 0);

    std::vector<std::string> messages[2];
    track_group* groups[2] = {written, &loaded};
    for (int g = 0; g < 2; ++g)
    {
        // A fresh log for each group keeps the messages apart. Whatever the two transforms report
        // for the records, they must report for the loaded group too, in the same order.
        CapturedRuntimeLog log;
        TransformTrackGroup(*groups[g], Offset, Swap, SwapInverse, TrackTolerances);
        TransformTrackGroup(*groups[g], Offset, TurnAboutZ, TurnInverse, TrackTolerances);
        messages[g] = log.Messages();
    }
    EXPECT_EQ(messages[1], messages[0]);
    // Exact comparison is intended: both groups go through the same operations on the same stored
    // values, so even rounding and requantisation must agree.
    EXPECT_EQ(DecodedTracks(loaded), DecodedTracks(*written));
    EXPECT_EQ(std::memcmp(loaded.PeriodicLoop, written->PeriodicLoop, sizeof(periodic_loop)), 0);
    EXPECT_EQ(std::memcmp(loaded.LoopTranslation, written->LoopTranslation, sizeof(loaded.LoopTranslation)), 0);
    const gr2_transform placement = loaded.InitialPlacement;
    const gr2_transform expected = written->InitialPlacement;
    EXPECT_EQ(std::memcmp(&placement, &expected, sizeof(gr2_transform)), 0);

    // Taken after both transforms, since the refused removal must leave the transformed curves,
    // not the original ones.
    const std::vector<std::vector<float>> before = DecodedTracks(loaded);
    CapturedRuntimeLog log;
    RemoveTrackInitialTransform(loaded.TransformTracks[2]);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Track contains compressed orientation curve type - can't remove initial transform"});
    EXPECT_EQ(DecodedTracks(loaded), before);
}

// Runs the file test once for each entry of AnimationFileFormats and names each run after its
// format.
INSTANTIATE_TEST_SUITE_P(Formats, TrackAuthoringFiles, testing::ValuesIn(AnimationFileFormats), AnimationFileFormatName());
