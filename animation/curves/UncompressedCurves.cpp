#include "animation/curves/UncompressedCurves.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveOperations.h"
#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstring>
#include <new>

namespace anim
{
namespace
{
constexpr CurveDataShape Shape = CurveDataShapeFor(CurveFormatId::DaK32fC32f);
const CurveFormat& Format = DaK32fC32fFormat;

// The data record holds pointers, so its size (and the curve record's) is taken from the member table of
// this build's pointer width rather than the fixed byte counts of a 32-bit layout; callers allocate what
// the records here actually take.
std::int32_t PlannedSize(std::int32_t knotCount, std::int32_t dimension, std::int32_t recordSize)
{
    AggregatePlan plan;
    plan.Add(1, static_cast<std::size_t>(recordSize), alignof(void*));
    Format.PlanCurveData(plan, knotCount, dimension);
    // Negative counts or a block past 32-bit sizes have no layout; answering 0, as the builder's sizes do,
    // keeps a caller from allocating a wrong size.
    if (plan.Failed())
    {
        LogParameterCheckFailed(LogOrigin::Curve, CurveSourceFile, __LINE__);
        return 0;
    }
    return static_cast<std::int32_t>(plan.Size());
}
} // namespace

void CurveMakeStaticDaK32fC32f(curve2& curve, void* curveData, std::int32_t knotCount, std::int32_t degree,
                               std::int32_t dimension, float* knots, float* controls)
{
    auto* data = static_cast<unsigned char*>(curveData);
    std::memset(data, 0, static_cast<std::size_t>(Shape.size));
    data[CurveFormatByteOffset] = CurveFormatId::DaK32fC32f;
    data[CurveDegreeByteOffset] = static_cast<unsigned char>(degree);
    StoreCurveArray(data, Shape.arrays[0].offset, knotCount, knots);
    StoreCurveArray(data, Shape.arrays[1].offset, knotCount * dimension, controls);
    curve.Set(Format.DataType, data);
}

std::int32_t CurveGetStaticDaK32fC32fSize(std::int32_t knotCount, std::int32_t dimension)
{
    return PlannedSize(knotCount, dimension, 0);
}

void CurveMakeZeroedDaK32fC32f(std::int32_t knotCount, std::int32_t degree, std::int32_t dimension, curve2& curve,
                               void* memory)
{
    AggregatePlan plan;
    const CurveDataPlacement placement = Format.PlanCurveData(plan, knotCount, dimension);
    // Counts without a layout would be placed past the caller's memory; the curve is left without data.
    if (plan.Failed())
        return LogParameterCheckFailed(LogOrigin::Curve, CurveSourceFile, __LINE__);
    PlaceCurveData(placement, plan.Size(), static_cast<unsigned char*>(memory), curve, Format.DataType,
                   CurveFormatId::DaK32fC32f, degree);
}

curve2* CurveConvertToDaK32fC32f(const curve2& source, void* destination, const float* identity)
{
    const std::int32_t knotCount = CurveGetKnotCount(source);
    auto* curve = new (destination) curve2;
    CurveMakeZeroedDaK32fC32f(knotCount, CurveGetDegree(source), CurveGetDimension(source), *curve,
                              static_cast<unsigned char*>(destination) + curve2::Size);
    // A source whose counts have no layout left the curve without data: decoding would write through null.
    if (curve->Data() == nullptr)
        return nullptr;
    const CurveArray knots = LoadCurveArray(curve->Data(), Shape.arrays[0].offset);
    const CurveArray controls = LoadCurveArray(curve->Data(), Shape.arrays[1].offset);
    CurveExtractKnotValues(source, 0, knotCount, MutableFloatElements(knots), MutableFloatElements(controls), identity);
    return curve;
}

std::int32_t CurveGetDaK32fC32fCopySize(const curve2& source)
{
    return PlannedSize(CurveGetKnotCount(source), CurveGetDimension(source), curve2::Size);
}
} // namespace anim
