#include "animation/curves/CurveValidation.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveDefinitionMemo.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveIdentification.h"
#include "animation/curves/CurveOperations.h"
#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstdint>

namespace anim
{
namespace
{
bool Reject(std::int32_t line, const char* problem, const char* formatName)
{
    Log(RuntimeLogType::Error, LogOrigin::Curve, CurveSourceFile, line, "%s%s - the curve counts as identity",
        problem, formatName);
    return false;
}

// Every array is there and aligned for its values (the lowest power of two of its element size, at most
// a float's), so that they can be read in place: a damaged file can point an array anywhere.
bool ArraysArePresent(const curve2& curve, const CurveDataShape& shape)
{
    for (const CurveArrayShape& array : shape.arrays)
    {
        if (array.offset < 0)
            continue;
        const CurveArray stored = LoadCurveArray(curve.Data(), array.offset);
        if (stored.count < 0 || (stored.count > 0 && stored.elements == nullptr))
            return false;
        const std::uintptr_t size = static_cast<std::uintptr_t>(array.elementSize);
        const std::uintptr_t alignment = std::min<std::uintptr_t>(size & (~size + 1), alignof(float));
        if (stored.count > 0 && alignment > 1 && reinterpret_cast<std::uintptr_t>(stored.elements) % alignment != 0)
            return false;
    }
    return true;
}

// The counts the format derives its knot count and dimension from must be the counts it would lay out
// for them. A DaK32fC32f curve without knots may still hold keyframe controls.
bool CountsAreConsistent(const curve2& curve, std::int32_t format)
{
    const CurveFormat& row = *CurveFormatTable[format];
    const std::int32_t knotCount = row.GetKnotCount(curve);
    const std::int32_t dimension = row.GetDimension(curve);
    if (knotCount < 0 || dimension < 0)
        return false;
    if (format == CurveFormatId::DaK32fC32f && knotCount == 0)
        return true;
    AggregatePlan plan;
    const CurveDataPlacement placement = row.PlanCurveData(plan, knotCount, dimension);
    if (plan.Failed())
        return false;
    for (const CurvePlacedArray& array : placement.arrays)
        if (array.memberOffset >= 0 && LoadCurveArray(curve.Data(), array.memberOffset).count != array.count)
            return false;
    return true;
}

// Whether the curve's definition equals the format's row, compared once per definition within a memo's
// scope.
bool DefinitionMatchesFormat(const curve2& curve, std::int32_t format)
{
    CurveDefinitionMemo* memo = CurveDefinitionMemo::Current();
    // Only building a binding opens a memo; sampling and the other callers validate outside one and
    // compare every time.
    if (memo != nullptr && memo->Knows(curve.Definition(), format))
        return true;
    if (!CurveFormatIsValid(curve, true))
        return false;
    if (memo != nullptr)
        memo->Remember(curve.Definition(), format);
    return true;
}

const curve2& SharedIdentityCurve()
{
    struct IdentityCurve
    {
        unsigned char data[CurveDataShapeFor(CurveFormatId::DaIdentity).size] = {CurveFormatId::DaIdentity};
        curve2 curve;

        IdentityCurve() { curve.Set(CurveFormatDefinition(CurveFormatId::DaIdentity), data); }
    };
    static const IdentityCurve identity;
    return identity.curve;
}
} // namespace

bool ValidateCurve(const curve2& curve)
{
    if (curve.Data() == nullptr)
        return Reject(__LINE__, "Curve has no data", "");
    const std::int32_t format = curve.Data()[CurveFormatByteOffset];
    if (format >= CurveFormatCount)
        return Reject(__LINE__, "Curve format byte lies outside the format table", "");
    const char* name = CurveFormatTable[format]->Name;
    if (!DefinitionMatchesFormat(curve, format))
        return Reject(__LINE__, "Curve data type does not match its format ", name);
    if (!ArraysArePresent(curve, CurveDataShapeFor(format)) || !CountsAreConsistent(curve, format))
        return Reject(__LINE__, "Curve arrays do not fit its format ", name);
    return true;
}

const curve2& CurveOrIdentity(const curve2& curve)
{
    return ValidateCurve(curve) ? curve : SharedIdentityCurve();
}

const curve2& CurveOrIdentityOfDimension(const curve2& curve, std::int32_t dimension)
{
    if (!ValidateCurve(curve))
        return SharedIdentityCurve();
    if (CurveIsIdentity(curve) || (CurveGetKnotCount(curve) > 0 && CurveGetDimension(curve) == dimension))
        return curve;
    Log(RuntimeLogType::Error, LogOrigin::Curve, CurveSourceFile, __LINE__,
        "Curve has %d knots of dimension %d where values of dimension %d are read - the curve counts as identity",
        CurveGetKnotCount(curve), CurveGetDimension(curve), dimension);
    return SharedIdentityCurve();
}
} // namespace anim
