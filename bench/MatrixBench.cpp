/*
 * Times four math operations, matrix product, matrix inverse, quaternion slerp and
 * quaternion-to-matrix conversion, one per loop iteration. Inputs are built before the timed loop
 * from a freshly seeded generator, so runs see identical data. Each benchmark then cycles through
 * its table by index, and DoNotOptimize keeps the otherwise unused results from being discarded.
 */
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
// Fixed pseudo-random values in [-1, 1], the same on every run; braced lists take them in order.
class Values
{
public:
    float Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, so overflow here is well defined.
        state = state * 214013u + 2531011u;
        // Takes 15 bits, 0 to 32767: 0 gives -1 and 32767 / 16383.5 - 1 gives 1.
        return static_cast<float>((state >> 16) & 0x7FFF) / 16383.5f - 1.0f;
    }

private:
    std::uint32_t state = 12345;
};

constexpr int Count = 256;

std::vector<Matrix4> MakeMatrices()
{
    Values values;
    std::vector<Matrix4> matrices;
    for (int i = 0; i < Count; ++i)
    {
        Vector3 axis{values.Next(), values.Next(), values.Next()};
        axis.Normalize();
        // Scale factors multiply to 1.5, not zero, so the matrices stay invertible for the inverse
        // benchmark.
        Matrix4 m = Matrix4::RotationAxis(axis, values.Next() * 3.0f) * Matrix4::Scaling(Vector3(2.0f, 1.5f, 0.5f));
        m.SetTranslation(Vector3{values.Next(), values.Next(), values.Next()} * 100.0f);
        matrices.push_back(m);
    }
    return matrices;
}

std::vector<Quaternion> MakeRotations()
{
    Values values;
    std::vector<Quaternion> rotations;
    for (int i = 0; i < Count; ++i)
    {
        Vector3 axis{values.Next(), values.Next(), values.Next()};
        axis.Normalize();
        rotations.emplace_back(axis, values.Next() * 3.0f);
    }
    return rotations;
}

void BM_Matrix4Multiply(benchmark::State& state)
{
    const auto matrices = MakeMatrices();
    int i = 0;
    for (auto _ : state)
    {
        // The modulo pairs the last matrix, 255, with matrix 0 instead of reading past the end.
        benchmark::DoNotOptimize(matrices[i] * matrices[(i + 1) % Count]);
        i = (i + 1) % Count;
    }
}

void BM_Matrix4Inverse(benchmark::State& state)
{
    const auto matrices = MakeMatrices();
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(matrices[i].Inverse());
        i = (i + 1) % Count;
    }
}

void BM_QuaternionSlerp(benchmark::State& state)
{
    const auto rotations = MakeRotations();
    int i = 0;
    Quaternion blended;
    for (auto _ : state)
    {
        blended.Slerp(0.3f, rotations[i], rotations[(i + 1) % Count]);
        benchmark::DoNotOptimize(blended);
        i = (i + 1) % Count;
    }
}

void BM_QuaternionToMatrix3(benchmark::State& state)
{
    const auto rotations = MakeRotations();
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rotations[i].ToMatrix3());
        i = (i + 1) % Count;
    }
}
}

BENCHMARK(BM_Matrix4Multiply);
BENCHMARK(BM_Matrix4Inverse);
BENCHMARK(BM_QuaternionSlerp);
BENCHMARK(BM_QuaternionToMatrix3);
