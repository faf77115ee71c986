/*
 * Maps a data type definition to its row in the format table by structural comparison, and checks
 * a curve's stored Format byte against that table. Lookups from a curve or into a byte both go
 * through the one linear search.
 */
#include "animation/curves/CurveIdentification.h"

#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormat.h"
#include "modelfile/types/DataTypeComparison.h"

namespace anim
{
namespace
{
// Lies above the last row, 18, so CurveFormatIsValid rejects a curve whose Format byte holds it.
constexpr std::uint8_t NoFormat = 0xFF;
} // namespace

std::int32_t CurveFindFormatFromDefinition(const DataTypeMember* definition)
{
    for (std::int32_t format = 0; format < CurveFormatCount; ++format)
        if (DataTypesAreEqual(definition, CurveFormatTable[format]->DataType))
            return format;
    return -1;
}

std::int32_t CurveFindFormatFromCurve(const curve2& curve)
{
    return CurveFindFormatFromDefinition(curve.Definition());
}

void CurveRecordFormat(const DataTypeMember* definition, std::uint8_t* format)
{
    const std::int32_t found = CurveFindFormatFromDefinition(definition);
    *format = found < 0 ? NoFormat : static_cast<std::uint8_t>(found);
}

bool CurveFormatIsValid(const curve2& curve, bool checkDefinition)
{
    const unsigned char* data = curve.Data();
    if (data == nullptr || data[CurveFormatByteOffset] >= CurveFormatCount)
        return false;
    // Runs only after the range check, because the byte indexes the table.
    return !checkDefinition ||
           DataTypesAreEqual(CurveFormatTable[data[CurveFormatByteOffset]]->DataType, curve.Definition());
}
} // namespace anim
