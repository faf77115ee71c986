// Curve decoding in knots per second for each format with knot times, and the knot search of curves with
// 8 to 4096 knots against std::upper_bound over the same keys (float knots, and 16-bit knots with the
// time scaled as the format scales it). The curves are the curve tests' typical ones, 1024 knots for
// decoding.
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveQuantisation.h"
#include "tests/support/animation/CurveFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace anim;

using curve_fixtures::CurvePointer;
using curve_fixtures::MakeSampleCurve;

namespace
{
// Knots in each decoded curve, which is also the number of items one iteration of the decoding
// benchmark counts.
constexpr std::int32_t DecodedKnots = 1024;
constexpr std::int32_t QueryCount = 1024;

// Times spread over the knots from 0 to the last, in a scrambled order.
std::vector<float> QueryTimes(std::int32_t knotCount)
{
    // The range comes from the float format's sample input whatever format is being searched, so
    // runs with the same knot count get the same times.
    const float lastKnot = curve_fixtures::SampleInput(CurveFormatId::DaK32fC32f, knotCount).knots.back();
    std::vector<float> times;
    std::uint32_t state = 12345;
    for (std::int32_t i = 0; i < QueryCount; ++i)
    {
        // The unsigned product wraps modulo 2^32, and the fixed start value makes each call give
        // the same sequence. Fifteen bits of the state make a fraction from 0 up to 32767/32768,
        // so a time stays below a positive last knot. The first state is 2644521496, whose bits
        // give 7584, a time about 0.231 of the way along.
        state = state * 214013u + 2531011u;
        times.push_back(lastKnot * static_cast<float>((state >> 16) & 0x7FFF) / 32768.0f);
    }
    return times;
}

void BM_CurveExtractKnotValues(benchmark::State& state)
{
    const auto format = static_cast<std::int32_t>(state.range(0));
    const CurvePointer curve = MakeSampleCurve(format, DecodedKnots);
    std::vector<float> knots(DecodedKnots);
    // The size follows the curve's dimension, since formats differ in how many floats they decode
    // per knot.
    std::vector<float> controls(static_cast<std::size_t>(DecodedKnots) * CurveGetDimension(*curve));
    for (auto _ : state)
    {
        // Both buffers are allocated before the loop and overwritten by each pass, so their
        // allocation is not timed.
        CurveExtractKnotValues(*curve, 0, DecodedKnots, knots.data(), controls.data(), CurveIdentityScaleShear);
        // Handing over the pointer and then clobbering memory makes the compiler treat the decoded
        // controls as read, so the writes can't be dropped.
        benchmark::DoNotOptimize(controls.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * DecodedKnots);
    state.SetLabel(CurveFormatTable[format]->Name);
}

// The first argument picks the format and the second the knot count. Each iteration runs the whole
// list of times, in an order that does not climb along the curve.
void BM_CurveFindKnot(benchmark::State& state)
{
    const auto format = static_cast<std::int32_t>(state.range(0));
    const auto knotCount = static_cast<std::int32_t>(state.range(1));
    const CurvePointer curve = MakeSampleCurve(format, knotCount);
    const std::vector<float> times = QueryTimes(knotCount);
    for (auto _ : state)
        for (const float time : times)
            benchmark::DoNotOptimize(CurveFindKnot(*curve, time));
    // An item here is one search, not one knot, so rates can be compared across knot counts.
    state.SetItemsProcessed(state.iterations() * QueryCount);
    state.SetLabel(CurveFormatTable[format]->Name);
}

// The same searches with std::upper_bound over the float knots.
void BM_UpperBoundFloatKnots(benchmark::State& state)
{
    const auto knotCount = static_cast<std::int32_t>(state.range(0));
    const std::vector<float> knots = curve_fixtures::SampleInput(CurveFormatId::DaK32fC32f, knotCount).knots;
    const std::vector<float> times = QueryTimes(knotCount);
    for (auto _ : state)
        for (const float time : times)
        {
            const auto found = std::upper_bound(knots.begin(), knots.end(), time);
            // The result is the index of the first knot above the time, so a time equal to a knot
            // gives the one after it. The end is mapped to the last index: 7 for 8 knots.
            benchmark::DoNotOptimize(found == knots.end() ? knotCount - 1 : found - knots.begin());
        }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}

// The same searches with std::upper_bound over a DaK16uC16u curve's knot words, the time scaled to a key.
void BM_UpperBoundWordKnots(benchmark::State& state)
{
    const auto knotCount = static_cast<std::int32_t>(state.range(0));
    const CurvePointer curve = MakeSampleCurve(CurveFormatId::DaK16uC16u, knotCount);
    // The scale is read from the curve itself, so the keys are in the same units as its stored
    // knot words.
    const float knotScale = KnotScaleFromTruncated(LoadCurveField<std::uint16_t>(curve->Data(), CurveField::Short));
    const CurveArray words =
        LoadCurveArray(curve->Data(), CurveDataShapeFor(CurveFormatId::DaK16uC16u).arrays[1].offset);
    const auto* first = reinterpret_cast<const std::uint16_t*>(words.elements);
    // The knots are the first knotCount words of the array; copying them leaves the search with a
    // plain vector, as in the float version.
    const std::vector<std::uint16_t> knots(first, first + knotCount);
    const std::vector<float> times = QueryTimes(knotCount);
    for (auto _ : state)
        for (const float time : times)
        {
            // Scaling happens inside the timed loop, so its cost counts towards each search.
            const auto key = static_cast<std::uint16_t>(QuantisedKnotKey(knotScale, time));
            const auto found = std::upper_bound(knots.begin(), knots.end(), key);
            // Different times can share a key, and a key equal to the last word finds the end,
            // which becomes the last index.
            benchmark::DoNotOptimize(found == knots.end() ? knotCount - 1 : found - knots.begin());
        }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}
} // namespace

BENCHMARK(BM_CurveExtractKnotValues)
    ->Arg(CurveFormatId::DaK32fC32f)
    ->Arg(CurveFormatId::DaK16uC16u)
    ->Arg(CurveFormatId::DaK8uC8u)
    ->Arg(CurveFormatId::D3K16uC16u)
    ->Arg(CurveFormatId::D3K8uC8u)
    ->Arg(CurveFormatId::D4nK16uC15u)
    ->Arg(CurveFormatId::D4nK8uC7u)
    ->Arg(CurveFormatId::D9I1K16uC16u)
    ->Arg(CurveFormatId::D9I3K16uC16u)
    ->Arg(CurveFormatId::D3I1K32fC32f)
    ->Arg(CurveFormatId::D3I1K16uC16u)
    ->Arg(CurveFormatId::D3I1K8uC8u);
// The product of the two lists gives 4 x 4 = 16 runs, with the format as range(0) and the knot
// count as range(1).
BENCHMARK(BM_CurveFindKnot)
    ->ArgsProduct({{CurveFormatId::DaK32fC32f, CurveFormatId::DaK16uC16u, CurveFormatId::D3K16uC16u,
                    CurveFormatId::D4nK16uC15u},
                   {8, 64, 512, 4096}});
// These knot counts match those of BM_CurveFindKnot, so rows can be compared size by size.
BENCHMARK(BM_UpperBoundFloatKnots)->Arg(8)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_UpperBoundWordKnots)->Arg(8)->Arg(64)->Arg(512)->Arg(4096);
