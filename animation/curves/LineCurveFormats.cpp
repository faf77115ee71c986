// The D3I1 formats: 3-vectors on a line. Each knot stores one line parameter c (a float, or a 16- or 8-bit
// word); the point is c * ControlScales + ControlOffsets. The encoder fits the line through the points'
// mean along their main direction.
#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveFormatTypes.h"
#include "animation/curves/KnotSearch.h"
#include "animation/math/VectorMath.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace anim
{
namespace
{
constexpr std::int32_t PointDimension = 3;
constexpr std::int32_t PowerSteps = 25;
constexpr float StartDirection[PointDimension] = {1.0f, 2.0f, 3.0f};

struct Line
{
    float scales[PointDimension];
    float offsets[PointDimension];
};

Line LoadLine(const curve2& curve)
{
    Line line;
    std::memcpy(line.scales, curve.Data() + CurveField::ControlScales, sizeof(line.scales));
    std::memcpy(line.offsets, curve.Data() + CurveField::ControlOffsets, sizeof(line.offsets));
    return line;
}

void StoreLine(curve2& curve, const Line& line)
{
    std::memcpy(curve.Data() + CurveField::ControlScales, line.scales, sizeof(line.scales));
    std::memcpy(curve.Data() + CurveField::ControlOffsets, line.offsets, sizeof(line.offsets));
}

void MeanOfPoints(std::int32_t count, const float* points, std::int32_t stride, float* mean)
{
    mean[0] = mean[1] = mean[2] = 0.0f;
    for (std::int32_t i = 0; i < count; ++i)
        AddScaledVector(mean, 1.0f, points + i * stride);
    ScaleVector(mean, 1.0f / static_cast<float>(count));
}

// The covariance matrix (row-major): the sum of the outer products of point - mean, over the count.
void CovarianceOfPoints(std::int32_t count, const float* points, std::int32_t stride, const float* mean,
                        float* covariance)
{
    std::memset(covariance, 0, 9 * sizeof(float));
    for (std::int32_t i = 0; i < count; ++i)
    {
        float d[PointDimension];
        SubtractVectors(d, points + i * stride, mean);
        for (std::int32_t row = 0; row < PointDimension; ++row)
            for (std::int32_t column = 0; column < PointDimension; ++column)
                covariance[row * PointDimension + column] += d[row] * d[column];
    }
    for (std::int32_t element = 0; element < 9; ++element)
        covariance[element] /= static_cast<float>(count);
}

// The main direction by power steps from (1, 2, 3). A direction that vanishes (all points equal) stays 0.
void MainDirection(const float* covariance, float* direction)
{
    std::memcpy(direction, StartDirection, sizeof(StartDirection));
    for (std::int32_t step = 0; step < PowerSteps; ++step)
    {
        float next[PointDimension];
        for (std::int32_t row = 0; row < PointDimension; ++row)
            next[row] = DotVectors(covariance + row * PointDimension, direction);
        const float length = VectorLength(next);
        for (std::int32_t k = 0; k < PointDimension; ++k)
            direction[k] = length > 0.0f ? next[k] / length : 0.0f;
    }
}

// The line that runs over the points' projections on their main direction, from the smallest (parameter
// 0) to the largest (parameter 1); the first point with unit scales when all projections are equal.
Line FitLine(std::int32_t count, const float* points, std::int32_t stride)
{
    Line line = {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    // A curve built without knots has no points: their mean would divide by a count of 0.
    if (count <= 0)
        return line;
    float mean[PointDimension];
    float covariance[9];
    float direction[PointDimension];
    MeanOfPoints(count, points, stride, mean);
    CovarianceOfPoints(count, points, stride, mean, covariance);
    MainDirection(covariance, direction);
    float minimum = 0.0f;
    float maximum = 0.0f;
    for (std::int32_t i = 0; i < count; ++i)
    {
        const float projection = DotVectors(points + i * stride, direction);
        minimum = i == 0 || projection < minimum ? projection : minimum;
        maximum = i == 0 || projection > maximum ? projection : maximum;
    }
    if (minimum == maximum)
    {
        std::memcpy(line.offsets, points, sizeof(line.offsets));
        return line;
    }
    const float meanProjection = DotVectors(mean, direction);
    for (std::int32_t k = 0; k < PointDimension; ++k)
    {
        line.scales[k] = direction[k] * (maximum - minimum);
        line.offsets[k] = mean[k] - direction[k] * (meanProjection - minimum);
    }
    return line;
}

float LineParameter(const Line& line, const float* point)
{
    float d[PointDimension];
    SubtractVectors(d, point, line.offsets);
    return DotVectors(line.scales, d) / VectorLengthSquared(line.scales);
}

template <typename Value, std::int32_t FormatId>
struct LineFormat
{
    using Word = Value;
    static constexpr bool FloatKnots = std::is_same_v<Value, float>;
    static constexpr std::int32_t KnotsControlsOffset = CurveDataShapeFor(FormatId).arrays[0].offset;

    static CurveArray KnotsControls(const curve2& curve) { return LoadCurveArray(curve.Data(), KnotsControlsOffset); }
    static Value* Values(const curve2& curve) { return reinterpret_cast<Value*>(KnotsControls(curve).elements); }
    static float KnotScale(const curve2& curve) { return TruncatedKnotScaleOf(curve); }
    static std::int32_t KnotCount(const curve2& curve) { return CountQuotient(KnotsControls(curve).count, 2); }

    static std::int32_t FindKnot(const curve2& curve, float time)
    {
        if constexpr (FloatKnots)
            return FindKnotFloat32(KnotCount(curve), Values(curve), time);
        else
            return FindWordKnot<LineFormat>(curve, time);
    }

    static void Extract(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                        const float*)
    {
        if constexpr (FloatKnots)
        {
            if (knots != nullptr)
                CopyFloats(knots, count, Values(curve) + first, count);
        }
        else
        {
            DecodeWordKnots<LineFormat>(curve, first, count, knots);
        }
        if (controls == nullptr)
            return;
        const Line line = LoadLine(curve);
        const Value* parameters = Values(curve) + KnotCount(curve) + first;
#pragma GCC unroll 4
        for (std::int32_t i = 0; i < count; ++i)
        {
            const float parameter = static_cast<float>(parameters[i]);
            for (std::int32_t k = 0; k < PointDimension; ++k)
                controls[i * PointDimension + k] = parameter * line.scales[k] + line.offsets[k];
        }
    }

    static void Encode(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                       const float* controls)
    {
        Value* values = Values(curve);
        if constexpr (FloatKnots)
            CopyFloats(values, knotCount, knots, knotCount);
        else
            EncodeTruncatedKnots(curve, knotCount, knots, values);
        Line line = FitLine(knotCount, controls, dimension);
        for (std::int32_t i = 0; i < knotCount; ++i)
        {
            const float parameter = LineParameter(line, controls + i * dimension);
            if constexpr (FloatKnots)
                values[knotCount + i] = parameter;
            // The parameters run from 0 to 1 along the fitted line; one rounded just below 0 would wrap to
            // the line's far end, so the bottom is clamped as well as the top.
            else
                values[knotCount + i] =
                    static_cast<Value>(QuantiseClamped(parameter * WordMaximum<Value>, WordMaximum<Value>));
        }
        if constexpr (!FloatKnots)
            for (float& scale : line.scales)
                scale /= WordMaximum<Value>;
        StoreLine(curve, line);
    }

    static CurveDataPlacement Plan(AggregatePlan& plan, std::int32_t knotCount, std::int32_t)
    {
        return PlanCurveDataByShape(plan, FormatId, 2 * std::int64_t{knotCount}, 0);
    }

    // One parameter per knot: only the line's scales and offsets change.
    static bool Swizzle(curve2& curve, std::int32_t, const float* scales, const float* offsets,
                        const std::int32_t* swizzles)
    {
        Line line = LoadLine(curve);
        if (!SwizzleComponentScales(line.scales, line.offsets, PointDimension, scales, offsets, swizzles))
            return false;
        StoreLine(curve, line);
        return true;
    }
};
} // namespace

const CurveFormat D3I1K32fC32fFormat = MakeCurveFormatRow<LineFormat<float, CurveFormatId::D3I1K32fC32f>>(
    CurveDataTypeD3I1K32fC32f, "D3I1K32fC32f", &FixedDimension<PointDimension>);
const CurveFormat D3I1K16uC16uFormat = MakeCurveFormatRow<LineFormat<std::uint16_t, CurveFormatId::D3I1K16uC16u>>(
    CurveDataTypeD3I1K16uC16u, "D3I1K16uC16u", &FixedDimension<PointDimension>);
const CurveFormat D3I1K8uC8uFormat = MakeCurveFormatRow<LineFormat<std::uint8_t, CurveFormatId::D3I1K8uC8u>>(
    CurveDataTypeD3I1K8uC8u, "D3I1K8uC8u", &FixedDimension<PointDimension>);
} // namespace anim
