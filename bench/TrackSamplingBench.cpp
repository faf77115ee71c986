// Sampling one 60-bone animation on one skeleton at changing times, in bones per second, three ways: the
// track samplers chosen at binding writing world matrices directly; the full-transform sampler into a
// local pose followed by ComputeWorldPose; and a naive reference that evaluates every curve from scratch
// (a linear knot search and the textbook de Boor recursion over the curve's floats) and builds a Matrix4
// per bone. And ComputeWorldPose itself with the world-matrix builders the processor has.
#include "animation/binding/AnimationBinding.h"
#include "animation/binding/BindingConstruction.h"
#include "animation/curves/CurveOperations.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldMatrixBuilders.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSamplers.h"
#include "animation/sampling/TrackSampling.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace anim;

namespace
{
constexpr std::int32_t Bones = 60;
constexpr std::int32_t Knots = 24;
constexpr float Duration = 1.0f;
// The clock moves by this much (wrapped into the clip) every pass.
constexpr float ClockStep = 0.0137f;

using animation_fixtures::AnimationRecordFixture;
using animation_fixtures::MakeTransform;

// A chain of 60 bones animated by position and orientation splines of degrees 1 to 3 (every fifth bone
// with a constant position), the bound entries and both poses.
struct Scene
{
    // Builds the skeleton and tracks first, since the bound entries, rest transforms and poses are
    // all derived from them.
    Scene()
    {
        std::vector<animation_fixtures::BoneSpec> bones;
        std::vector<animation_fixtures::TrackSpec> tracks;
        for (std::int32_t b = 0; b < Bones; ++b)
        {
            const std::string name = "Bone" + std::to_string(b);
            // Bone b has parent b - 1, so bone 0 gets -1 and each parent comes before its child.
            // The loops that chain world matrices rely on that order.
            bones.push_back({name, b - 1, MakeTransform({0, 0.1f, 0}, {0, 0, 0, 1})});
            // Degrees cycle 1, 2, 3 along the chain; DeBoor's fixed arrays have room for no degree
            // above 3.
            const std::int32_t degree = 1 + b % 3;
            std::vector<float> knots;
            std::vector<float> positions;
            std::vector<float> orientations;
            for (std::int32_t k = 0; k < Knots; ++k)
            {
                // Dividing by Knots - 1 puts the first knot at 0 and the last, 23 / 23, exactly at
                // Duration.
                const float t = Duration * static_cast<float>(k) / (Knots - 1);
                const float angle = 0.3f * std::sin(6.0f * t + 0.1f * static_cast<float>(b));
                knots.push_back(t);
                positions.insert(positions.end(), {0.01f * static_cast<float>(k), 0.1f, 0.02f * std::cos(t)});
                // The controls are unit quaternions about the x axis with the scalar part last.
                // The angle used here is half the rotation, so a bone turns by at most 0.6 radians
                // either way.
                orientations.insert(orientations.end(), {std::sin(angle), 0, 0, std::cos(angle)});
            }
            // Bones 0, 5, 10 and so on, 12 of the 60, take the constant curve, so the samplers
            // meet both kinds of position curve.
            const curve2* position = b % 5 == 0 ? records.Constant({0, 0.1f, 0})
                                                : records.Spline(degree, 3, knots, positions);
            tracks.push_back({name, position, records.Spline(degree, 4, knots, orientations), nullptr});
        }
        rig = records.Skeleton(bones);
        group = records.Group("Clip", tracks);
        entries.resize(Bones);
        for (std::int32_t b = 0; b < Bones; ++b)
        {
            // The entry is reset, then classified, then given its sampler: ChooseTrackSampler
            // reads CurveKinds, so it has to come after ClassifyBoundTrack. Track points into the
            // group's array, so the group must outlive the entries.
            bound_track& entry = entries[static_cast<std::size_t>(b)];
            entry = bound_track{};
            entry.Track = group->TransformTracks + b;
            ClassifyBoundTrack(entry);
            entry.Sampler = ChooseTrackSampler(entry.CurveKinds);
            rests.push_back(RestTransform(*rig, b));
        }
        local = NewLocalPose(Bones);
        BuildRestLocalPose(*rig, 0, Bones, *local);
        world = MakeWorldPose(Bones);
    }
    // Releases the two poses, which the constructor obtained separately; rig and group came from
    // the records fixture.
    ~Scene()
    {
        FreeLocalPose(local);
        DestroyWorldPose(world);
    }
    // Copying is disabled because a copy would hold the same pose pointers and free them a second
    // time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    sample_context NextContext()
    {
        // The clock advances before it is used, so the first sample is at 0.0137. fmod keeps it
        // below Duration: the 73rd step reaches 1.0001 and wraps to about 0.0001, so each lap
        // samples slightly different times from the last.
        clock = std::fmod(clock + ClockStep, Duration);
        return {clock, Duration, 1, 1, 0};
    }

    // Made before the constructor body runs, which uses it to create the curves, skeleton and
    // track group.
    AnimationRecordFixture records;
    skeleton* rig = nullptr;
    track_group* group = nullptr;
    std::vector<bound_track> entries;
    std::vector<gr2_transform> rests;
    gr2_local_pose* local = nullptr;
    gr2_world_pose* world = nullptr;
    float clock = 0;
};

void ReportBonesPerSecond(benchmark::State& state)
{
    // The counter is given the bones of one pass; the flag multiplies it by the iterations and
    // divides by the elapsed time. For example, 1000 passes in 1 ms report 60 million bones per
    // second.
    state.counters["bones_per_second"] =
        benchmark::Counter(static_cast<double>(Bones), benchmark::Counter::kIsIterationInvariantRate);
}

// Serves as the parent matrix for bone 0, which has no parent.
const float Identity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void DirectSamplers(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        const sample_context context = scene.NextContext();
        for (std::int32_t b = 0; b < Bones; ++b)
        {
            const bound_track& entry = scene.entries[static_cast<std::size_t>(b)];
            // The parent's matrix was written one step earlier in this same pass, so it is
            // current. Visiting bones in another order would combine this pass with matrices of
            // the previous one.
            const float* parent = b == 0 ? Identity4 : WorldMatrixOfBone(scene.world, b - 1);
            entry.Sampler(context, entry.Track, entry, scene.rests[static_cast<std::size_t>(b)], parent,
                          WorldMatrixOfBone(scene.world, b));
        }
        benchmark::DoNotOptimize(scene.world->WorldTransforms);
    }
    ReportBonesPerSecond(state);
}
BENCHMARK(DirectSamplers);

void LocalPoseThenWorldPose(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state)
    {
        const sample_context context = scene.NextContext();
        for (std::int32_t b = 0; b < Bones; ++b)
        {
            const bound_track& entry = scene.entries[static_cast<std::size_t>(b)];
            gr2_transform& transform = scene.local->Transforms[b].Transform;
            // The local pose is reused between passes, so the flags are cleared to keep those of
            // the last pass from being there when sampling starts.
            transform.Flags = 0;
            SampleTrackTransform(context, *entry.Track, entry, transform);
        }
        // Runs after the bone loop, so the whole local pose belongs to the current clock when the
        // world matrices are built.
        ComputeWorldPose(*scene.rig, 0, Bones, *scene.local, nullptr, *scene.world);
        benchmark::DoNotOptimize(scene.world->WorldTransforms);
    }
    ReportBonesPerSecond(state);
}
BENCHMARK(LocalPoseThenWorldPose);

// The textbook de Boor evaluation of a curve's floats at t: a linear search for the span, then the
// triangular scheme over degree + 1 control points (indices clamped at the ends).
void DeBoor(const curve2& curve, std::int32_t dimension, float t, float* result)
{
    // A constant curve has one value for all times, so it is read directly and the span search is
    // skipped.
    if (CurveIsConstantNotIdentity(curve))
    {
        CurveExtractKnotValue(curve, 0, result, CurveIdentityOrientation);
        return;
    }
    const CurveRawArrays raw = CurveGetRawKnotsAndControls(curve);
    const std::int32_t count = CurveGetKnotCount(curve);
    const std::int32_t degree = CurveGetDegree(curve);
    // Finds the last knot not later than t. With knots 1/23 apart, t = 0.5 lies at 11.5 spacings
    // and gives span 11; a t exactly on a knot belongs to the span that starts there.
    std::int32_t span = 0;
    while (span + 1 < count && raw.knots[span + 1] <= t)
        ++span;
    float points[4][4];
    for (std::int32_t j = 0; j <= degree; ++j)
    {
        // Picks the degree + 1 controls that affect this span. Span 11 with degree 2 uses controls
        // 10, 11 and 12; span 0 with degree 3 would start at -2, which is clamped to 0, so the
        // first control is repeated.
        const std::int32_t index = std::min(std::max(span - degree + j + 1, 0), count - 1);
        for (std::int32_t d = 0; d < dimension; ++d)
            points[j][d] = raw.controls[index * dimension + d];
    }
    // Knot indices are clamped like the control indices, so the end knots repeat as often as the
    // scheme needs. Without this, spans near the ends would read outside the array.
    auto knot = [&](std::int32_t i) { return raw.knots[std::min(std::max(i, 0), count - 1)]; };
    // Each round blends neighbouring points and leaves one fewer that matters. j runs downward
    // because points[j] is overwritten from points[j - 1], which must still hold the previous
    // round's value.
    for (std::int32_t r = 1; r <= degree; ++r)
        for (std::int32_t j = degree; j >= r; --j)
        {
            const std::int32_t i = span - degree + j + 1;
            const float low = knot(i - 1);
            const float high = knot(i + degree - r);
            // Repeated end knots can make the interval empty; alpha is then 0, which avoids
            // dividing by zero and keeps the earlier point. For degree 1 at t = 0.5 the interval
            // is 11/23 to 12/23 and alpha is 0.5.
            const float alpha = high > low ? (t - low) / (high - low) : 0.0f;
            for (std::int32_t d = 0; d < dimension; ++d)
                points[j][d] = (1 - alpha) * points[j - 1][d] + alpha * points[j][d];
        }
    // After the last round the curve's value stands in the last point.
    for (std::int32_t d = 0; d < dimension; ++d)
        result[d] = points[degree][d];
}

void NaiveReference(benchmark::State& state)
{
    Scene scene;
    std::vector<Matrix4> world(Bones);
    for (auto _ : state)
    {
        // Each Scene starts its clock at 0, so this benchmark steps through the same times as the
        // sampler benchmarks.
        const float t = scene.NextContext().LocalClock;
        for (std::int32_t b = 0; b < Bones; ++b)
        {
            const transform_track& track = scene.group->TransformTracks[b];
            float position[3];
            float q[4];
            DeBoor(track.PositionCurve, 3, t, position);
            DeBoor(track.OrientationCurve, 4, t, q);
            // Blending unit quaternions component by component gives a shorter one, so it is
            // scaled back to unit length before it becomes a rotation.
            const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            // The curve keeps the scalar part last while this constructor is given it first, hence
            // q[3] in front.
            const Matrix4 local = Matrix4::Translation(Vector3(position[0], position[1], position[2])) *
                                  Matrix4::Rotation(Quaternion(q[3] / length, q[0] / length, q[1] / length, q[2] / length));
            // The parent's product stands on the left and was computed one step earlier, so each
            // matrix accumulates the whole chain above its bone.
            world[static_cast<std::size_t>(b)] = b == 0 ? local : world[static_cast<std::size_t>(b) - 1] * local;
        }
        benchmark::DoNotOptimize(world.data());
    }
    ReportBonesPerSecond(state);
}
BENCHMARK(NaiveReference);

// ComputeWorldPose of a posed local pose with the builders and products the processor has.
void WorldPoseBuilders(benchmark::State& state)
{
    Scene scene;
    // The pose is sampled once, before timing starts, so the loop measures nothing but
    // ComputeWorldPose on unchanged input.
    const sample_context context = scene.NextContext();
    for (std::int32_t b = 0; b < Bones; ++b)
    {
        gr2_transform& transform = scene.local->Transforms[b].Transform;
        transform.Flags = 0;
        SampleTrackTransform(context, *scene.entries[static_cast<std::size_t>(b)].Track,
                             scene.entries[static_cast<std::size_t>(b)], transform);
    }
    for (auto _ : state)
    {
        ComputeWorldPose(*scene.rig, 0, Bones, *scene.local, nullptr, *scene.world);
        benchmark::DoNotOptimize(scene.world->WorldTransforms);
    }
    // The label tells which builders ran, by comparing the current full builder with the scalar
    // one; any other is reported as sse.
    state.SetLabel(CurrentWorldMatrixBuilders().full == ScalarWorldMatrixBuilders().full ? "scalar" : "sse");
    ReportBonesPerSecond(state);
}
BENCHMARK(WorldPoseBuilders);
} // namespace
