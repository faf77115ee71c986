// Local poses per bone: the accumulation pass (AccumulateLocalTransform over 1 to 4 layers, then
// EndLocalPoseAccumulationLOD), BlendLocalPoses, BlendLocalPoseMasked, AddLocalPoseAdditive and
// BuildSkeletonWorldTransforms, for 64 and 128 bones, each against a plain loop over float arrays doing the
// same math the same number of times: position and scale-shear interpolation and normalised quaternion blend
// for the first three; inversion, composition and the blend from the identity for the additive; composition
// with the parent's transform for the world transforms. And the direct against the local-pose path of
// SampleModelAnimationsAccelerated.
#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/instance/ModelSampling.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/math/Matrix4Math.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/PoseBlending.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/ModelRecords.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/transform/TransformMatrices.h"
#include "animation/transform/TransformParts.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace anim;

namespace
{
// Fixed pseudo-random values in [-1, 1], the same on every run.
class Values
{
public:
    float Next() { return m_distribution(m_engine); }

private:
    std::mt19937 m_engine{12345};
    std::uniform_real_distribution<float> m_distribution{-1.0f, 1.0f};
};

gr2_transform RandomTransform(Values& values)
{
    float position[3] = {values.Next(), values.Next(), values.Next()};
    float orientation[4] = {values.Next(), values.Next(), values.Next(), values.Next() + 2.0f};
    const float length = std::sqrt(orientation[0] * orientation[0] + orientation[1] * orientation[1] +
                                   orientation[2] * orientation[2] + orientation[3] * orientation[3]);
    for (float& component : orientation)
        component /= length;
    float scaleShear[9] = {1 + 0.1f * values.Next(), 0, 0, 0, 1, 0.05f * values.Next(), 0, 0, 1};
    gr2_transform transform;
    SetTransform(transform, position, orientation, scaleShear);
    return transform;
}

// A chain of bones with random rest transforms, and layers of random transforms to animate it with.
struct Rig
{
    explicit Rig(std::int32_t count) : bones(static_cast<std::size_t>(count))
    {
        Values values;
        for (std::int32_t b = 0; b < count; ++b)
        {
            bone& record = bones[static_cast<std::size_t>(b)];
            std::memset(static_cast<void*>(&record), 0, sizeof(bone));
            record.Name = "Bone";
            record.ParentIndex = b - 1;
            record.Transform = RandomTransform(values);
        }
        rig.Name = "Rig";
        rig.BoneCount = count;
        rig.Bones = bones.data();
        rig.LODType = NoSkeletonLOD;
        rig.ExtendedData = {nullptr, nullptr};
        source.Name = "Model";
        source.Skeleton = &rig;
        source.InitialPlacement = IdentityTransform;
        for (auto& layer : layers)
            for (std::int32_t b = 0; b < count; ++b)
                layer.push_back(RandomTransform(values));
    }

    std::vector<bone> bones;
    skeleton rig;
    model source;
    std::vector<gr2_transform> layers[4];
};

struct PoseDeleter
{
    void operator()(gr2_local_pose* pose) const { FreeLocalPose(pose); }
};
using PosePointer = std::unique_ptr<gr2_local_pose, PoseDeleter>;

PosePointer FilledPose(const Rig& rig, std::int32_t layer)
{
    PosePointer pose(NewLocalPose(rig.rig.BoneCount));
    BuildRestLocalPose(rig.rig, 0, rig.rig.BoneCount, *pose);
    for (std::int32_t b = 0; b < rig.rig.BoneCount; ++b)
        pose->Transforms[b].Transform = rig.layers[layer][static_cast<std::size_t>(b)];
    return pose;
}

void ReportPerBone(benchmark::State& state, std::int32_t bones)
{
    state.counters["per_bone"] =
        benchmark::Counter(static_cast<double>(bones), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Runs the pass once per layer in every iteration and reports the time per bone.
template <typename Pass>
void RunLayers(benchmark::State& state, Pass pass)
{
    const auto layers = static_cast<std::int32_t>(state.range(1));
    for (auto _ : state)
    {
        for (std::int32_t layer = 0; layer < layers; ++layer)
            pass(layer);
        benchmark::ClobberMemory();
    }
    ReportPerBone(state, static_cast<std::int32_t>(state.range(0)));
}

// The reference: the same floats as plain arrays (position 3, orientation 4, scale-shear 9 per bone).
struct PlainPose
{
    explicit PlainPose(const Rig& rig, std::int32_t layer)
    {
        for (const gr2_transform& t : rig.layers[layer])
        {
            positions.insert(positions.end(), t.Position, t.Position + 3);
            orientations.insert(orientations.end(), t.Orientation, t.Orientation + 4);
            scaleShears.insert(scaleShears.end(), t.ScaleShear, t.ScaleShear + 9);
        }
    }
    std::vector<float> positions, orientations, scaleShears;
};

// out = a blended towards b by w: interpolated positions and scale-shears, the orientations summed into
// one hemisphere and normalised.
void PlainBlend(PlainPose& out, const PlainPose& a, const PlainPose& b, const float* weights, std::size_t bones)
{
    for (std::size_t i = 0; i < bones; ++i)
    {
        const float w = weights[i];
        const float keep = 1 - w;
        for (std::size_t k = 0; k < 3; ++k)
            out.positions[3 * i + k] = keep * a.positions[3 * i + k] + w * b.positions[3 * i + k];
        for (std::size_t k = 0; k < 9; ++k)
            out.scaleShears[9 * i + k] = keep * a.scaleShears[9 * i + k] + w * b.scaleShears[9 * i + k];
        const float* qa = &a.orientations[4 * i];
        const float* qb = &b.orientations[4 * i];
        const float dot = qa[0] * qb[0] + qa[1] * qb[1] + qa[2] * qb[2] + qa[3] * qb[3];
        const float wb = dot < 0 ? -w : w;
        float* q = &out.orientations[4 * i];
        for (std::size_t k = 0; k < 4; ++k)
            q[k] = keep * qa[k] + wb * qb[k];
        const float inverse = 1 / std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (std::size_t k = 0; k < 4; ++k)
            q[k] *= inverse;
    }
}

// The same composition, inversion and identity blend as the engine's transforms, written over the plain
// arrays: 3x3 matrices are row-major, a transform maps v to R(q) * S * v + p.
void PlainRotation(float* m, const float* q)
{
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                        2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                        2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    std::memcpy(m, r, sizeof(r));
}

// out = a * b, or a^T * b when transposed; out may be a or b.
void PlainProduct(float* out, const float* a, const float* b, bool transposed = false)
{
    float m[9];
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            m[3 * row + column] =
                transposed ? a[row] * b[column] + a[3 + row] * b[3 + column] + a[6 + row] * b[6 + column]
                           : a[3 * row] * b[column] + a[3 * row + 1] * b[3 + column] + a[3 * row + 2] * b[6 + column];
    std::memcpy(out, m, sizeof(m));
}

void PlainApply(float* v, const float* m)
{
    const float x = m[0] * v[0] + m[1] * v[1] + m[2] * v[2];
    const float y = m[3] * v[0] + m[4] * v[1] + m[5] * v[2];
    const float z = m[6] * v[0] + m[7] * v[1] + m[8] * v[2];
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// One bone of a plain pose: its position, orientation and scale-shear.
struct PlainBone
{
    float* p;
    float* q;
    float* s;
};

PlainBone BoneOf(PlainPose& pose, std::size_t i)
{
    return {&pose.positions[3 * i], &pose.orientations[4 * i], &pose.scaleShears[9 * i]};
}

// out = a o b (b first); out may be a or b.
void PlainCompose(const PlainBone& out, const PlainBone& a, const PlainBone& b)
{
    float rb[9], ra[9], s[9];
    PlainRotation(rb, b.q);
    PlainRotation(ra, a.q);
    PlainProduct(s, a.s, rb);
    PlainProduct(s, rb, s, true);
    PlainProduct(s, s, b.s);
    float p[3] = {b.p[0], b.p[1], b.p[2]};
    PlainApply(p, a.s);
    PlainApply(p, ra);
    const float q[4] = {a.q[3] * b.q[0] + a.q[0] * b.q[3] + a.q[1] * b.q[2] - a.q[2] * b.q[1],
                        a.q[3] * b.q[1] - a.q[0] * b.q[2] + a.q[1] * b.q[3] + a.q[2] * b.q[0],
                        a.q[3] * b.q[2] + a.q[0] * b.q[1] - a.q[1] * b.q[0] + a.q[2] * b.q[3],
                        a.q[3] * b.q[3] - a.q[0] * b.q[0] - a.q[1] * b.q[1] - a.q[2] * b.q[2]};
    std::memcpy(out.s, s, sizeof(s));
    for (std::size_t k = 0; k < 3; ++k)
        out.p[k] = p[k] + a.p[k];
    std::memcpy(out.q, q, sizeof(q));
}

// out = the inverse of t; a scale-shear without inverse leaves the rotation and position alone.
void PlainInvert(const PlainBone& out, const PlainBone& t)
{
    const float q[4] = {-t.q[0], -t.q[1], -t.q[2], t.q[3]};
    float r[9], ri[9];
    PlainRotation(r, t.q);
    PlainRotation(ri, q);
    const float* m = t.s;
    const float c0 = m[4] * m[8] - m[5] * m[7], c1 = m[5] * m[6] - m[3] * m[8], c2 = m[3] * m[7] - m[4] * m[6];
    const float determinant = m[0] * c0 + m[1] * c1 + m[2] * c2;
    float s[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (determinant != 0)
    {
        const float d = 1 / determinant;
        const float inverse[9] = {c0 * d, (m[2] * m[7] - m[1] * m[8]) * d, (m[1] * m[5] - m[2] * m[4]) * d,
                                  c1 * d, (m[0] * m[8] - m[2] * m[6]) * d, (m[2] * m[3] - m[0] * m[5]) * d,
                                  c2 * d, (m[1] * m[6] - m[0] * m[7]) * d, (m[0] * m[4] - m[1] * m[3]) * d};
        PlainProduct(s, r, inverse);
        PlainProduct(s, s, ri);
    }
    float p[3] = {-t.p[0], -t.p[1], -t.p[2]};
    PlainApply(p, s);
    PlainApply(p, ri);
    std::memcpy(out.p, p, sizeof(p));
    std::memcpy(out.q, q, sizeof(q));
    std::memcpy(out.s, s, sizeof(s));
}

// t = the identity blended towards t by w (positions and scale-shears interpolated, orientations normalised).
void PlainWeightFromIdentity(const PlainBone& t, float w)
{
    const float keep = 1 - w;
    for (std::size_t k = 0; k < 3; ++k)
        t.p[k] = w * t.p[k];
    for (std::size_t k = 0; k < 9; ++k)
        t.s[k] = keep * (k % 4 == 0 ? 1.0f : 0.0f) + w * t.s[k];
    const float wb = t.q[3] < 0 ? -w : w;
    for (std::size_t k = 0; k < 4; ++k)
        t.q[k] = keep * (k == 3 ? 1.0f : 0.0f) + wb * t.q[k];
    const float inverse = 1 / std::sqrt(t.q[0] * t.q[0] + t.q[1] * t.q[1] + t.q[2] * t.q[2] + t.q[3] * t.q[3]);
    for (std::size_t k = 0; k < 4; ++k)
        t.q[k] *= inverse;
}

// base = base o (identity blended towards reference^-1 o additive by w), per bone.
void PlainAdditive(PlainPose& base, PlainPose& additive, PlainPose& reference, float w, std::size_t bones)
{
    for (std::size_t i = 0; i < bones; ++i)
    {
        float p[3], q[4], s[9];
        const PlainBone difference{p, q, s};
        PlainInvert(difference, BoneOf(reference, i));
        PlainCompose(difference, difference, BoneOf(additive, i));
        PlainWeightFromIdentity(difference, w);
        PlainCompose(BoneOf(base, i), BoneOf(base, i), difference);
    }
}

// world = each bone's local transform composed with its parent's world transform (parents come first).
void PlainWorld(PlainPose& world, PlainPose& local, const std::int32_t* parents, std::size_t bones)
{
    for (std::size_t i = 0; i < bones; ++i)
    {
        const PlainBone out = BoneOf(world, i);
        if (parents[i] < 0)
        {
            const PlainBone in = BoneOf(local, i);
            std::memcpy(out.p, in.p, 3 * sizeof(float));
            std::memcpy(out.q, in.q, 4 * sizeof(float));
            std::memcpy(out.s, in.s, 9 * sizeof(float));
        }
        else
            PlainCompose(out, BoneOf(world, static_cast<std::size_t>(parents[i])), BoneOf(local, i));
    }
}

void PlainLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PlainPose out(rig, 0);
    const PlainPose a(rig, 1), b(rig, 2);
    const std::vector<float> weights(static_cast<std::size_t>(bones), 0.3f);
    RunLayers(state, [&](std::int32_t layer) {
        PlainBlend(out, layer == 0 ? a : out, b, weights.data(), static_cast<std::size_t>(bones));
    });
}

// Both additive passes start every iteration from the same base, so repeated composition cannot drift
// to infinities and NaNs.
void PlainAdditiveLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    const PlainPose start(rig, 0);
    PlainPose base = start, additive(rig, 1), reference(rig, 2);
    RunLayers(state, [&](std::int32_t layer) {
        if (layer == 0)
            base = start;
        PlainAdditive(base, additive, reference, 0.3f, static_cast<std::size_t>(bones));
    });
}

void PlainWorldLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PlainPose local(rig, 0), world(rig, 0);
    std::vector<std::int32_t> parents;
    for (const bone& record : rig.bones)
        parents.push_back(record.ParentIndex);
    RunLayers(state,
              [&](std::int32_t) { PlainWorld(world, local, parents.data(), static_cast<std::size_t>(bones)); });
}

void AccumulateLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const auto layers = static_cast<std::int32_t>(state.range(1));
    const Rig rig(bones);
    PosePointer pose(NewLocalPose(bones));
    const float weight = 1.0f / static_cast<float>(layers);
    for (auto _ : state)
    {
        BeginLocalPoseAccumulation(*pose, 0, bones, nullptr);
        for (std::int32_t layer = 0; layer < layers; ++layer)
            for (std::int32_t b = 0; b < bones; ++b)
                AccumulateLocalTransform(*pose, b, b, weight, rig.rig, QuaternionModeDirect,
                                         rig.layers[layer][static_cast<std::size_t>(b)]);
        EndLocalPoseAccumulationLOD(*pose, 0, bones, 0, bones, rig.rig, 0, nullptr);
        benchmark::DoNotOptimize(pose->Transforms);
    }
    ReportPerBone(state, bones);
}

void BlendLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PosePointer out = FilledPose(rig, 0), a = FilledPose(rig, 1), b = FilledPose(rig, 2);
    RunLayers(state, [&](std::int32_t layer) { BlendLocalPoses(*out, layer == 0 ? *a : *out, *b, 0.3f); });
}

void MaskedBlendLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PosePointer a = FilledPose(rig, 1), b = FilledPose(rig, 2);
    track_mask* mask = NewTrackMask(0.5f, bones);
    RunLayers(state, [&](std::int32_t) { BlendLocalPoseMasked(*a, 0.1f, 0.5f, mask, *b, nullptr); });
    FreeTrackMask(mask);
}

void AdditiveLayers(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PosePointer base = FilledPose(rig, 0), additive = FilledPose(rig, 1), reference = FilledPose(rig, 2);
    const std::vector<local_pose_entry> start(base->Transforms, base->Transforms + bones);
    RunLayers(state, [&](std::int32_t layer) {
        if (layer == 0)
            std::memcpy(static_cast<void*>(base->Transforms), start.data(), start.size() * sizeof(local_pose_entry));
        AddLocalPoseAdditive(*base, *additive, *reference, 0, bones, 0.3f);
    });
}

void SkeletonWorldTransforms(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    PosePointer pose = FilledPose(rig, 0);
    std::vector<gr2_transform> world(static_cast<std::size_t>(bones));
    RunLayers(state, [&](std::int32_t) {
        BuildSkeletonWorldTransforms(sizeof(local_pose_entry), &pose->Transforms[0].Transform, sizeof(bone),
                                     FirstBoneParentIndex(rig.bones.data()), bones, sizeof(gr2_transform), world.data());
    });
}

void LayerArguments(benchmark::internal::Benchmark* benchmark)
{
    for (std::int64_t bones : {64, 128})
        for (std::int64_t layers = 1; layers <= 4; ++layers)
            benchmark->Args({bones, layers});
}

BENCHMARK(PlainLayers)->Apply(LayerArguments);
BENCHMARK(AccumulateLayers)->Apply(LayerArguments);
BENCHMARK(BlendLayers)->Apply(LayerArguments);
BENCHMARK(MaskedBlendLayers)->Apply(LayerArguments);
BENCHMARK(PlainAdditiveLayers)->Apply(LayerArguments);
BENCHMARK(AdditiveLayers)->Apply(LayerArguments);
BENCHMARK(PlainWorldLayers)->Apply(LayerArguments);
BENCHMARK(SkeletonWorldTransforms)->Apply(LayerArguments);

// The direct path's world matrices (row vectors): each bone's matrix from its sampled transform times its
// parent's world matrix.
const gr2_transform* g_sampled = nullptr;

void ChainSampledMatrices(const skeleton& rig, std::int32_t count, const float* offset, gr2_world_pose& world)
{
    for (std::int32_t b = 0; b < count; ++b)
    {
        float local[16];
        BuildTransformMatrix(g_sampled[b], local);
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        Mat4AffineProduct(WorldMatrixOfBone(&world, b), local, parent < 0 ? offset : WorldMatrixOfBone(&world, parent));
    }
}

// A binding kind whose "sampling" copies one transform per bone, accumulated or chained straight into the
// world matrices.
void AccumulateSampled(gr2_model_control_binding& binding, std::int32_t first, std::int32_t count, gr2_local_pose& pose, float,
                       const std::int32_t*)
{
    const skeleton& rig = *binding.ModelInstance->CachedSkeleton;
    for (std::int32_t b = first; b < first + count; ++b)
        AccumulateLocalTransform(pose, b, b, 1.0f, rig, QuaternionModeDirect, g_sampled[b]);
}

void BuildSampledDirect(gr2_model_control_binding& binding, std::int32_t count, const float* offset, gr2_world_pose& world,
                        float)
{
    ChainSampledMatrices(*binding.ModelInstance->CachedSkeleton, count, offset, world);
}

constexpr model_control_binding_callbacks SampledKind = {nullptr, nullptr, nullptr, nullptr, &AccumulateSampled,
                                                         &BuildSampledDirect, nullptr, nullptr, nullptr, nullptr};

// range(1): the control's weight in percent (100 takes the direct path, 10 the local-pose path, whose world
// pose the world-pose module builds). Both fill a pose without composites, so they do the same work apart
// from the pass through the local pose.
void SampleAccelerated(benchmark::State& state)
{
    const auto bones = static_cast<std::int32_t>(state.range(0));
    const Rig rig(bones);
    g_sampled = rig.layers[0].data();
    gr2_model_instance* instance = InstantiateModel(&rig.source);
    gr2_control* control = MakeControl(0, 1);
    control->BlendWeight = static_cast<float>(state.range(1)) / 100.0f;
    CreateModelControlBinding(&SampledKind, control, instance, true, nullptr);
    PosePointer pose(NewLocalPose(bones));
    gr2_world_pose* world = MakeWorldPoseWorldOnly(bones);
    for (auto _ : state)
    {
        SampleModelAnimationsAccelerated(instance, bones, nullptr, pose.get(), world, 0);
        benchmark::DoNotOptimize(world->WorldTransforms);
    }
    DestroyWorldPose(world);
    FreeModelInstance(instance);
    DestroyControl(control);
    ReportPerBone(state, bones);
}

BENCHMARK(SampleAccelerated)->Args({64, 100})->Args({64, 10})->Args({128, 100})->Args({128, 10});
} // namespace
