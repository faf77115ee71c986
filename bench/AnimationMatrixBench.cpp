// World matrices of 10,000 bones: each bone's local matrix is built from its transform (quaternion to
// matrix, scale-shear) and multiplied by its parent's world matrix with the dispatched 4x4 affine product.
// Three paths: "sse" (the dispatched product, as the processor fills its table), "scalar" (the scalar
// product routine called directly) and "naive" (the textbook way over the engine's Matrix4: the rotation
// matrix written out from the quaternion, and every product, rotation by scale-shear and local by parent,
// a triple loop). The products alone run the same three ways.
#include "animation/math/Matrix4Math.h"
#include "animation/math/Matrix4Products.h"
#include "animation/math/QuaternionMath.h"
#include "animation/transform/TransformMatrices.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Matrix4.h"
#include "modelfile/types/TransformRecord.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// The batch of bones, and one large character whose matrices stay in the processor's caches.
constexpr std::int32_t BoneCount = 10000;
constexpr std::int32_t CachedBoneCount = 256;

enum Path : std::int64_t
{
    Naive = 0,
    Scalar = 1,
    Sse = 2,
};

constexpr std::uint32_t Seed = 12345;

// Bones in a shallow tree (parent of i is (i - 1) / 4), each turned, scaled and moved.
struct Rig
{
    std::vector<gr2_transform> transforms;
    std::vector<std::int32_t> parents;
};

Rig MakeRig(std::int32_t boneCount)
{
    RandomGeneratorStd values;
    values.SetSeed(Seed);
    Rig rig;
    for (std::int32_t i = 0; i < boneCount; ++i)
    {
        gr2_transform t = IdentityTransform;
        t.Flags = HasPosition | HasOrientation | HasScaleShear;
        for (float& p : t.Position)
            p = values.GetFloatSigned();
        for (float& q : t.Orientation)
            q = values.GetFloatSigned();
        NormalizeQuaternion(t.Orientation);
        t.ScaleShear[0] = 1.0f + 0.1f * values.GetFloatSigned();
        t.ScaleShear[1] = 0.05f * values.GetFloatSigned();
        t.ScaleShear[4] = 1.0f + 0.1f * values.GetFloatSigned();
        t.ScaleShear[8] = 1.0f + 0.1f * values.GetFloatSigned();
        rig.transforms.push_back(t);
        rig.parents.push_back(i == 0 ? -1 : (i - 1) / 4);
    }
    return rig;
}

struct alignas(16) Matrix
{
    float m[16];
};

// The affine product the path runs.
Matrix4ProductRoutine AffineProductOf(Path path)
{
    return path == Scalar ? ScalarMatrix4Products().affine : &Mat4AffineProduct;
}

// Called like the dispatched routines, which cannot be inlined either.
[[gnu::noinline]] Matrix4 NaiveProduct(const Matrix4& a, const Matrix4& b)
{
    Matrix4 product = Matrix4::Zero;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product(row, column) += a(row, k) * b(k, column);
    return product;
}

// The bone's local matrix for row vectors: transpose(scale-shear) * transpose(rotation), then the position.
Matrix4 NaiveLocalMatrix(const gr2_transform& t)
{
    const float x = t.Orientation[0], y = t.Orientation[1], z = t.Orientation[2], w = t.Orientation[3];
    const Matrix4 rotation(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
                           2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
                           2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0, 0, 0, 0, 1);
    const float* s = t.ScaleShear;
    const Matrix4 scaleShear(s[0], s[3], s[6], 0, s[1], s[4], s[7], 0, s[2], s[5], s[8], 0, 0, 0, 0, 1);
    Matrix4 local = NaiveProduct(scaleShear, rotation);
    local(3, 0) = t.Position[0];
    local(3, 1) = t.Position[1];
    local(3, 2) = t.Position[2];
    return local;
}

Matrix4 AsMatrix4(const float* m)
{
    return Matrix4(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12], m[13], m[14],
                   m[15]);
}

void BM_BoneWorldMatrices(benchmark::State& state)
{
    const Path path = static_cast<Path>(state.range(0));
    const auto boneCount = static_cast<std::int32_t>(state.range(1));
    const Rig rig = MakeRig(boneCount);
    const Matrix4ProductRoutine affineProduct = AffineProductOf(path);
    std::vector<Matrix> world(boneCount);
    std::vector<Matrix4> naiveWorld(boneCount);
    for (auto _ : state)
    {
        for (std::int32_t i = 0; i < boneCount; ++i)
        {
            const std::int32_t parent = rig.parents[i];
            if (path == Naive)
            {
                const Matrix4 local = NaiveLocalMatrix(rig.transforms[i]);
                naiveWorld[i] = parent < 0 ? local : NaiveProduct(local, naiveWorld[parent]);
                continue;
            }
            Matrix local;
            BuildTransformMatrix(rig.transforms[i], local.m);
            if (parent < 0)
                CopyMatrix4x4(world[i].m, local.m);
            else
                affineProduct(world[i].m, local.m, world[parent].m);
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::DoNotOptimize(naiveWorld.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * boneCount);
}

void BM_AffineProducts(benchmark::State& state)
{
    const Path path = static_cast<Path>(state.range(0));
    const auto boneCount = static_cast<std::int32_t>(state.range(1));
    const Rig rig = MakeRig(boneCount);
    const Matrix4ProductRoutine affineProduct = AffineProductOf(path);
    std::vector<Matrix> locals(boneCount);
    std::vector<Matrix4> naiveLocals;
    for (std::int32_t i = 0; i < boneCount; ++i)
    {
        BuildTransformMatrix(rig.transforms[i], locals[i].m);
        naiveLocals.push_back(AsMatrix4(locals[i].m));
    }
    std::vector<Matrix> products(boneCount);
    std::vector<Matrix4> naiveProducts(boneCount);
    for (auto _ : state)
    {
        for (std::int32_t i = 1; i < boneCount; ++i)
        {
            const std::int32_t parent = rig.parents[i];
            if (path == Naive)
                naiveProducts[i] = NaiveProduct(naiveLocals[i], naiveLocals[parent]);
            else
                affineProduct(products[i].m, locals[i].m, locals[parent].m);
        }
        benchmark::DoNotOptimize(products.data());
        benchmark::DoNotOptimize(naiveProducts.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (boneCount - 1));
}

void Paths(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"naive0_scalar1_sse2", "bones"});
    for (std::int64_t bones : {BoneCount, CachedBoneCount})
        for (std::int64_t path : {Naive, Scalar, Sse})
            benchmark->Args({path, bones});
}
} // namespace

BENCHMARK(BM_BoneWorldMatrices)->Apply(Paths);
BENCHMARK(BM_AffineProducts)->Apply(Paths);
