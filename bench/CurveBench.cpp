// Curve decoding in knots per second for each format with knot times, and the knot search of curves with
// 8 to 4096 knots against std::upper_bound over the same keys (float knots, and 16-bit knots with the
// scaled keys).
#include "animation/curves/Curve.h"
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveOperations.h"
#include "animation/curves/CurveQuantisation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::int32_t DecodedKnots = 1024;
constexpr std::int32_t QueryCount = 1024;

std::int32_t DimensionOf(std::int32_t format)
{
    if (format == CurveFormatId::D4nK16uC15u || format == CurveFormatId::D4nK8uC7u)
        return 4;
    if (format >= CurveFormatId::D9I1K16uC16u && format <= CurveFormatId::D9I3K8uC8u)
        return 9;
    return 3;
}

// Knots 0.04 apart; controls as the format holds them (unit quaternions, diagonal matrices, points on a
// line, or plain vectors).
void SampleControl(std::int32_t format, std::int32_t knot, std::vector<float>& controls)
{
    const float t = static_cast<float>(knot);
    const std::int32_t dimension = DimensionOf(format);
    if (dimension == 4)
    {
        const float angle = 0.01f * t;
        controls.insert(controls.end(), {std::sin(angle) * 0.6f, std::sin(angle) * 0.8f, 0.0f, std::cos(angle)});
    }
    else if (dimension == 9)
        controls.insert(controls.end(), {1 + 0.1f * std::sin(t), 0, 0, 0, 1 + 0.2f * std::cos(t), 0, 0, 0, 1.5f});
    else if (format >= CurveFormatId::D3I1K32fC32f)
    {
        const float along = 0.5f + 0.5f * std::sin(0.05f * t);
        controls.insert(controls.end(), {along, 2 * along, -along});
    }
    else
        controls.insert(controls.end(), {std::sin(0.05f * t), std::cos(0.03f * t), 0.1f * t});
}

curve2* MakeCurve(std::int32_t format, std::int32_t knotCount)
{
    std::vector<float> knots;
    std::vector<float> controls;
    for (std::int32_t knot = 0; knot < knotCount; ++knot)
    {
        knots.push_back(0.04f * static_cast<float>(knot));
        SampleControl(format, knot, controls);
    }
    curve_builder* builder = BeginCurve(CurveFormatDefinition(format), 2, DimensionOf(format), knotCount);
    PushCurveKnotArray(builder, knots.data());
    PushCurveControlArray(builder, controls.data());
    return EndCurve(builder);
}

// Times spread over the curve's knots in a scrambled order.
std::vector<float> QueryTimes(float lastKnot)
{
    std::vector<float> times;
    std::uint32_t state = 12345;
    for (std::int32_t i = 0; i < QueryCount; ++i)
    {
        state = state * 214013u + 2531011u;
        times.push_back(lastKnot * static_cast<float>((state >> 16) & 0x7FFF) / 32768.0f);
    }
    return times;
}

void BM_CurveExtractKnotValues(benchmark::State& state)
{
    const auto format = static_cast<std::int32_t>(state.range(0));
    curve2* curve = MakeCurve(format, DecodedKnots);
    std::vector<float> knots(DecodedKnots);
    std::vector<float> controls(static_cast<std::size_t>(DecodedKnots) * DimensionOf(format));
    for (auto _ : state)
    {
        CurveExtractKnotValues(*curve, 0, DecodedKnots, knots.data(), controls.data(), CurveIdentityScaleShear);
        benchmark::DoNotOptimize(controls.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * DecodedKnots);
    state.SetLabel(CurveFormatTable[format]->Name);
    FreeCurve(curve);
}

void BM_CurveFindKnot(benchmark::State& state)
{
    const auto format = static_cast<std::int32_t>(state.range(0));
    const auto knotCount = static_cast<std::int32_t>(state.range(1));
    curve2* curve = MakeCurve(format, knotCount);
    const std::vector<float> times = QueryTimes(0.04f * static_cast<float>(knotCount - 1));
    for (auto _ : state)
        for (const float time : times)
            benchmark::DoNotOptimize(CurveFindKnot(*curve, time));
    state.SetItemsProcessed(state.iterations() * QueryCount);
    state.SetLabel(CurveFormatTable[format]->Name);
    FreeCurve(curve);
}

// The same searches with std::upper_bound over the curve's decoded float knots, or over its 16-bit knots
// with keys scaled as the format scales them.
void BM_UpperBoundFloatKnots(benchmark::State& state)
{
    const auto knotCount = static_cast<std::int32_t>(state.range(0));
    std::vector<float> knots;
    for (std::int32_t knot = 0; knot < knotCount; ++knot)
        knots.push_back(0.04f * static_cast<float>(knot));
    const std::vector<float> times = QueryTimes(knots.back());
    for (auto _ : state)
        for (const float time : times)
        {
            const auto found = std::upper_bound(knots.begin(), knots.end(), time);
            benchmark::DoNotOptimize(found == knots.end() ? knotCount - 1 : found - knots.begin());
        }
    state.SetItemsProcessed(state.iterations() * QueryCount);
}

void BM_UpperBoundWordKnots(benchmark::State& state)
{
    const auto knotCount = static_cast<std::int32_t>(state.range(0));
    curve2* curve = MakeCurve(CurveFormatId::DaK16uC16u, knotCount);
    const float knotScale = KnotScaleFromTruncated(LoadCurveField<std::uint16_t>(curve->Data(), CurveField::Short));
    const CurveArray words = LoadCurveArray(curve->Data(), CurveDataShapeFor(CurveFormatId::DaK16uC16u).arrays[1].offset);
    const auto* first = reinterpret_cast<const std::uint16_t*>(words.elements);
    const std::vector<std::uint16_t> knots(first, first + knotCount);
    const std::vector<float> times = QueryTimes(0.04f * static_cast<float>(knotCount - 1));
    for (auto _ : state)
        for (const float time : times)
        {
            const auto key = static_cast<std::uint16_t>(QuantisedKnotKey(knotScale, time));
            const auto found = std::upper_bound(knots.begin(), knots.end(), key);
            benchmark::DoNotOptimize(found == knots.end() ? knotCount - 1 : found - knots.begin());
        }
    state.SetItemsProcessed(state.iterations() * QueryCount);
    FreeCurve(curve);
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
BENCHMARK(BM_CurveFindKnot)
    ->ArgsProduct({{CurveFormatId::DaK32fC32f, CurveFormatId::DaK16uC16u, CurveFormatId::D3K16uC16u,
                    CurveFormatId::D4nK16uC15u},
                   {8, 64, 512, 4096}});
BENCHMARK(BM_UpperBoundFloatKnots)->Arg(8)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_UpperBoundWordKnots)->Arg(8)->Arg(64)->Arg(512)->Arg(4096);
