#include "animation/curves/CurveOperations.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatSupport.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
constexpr CurveDataShape KnotsShape = CurveDataShapeFor(CurveFormatId::DaK32fC32f);

// The Format byte; CurveFormatCount for a curve without data, which has no byte to read.
std::int32_t FormatByte(const curve2& curve)
{
    const unsigned char* data = curve.Data();
    return data != nullptr ? data[CurveFormatByteOffset] : CurveFormatCount;
}

struct KnotsAndControls
{
    std::int32_t knots;
    std::int32_t controls;
};

// The array counts of a DaK32fC32f curve.
KnotsAndControls CountsOfKnotsCurve(const curve2& curve)
{
    return {LoadCurveArray(curve.Data(), KnotsShape.arrays[0].offset).count,
            LoadCurveArray(curve.Data(), KnotsShape.arrays[1].offset).count};
}

bool IsConstantFormat(std::int32_t format)
{
    return format == CurveFormatId::DaConstant32f || format == CurveFormatId::D3Constant32f ||
           format == CurveFormatId::D4Constant32f;
}

void LogCurveError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::Curve, CurveSourceFile, line, "%s", message);
}

bool SwizzlesFit(std::int32_t dimension, const float* scales, const float* offsets, const std::int32_t* swizzles)
{
    if (dimension > 0 && (scales == nullptr || offsets == nullptr || swizzles == nullptr))
        return false;
    for (std::int32_t j = 0; j < dimension; ++j)
        if (swizzles[j] < 0 || swizzles[j] >= dimension)
            return false;
    return true;
}
} // namespace

bool CurveIsKeyframed(const curve2& curve)
{
    const std::int32_t format = FormatByte(curve);
    if (format != CurveFormatId::DaK32fC32f)
        return format == CurveFormatId::DaKeyframes32f;
    const KnotsAndControls counts = CountsOfKnotsCurve(curve);
    return counts.knots == 0 && counts.controls > 0;
}

bool CurveIsIdentity(const curve2& curve)
{
    // A curve without data has no Format byte to read through null: it is the invalid row's identity
    // (CurveFormat.h). A Format byte outside the table names no identity format and answers false.
    if (curve.Data() == nullptr)
        return true;
    const std::int32_t format = FormatByte(curve);
    if (format != CurveFormatId::DaK32fC32f)
        return format == CurveFormatId::DaIdentity;
    const KnotsAndControls counts = CountsOfKnotsCurve(curve);
    return counts.knots == 0 && counts.controls == 0;
}

bool CurveIsConstantOrIdentity(const curve2& curve)
{
    const std::int32_t format = FormatByte(curve);
    if (format == CurveFormatId::DaK32fC32f)
        return CountsOfKnotsCurve(curve).knots == 1 || CurveIsIdentity(curve);
    return IsConstantFormat(format) || CurveIsIdentity(curve);
}

bool CurveIsConstantNotIdentity(const curve2& curve)
{
    const std::int32_t format = FormatByte(curve);
    if (format == CurveFormatId::DaK32fC32f)
        return CountsOfKnotsCurve(curve).knots == 1;
    return IsConstantFormat(format);
}

std::int32_t CurveGetKnotCount(const curve2& curve)
{
    return CurveFormatOf(curve).GetKnotCount(curve);
}

std::int32_t CurveGetDimensionUnchecked(const curve2& curve)
{
    return CurveFormatOf(curve).GetDimension(curve);
}

std::int32_t CurveGetDimension(const curve2& curve)
{
    const CurveFormat& format = CurveFormatOf(curve);
    return format.GetKnotCount(curve) == 0 ? 0 : format.GetDimension(curve);
}

std::int32_t CurveGetDegree(const curve2& curve)
{
    const unsigned char* data = curve.Data();
    // A curve without data has no Degree byte: it would be read through null.
    return data != nullptr ? data[CurveDegreeByteOffset] : 0;
}

const DataTypeMember* CurveGetDataTypeDefinition(const curve2& curve)
{
    return curve.Definition();
}

bool CurveIsDaK32fC32f(const curve2& curve)
{
    return FormatByte(curve) == CurveFormatId::DaK32fC32f;
}

unsigned char* CurveGetDaK32fC32fData(const curve2& curve)
{
    return CurveIsDaK32fC32f(curve) ? curve.Data() : nullptr;
}

CurveRawArrays CurveGetRawKnotsAndControls(const curve2& curve)
{
    if (!CurveIsDaK32fC32f(curve))
        return {nullptr, nullptr, 0};
    const CurveArray knots = LoadCurveArray(curve.Data(), KnotsShape.arrays[0].offset);
    return {FloatElements(knots), FloatElements(LoadCurveArray(curve.Data(), KnotsShape.arrays[1].offset)),
            knots.count};
}

void CurveExtractKnotValues(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                            const float* identity)
{
    CurveFormatOf(curve).ExtractKnotValues(curve, first, count, knots, controls, identity);
}

float CurveExtractKnotValue(const curve2& curve, std::int32_t index, float* controls, const float* identity)
{
    float knot = 0.0f;
    CurveFormatOf(curve).ExtractKnotValues(curve, index, 1, &knot, controls, identity);
    return knot;
}

void CurveSetAllKnotValues(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                           const float* controls)
{
    if (CurveGetDimension(curve) != dimension)
    {
        LogCurveError(__LINE__, "Curve and argument dimensions do not match");
        return;
    }
    if (CurveGetKnotCount(curve) != knotCount)
    {
        LogCurveError(__LINE__, "Curve and argument knot counts do not match");
        return;
    }
    CurveFormatOf(curve).SetAllKnotValues(curve, knotCount, dimension, knots, controls);
}

void CurveScaleOffsetSwizzle(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                             const std::int32_t* swizzles)
{
    // The formats step through the stored values by the given dimension and read the arrays at every
    // swizzle, so a wrong dimension, a missing array or a swizzle past the components would read or write
    // past the curve's data; such a call is refused and reported, and the curve keeps its values.
    const CurveFormat& format = CurveFormatOf(curve);
    if (dimension != format.GetDimension(curve) || !SwizzlesFit(dimension, scales, offsets, swizzles) ||
        !format.ScaleOffsetSwizzle(curve, dimension, scales, offsets, swizzles))
        LogParameterCheckFailed(LogOrigin::Curve, CurveSourceFile, __LINE__);
}
} // namespace anim
