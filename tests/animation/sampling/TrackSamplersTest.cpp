/*
 * Checks the routines that turn one bone's track into a world matrix at a given clock. BindEntry
 * classifies a track's position, orientation and scale-shear curves, and those kinds choose the
 * sampler kept in the entry. Most tests then run that sampler under a fixed parent and compare its
 * matrix with one built separately, from the fully sampled transform or from a known one. Others
 * look at keyframe lookup, the frame index, the root's parts, blending for level of detail and
 * bones that have no track.
 */
#include "animation/curves/CurveOperations.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSamplers.h"
#include "animation/sampling/TrackSampling.h"
#include "animation/tracks/TrackClassification.h"
#include "animation/transform/TransformBlending.h"
#include "tests/animation/pose/WorldPoseMatricesTestSupport.h"
#include "tests/animation/sampling/SamplingTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace anim;

using animation_fixtures::AnimationRecordFixture;
using animation_fixtures::MakeTransform;
using animation_fixtures::TrackSpec;
using sampling_testing::BindEntry;
using sampling_testing::ContextAt;
using world_pose_testing::ExpectMatrixNear;
using world_pose_testing::Matrix;

namespace
{
// A parent that moves, turns and scales, so that every builder's product shows.
const float Parent[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
// Differs from the identity in position and orientation, so a matrix that used the rest transform
// can be told from one that did not.
const gr2_transform RestTransform = MakeTransform({0.5f, 0, 0}, {0, 0.6f, 0, 0.8f});

// The first three kinds combine into the 27 entries of the routine table; Keyframed stands outside
// it and leads to the generic routine.
enum class Kind
{
    Identity,
    Constant,
    Animated,
    Keyframed,
};

class TrackSamplersTest : public ::testing::Test
{
protected:
    // A curve of the part's dimension (3, 4 or 9) of the kind.
    const curve2* CurveOf(Kind kind, std::int32_t dimension)
    {
        // Holds four controls one after another, so dimension 3 gives 12 floats and dimension 9
        // gives 36.
        const std::vector<float> values = Values(dimension);
        switch (kind)
        {
        case Kind::Identity:
            return records.Identity();
        case Kind::Constant:
            // Only the first control becomes the constant, that is the first dimension floats: {0,
            // 0, 0} for a position.
            return records.Constant(std::vector<float>(values.begin(), values.begin() + dimension));
        case Kind::Keyframed:
            return records.Keyframes(dimension, values);
        default:
            // Four knots for the four controls. They run from 0 to 1, which matches the default
            // duration of ContextAt, so clocks in that range cover the whole curve.
            return records.Spline(2, dimension, {0, 0.25f, 0.5f, 1}, values);
        }
    }

    // Four controls of the dimension: positions, unit quaternions or scale-shears near the identity.
    static std::vector<float> Values(std::int32_t dimension)
    {
        if (dimension == 4)
            return {0, 0, 0, 1, 0, 0.6f, 0, 0.8f, 0.6f, 0, 0, 0.8f, 0, 0, 0.6f, 0.8f};
        // The second control has 2 in its first diagonal entry, the third 0.5 off the diagonal and
        // the fourth 3 in the middle of the diagonal, so scale and shear both vary over time.
        if (dimension == 9)
            return {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 0, 0, 0, 1, 0, 0, 0, 1,
                    1, 0.5f, 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 3, 0, 0, 0, 1};
        return {0, 0, 0, 1, 2, 3, -1, 0, 2, 4, 4, 4};
    }

    // The dimensions passed here are fixed by the part: 3 floats of position, 4 of orientation, 9
    // of scale-shear.
    const transform_track* Track(Kind position, Kind orientation, Kind scaleShear)
    {
        return records.Tracks({{"Bone", CurveOf(position, 3), CurveOf(orientation, 4), CurveOf(scaleShear, 9)}});
    }

    AnimationRecordFixture records;
};

// The world matrix the generic path gives: the full transform, then the builder of its flags.
std::vector<float> GenericWorld(const sample_context& context, const transform_track& track, const bound_track& entry)
{
    // Leaves out the entry's own sampler, so the result can serve as the reference for it.
    gr2_transform sampled{};
    SampleTrackTransform(context, track, entry, sampled);
    float world[16];
    BuildWorldMatrix(sampled, Parent, world);
    return Matrix(world);
}

TEST_F(TrackSamplersTest, TheCurveKindsChooseTheRoutine)
{
    const Kind kinds[] = {Kind::Identity, Kind::Constant, Kind::Animated};
    // Table indices that have a routine of their own. All are multiples of 3, so their scale-shear
    // is the identity; 3 and 6, an identity position with a constant or animated orientation, are
    // not among them and use the generic routine.
    const std::int32_t dedicated[] = {0, 9, 12, 15, 18, 21, 24};
    for (std::int32_t p = 0; p < 3; ++p)
        for (std::int32_t o = 0; o < 3; ++o)
            for (std::int32_t s = 0; s < 3; ++s)
            {
                // The kinds are the digits of a base 3 number with position first. A constant
                // position (1), animated orientation (2) and identity scale-shear (0) give 9 + 6 +
                // 0 = 15, which is in the dedicated list.
                const std::int32_t index = 9 * p + 3 * o + s;
                SCOPED_TRACE(index);
                const TrackSampler chosen = BindEntry(Track(kinds[p], kinds[o], kinds[s])).Sampler;
                EXPECT_EQ(chosen, TrackSamplerAt(index));
                const bool own = std::find(std::begin(dedicated), std::end(dedicated), index) != std::end(dedicated);
                // Checked in both directions: a listed index must not fall back to the generic
                // routine, and an unlisted one must.
                EXPECT_EQ(chosen == GenericTrackSampler(), !own);
            }
    EXPECT_EQ(TrackSamplerAt(0), IdentityTrackSampler());
    // The last index is 9 * 2 + 3 * 2 + 2 = 26, so 27 is the first one past the table and gives
    // null.
    EXPECT_EQ(TrackSamplerAt(27), nullptr);
    // Any keyframe-only curve takes the generic routine, whatever the others are.
    EXPECT_EQ(BindEntry(Track(Kind::Keyframed, Kind::Identity, Kind::Identity)).Sampler, GenericTrackSampler());
    EXPECT_EQ(BindEntry(Track(Kind::Constant, Kind::Keyframed, Kind::Identity)).Sampler, GenericTrackSampler());
    EXPECT_EQ(BindEntry(Track(Kind::Animated, Kind::Animated, Kind::Keyframed)).Sampler, GenericTrackSampler());
}

// Every routine of the family writes what the generic path writes, at times inside and at the ends.
TEST_F(TrackSamplersTest, EveryRoutineAgreesWithTheGenericPath)
{
    const Kind kinds[] = {Kind::Identity, Kind::Constant, Kind::Animated};
    for (Kind p : kinds)
        for (Kind o : kinds)
            for (Kind s : kinds)
            {
                const transform_track* track = Track(p, o, s);
                const bound_track entry = BindEntry(track);
                // Both ends of the curve, the inner knot at 0.5, and 0.1 and 0.8 between knots.
                for (float clock : {0.0f, 0.1f, 0.5f, 0.8f, 1.0f})
                {
                    SCOPED_TRACE(std::to_string(entry.CurveKinds) + " at " + std::to_string(clock));
                    const sample_context context = ContextAt(clock);
                    float world[16];
                    // Called through the pointer chosen at binding. The rest transform is passed
                    // because all samplers share one signature; with a track bound, the expected
                    // matrix does not depend on it.
                    entry.Sampler(context, track, entry, RestTransform, Parent, world);
                    ExpectMatrixNear(world, GenericWorld(context, *track, entry), 1e-5f);
                }
            }
}

TEST_F(TrackSamplersTest, IdentityCurvesGiveTheParentMatrix)
{
    const transform_track* track = Track(Kind::Identity, Kind::Identity, Kind::Identity);
    const bound_track entry = BindEntry(track);
    EXPECT_EQ(entry.Sampler, IdentityTrackSampler());
    float world[16];
    entry.Sampler(ContextAt(0.5f), track, entry, RestTransform, Parent, world);
    // Compared exactly, without a tolerance: with nothing to apply, the parent's entries must come
    // out unchanged.
    EXPECT_EQ(Matrix(world), Matrix(Parent));
}

TEST_F(TrackSamplersTest, KeyframedCurvesAreReadAtTheFrameIndex)
{
    // Keyframed orientation: a quarter turn about x at frame 2 only; spline position.
    const float h = std::sqrt(0.5f);
    // Four frames of four floats. With h as both x and w, the half angle is 45 degrees, as sine
    // and cosine are both the square root of 0.5.
    const curve2* orientation = records.Keyframes(4, {0, 0, 0, 1, 0, 0, 0, 1, h, 0, 0, h, 0, 0, 0, 1});
    const transform_track* track =
        records.Tracks({{"Bone", records.Spline(1, 3, {0, 1}, {0, 0, 0, 2, 0, 0}), orientation, nullptr}});
    const bound_track entry = BindEntry(track);
    EXPECT_EQ(entry.Sampler, GenericTrackSampler());
    // Frame 9 is held at the last keyframe, 3, and frame -1 at the first, 0. Both have no turn, so
    // x is h for frame 2 alone.
    for (std::int32_t frame : {0, 2, 3, 9, -1})
    {
        SCOPED_TRACE(frame);
        // The clock says 0.5 throughout: only the frame index picks the keyframe (held at the ends).
        gr2_transform sampled{};
        SampleTrackTransform(ContextAt(0.5f, 1.0f, false, frame), *track, entry, sampled);
        // The scale-shear curve is null, so its flag stays clear.
        EXPECT_EQ(sampled.Flags, HasPosition | HasOrientation);
        // The position still follows the clock: halfway between x = 0 and x = 2 is 1, whatever the
        // frame index.
        EXPECT_FLOAT_EQ(sampled.Position[0], 1.0f);
        EXPECT_FLOAT_EQ(sampled.Orientation[0], frame == 2 ? h : 0.0f);
    }
}

// A damaged file: keyframes of another dimension than their part. Sampled as keyframed (a binding that
// trusted them, or a curve read on its own), each part is refused and takes its default rather than
// keeping what the caller's buffer held.
TEST_F(TrackSamplersTest, KeyframesOfTheWrongDimensionGiveTheDefault)
{
    // Position gets 4 floats a frame instead of 3, orientation 3 instead of 4, and scale-shear 3
    // instead of 9.
    const transform_track* track = records.Tracks(
        {{"Bone", records.Keyframes(4, Values(4)), records.Keyframes(3, Values(3)), records.Keyframes(3, Values(3))}});
    bound_track entry = BindEntry(track);
    // Replaces the kinds BindEntry worked out, so that all three parts go down the keyframed path
    // and meet the dimension check there.
    entry.CurveKinds = static_cast<std::uint8_t>((KeyframedCurveKind << PositionKindShift) |
                                                 (KeyframedCurveKind << OrientationKindShift) |
                                                 (KeyframedCurveKind << ScaleShearKindShift));
    gr2_transform sampled{};
    // 7 occurs in none of the defaults, so a part that was left unwritten would show up below.
    std::fill(std::begin(sampled.Position), std::end(sampled.Position), 7.0f);
    std::fill(std::begin(sampled.Orientation), std::end(sampled.Orientation), 7.0f);
    std::fill(std::begin(sampled.ScaleShear), std::end(sampled.ScaleShear), 7.0f);
    {
        CapturedRuntimeLog log;
        SampleTrackTransform(ContextAt(0.5f, 1.0f, false, 1), *track, entry, sampled);
        // One message for each of the three refused parts.
        EXPECT_EQ(log.Messages(), std::vector<std::string>(3, ParameterCheckFailedMessage));
    }
    // A refused part still counts as present: its flag is set and its values are the default.
    EXPECT_EQ(sampled.Flags, HasPosition | HasOrientation | HasScaleShear);
    EXPECT_EQ(std::vector<float>(std::begin(sampled.Position), std::end(sampled.Position)),
              std::vector<float>(CurveIdentityPosition, CurveIdentityPosition + 3));
    EXPECT_EQ(std::vector<float>(std::begin(sampled.Orientation), std::end(sampled.Orientation)),
              std::vector<float>(CurveIdentityOrientation, CurveIdentityOrientation + 4));
    EXPECT_EQ(std::vector<float>(std::begin(sampled.ScaleShear), std::end(sampled.ScaleShear)),
              std::vector<float>(CurveIdentityScaleShear, CurveIdentityScaleShear + 9));

    float orientation[4] = {7, 7, 7, 7};
    {
        CapturedRuntimeLog log;
        SampleCurveInContext(4, track->PositionCurve, ContextAt(0.5f), orientation, CurveIdentityOrientation, true);
    }
    EXPECT_EQ(std::vector<float>(orientation, orientation + 4),
              std::vector<float>(CurveIdentityOrientation, CurveIdentityOrientation + 4));
}

TEST_F(TrackSamplersTest, FrameIndexTruncatesExceptAtTheEnd)
{
    struct Case
    {
        float clock;
        float duration;
        float timeStep;
        std::int32_t frame;
    };
    // 1/30 is a little more than a thirtieth as a float: 0.5 of it is frame 14.999998, truncated to 14,
    // and so would the clip's end be without the rounding there.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f / 30, 30}, {0.999f, 1.0f, 1.0f / 30, 29}, {0.5f, 1.0f, 1.0f / 30, 14},
        {0.0f, 1.0f, 1.0f / 30, 0},  {2.0f, 2.0f, 0.25f, 8},         {0.5f, 1.0f, 0.0f, 0},
        {1e30f, 2.0f, 1e-30f, 2147483520},
    };
    // At 0.999 the quotient is about 29.97 and truncates to 29, while a clock equal to the
    // duration is rounded to 30. A time step of 0 gives frame 0. In the last row the quotient is
    // far beyond a 32-bit integer, and the frame is held at 2147483520, the largest float below 2
    // to the power of 31.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.clock);
        // Only the clock is set here, so the context's duration stays 1. The row's duration goes
        // in as an argument below.
        sample_context context = ContextAt(c.clock);
        ComputeSampleFrameIndex(context, c.clock, c.duration, c.timeStep);
        EXPECT_EQ(context.FrameIndex, c.frame);
    }
}

TEST_F(TrackSamplersTest, RootPartsAndTheRootWithoutMotion)
{
    const transform_track* identities = Track(Kind::Identity, Kind::Identity, Kind::Identity);
    // Filled with 9 so that the identity curves are seen to write their defaults instead of
    // leaving the buffers alone.
    float position[3] = {9, 9, 9};
    float orientation[4] = {9, 9, 9, 9};
    SampleTrackRootPositionAndOrientation(ContextAt(0.5f), *identities, position, orientation);
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(std::vector<float>(orientation, orientation + 4), (std::vector<float>{0, 0, 0, 1}));

    const transform_track* animated = Track(Kind::Animated, Kind::Animated, Kind::Animated);
    const bound_track entry = BindEntry(animated);
    gr2_transform sampled{};
    SampleTrackTransform(ContextAt(0.4f), *animated, entry, sampled);
    SampleTrackRootPositionAndOrientation(ContextAt(0.4f), *animated, position, orientation);
    // Exact equality: reading the root's two parts alone must give the same floats as sampling the
    // full transform at that clock.
    EXPECT_EQ(std::vector<float>(position, position + 3), std::vector<float>(sampled.Position, sampled.Position + 3));
    EXPECT_EQ(std::vector<float>(orientation, orientation + 4),
              std::vector<float>(sampled.Orientation, sampled.Orientation + 4));

    // Without motion: only the scale-shear, under the parent.
    float world[16];
    RootWithoutMotionTrackSampler()(ContextAt(0.4f), animated, entry, RestTransform, Parent, world);
    float expected[16];
    // The expected matrix puts identity position and orientation in place of the sampled ones,
    // leaving the scale-shear as the only part that acts on the parent.
    BuildFullWorldMatrix(CurveIdentityPosition, CurveIdentityOrientation, sampled.ScaleShear, Parent, expected);
    ExpectMatrixNear(world, Matrix(expected));
    const transform_track* rigid = Track(Kind::Animated, Kind::Animated, Kind::Identity);
    const bound_track rigidEntry = BindEntry(rigid);
    RootWithoutMotionTrackSampler()(ContextAt(0.4f), rigid, rigidEntry, RestTransform, Parent, world);
    // With an identity scale-shear nothing is left to apply, so the result is the parent itself,
    // entry for entry.
    EXPECT_EQ(Matrix(world), Matrix(Parent));
}

TEST_F(TrackSamplersTest, LevelOfDetailRoutinesUseTheCachedTransform)
{
    const transform_track* track = Track(Kind::Animated, Kind::Animated, Kind::Identity);
    const bound_track entry = BindEntry(track);
    const sample_context context = ContextAt(0.6f);
    float world[16];
    float expected[16];
    // The clock of 0.6 has no part in the expected matrix, which comes from the entry's cached
    // transform alone.
    LODConstantTrackSampler()(context, track, entry, RestTransform, Parent, world);
    BuildWorldMatrix(entry.CachedTransform, Parent, expected);
    EXPECT_EQ(Matrix(world), Matrix(expected));
    // The last argument is the weight of the cached transform: 1 gives the cached matrix, 0 the
    // sampled one.
    SampleTrackLODBlend(context, track, entry, RestTransform, Parent, world, 1.0f);
    ExpectMatrixNear(world, Matrix(expected));
    SampleTrackLODBlend(context, track, entry, RestTransform, Parent, world, 0.0f);
    ExpectMatrixNear(world, GenericWorld(context, *track, entry));
    // Halfway: the blend of the two transforms.
    gr2_transform sampled{};
    SampleTrackTransform(context, *track, entry, sampled);
    gr2_transform blended;
    // The blend is made on the transforms and the matrix built afterwards; averaging two finished
    // matrices would in general give another result.
    LinearBlendTransform(blended, sampled, 0.5f, entry.CachedTransform);
    BuildWorldMatrix(blended, Parent, expected);
    SampleTrackLODBlend(context, track, entry, RestTransform, Parent, world, 0.5f);
    ExpectMatrixNear(world, Matrix(expected));
}

TEST_F(TrackSamplersTest, BonesWithoutATrackStayAtRest)
{
    const bound_track entry = BindEntry(nullptr);
    EXPECT_EQ(entry.Sampler, RestTrackSampler());
    float world[16];
    float expected[16];
    BuildWorldMatrix(RestTransform, Parent, expected);
    // The generic routine and the one for a root without motion are also called with a null track,
    // and must fall back to the rest transform instead of reading curves.
    for (TrackSampler sampler : {RestTrackSampler(), GenericTrackSampler(), RootWithoutMotionTrackSampler()})
    {
        sampler(ContextAt(0.5f), nullptr, entry, RestTransform, Parent, world);
        EXPECT_EQ(Matrix(world), Matrix(expected));
    }
}
} // namespace
