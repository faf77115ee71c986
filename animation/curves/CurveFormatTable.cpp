#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"

namespace anim
{
namespace
{
// The invalid curve's row: no knots, no dimension, nothing read or changed.
void ExtractNothing(const curve2&, std::int32_t, std::int32_t count, float* knots, float*, const float*)
{
    if (count == 1 && knots != nullptr)
        knots[0] = 0.0f;
}

void EncodeNothing(curve2&, std::int32_t, std::int32_t, const float*, const float*) {}

CurveDataPlacement PlanNothing(AggregatePlan&, std::int32_t, std::int32_t)
{
    return {0, {{-1, 0, 0}, {-1, 0, 0}}};
}

void CopyNothing(curve2&, const curve2&) {}
} // namespace

const CurveFormat InvalidCurveFormat = {
    nullptr,
    "Invalid",
    &FixedDimension<0>,
    &FixedKnotCount<0>,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractNothing,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeNothing,
    &PlanNothing,
    &CopyNothing,
    &SwizzleNothing,
};

const CurveFormat* const CurveFormatTable[CurveFormatCount] = {
    &DaKeyframes32fFormat, &DaK32fC32fFormat,   &DaIdentityFormat,   &DaConstant32fFormat, &D3Constant32fFormat,
    &D4Constant32fFormat,  &DaK16uC16uFormat,   &DaK8uC8uFormat,     &D4nK16uC15uFormat,   &D4nK8uC7uFormat,
    &D3K16uC16uFormat,     &D3K8uC8uFormat,     &D9I1K16uC16uFormat, &D9I3K16uC16uFormat,  &D9I1K8uC8uFormat,
    &D9I3K8uC8uFormat,     &D3I1K32fC32fFormat, &D3I1K16uC16uFormat, &D3I1K8uC8uFormat,
};

// Callers name rows by number: one outside the table would read whatever lies beside its 19 rows.
const DataTypeMember* CurveFormatDefinition(std::int32_t format)
{
    return format >= 0 && format < CurveFormatCount ? CurveFormatTable[format]->DataType : nullptr;
}
} // namespace anim
