#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

namespace anim
{
class curve2;

// Tells which row of the curve format table a data type definition describes, by comparing it with each
// row's definition in table order (kinds, array widths and names, recursively), and whether a curve's
// Format byte is one the table has.
//
//   const std::int32_t format = CurveFindFormatFromDefinition(storedDefinition);   // -1: no row

// The first row whose definition equals the definition; -1 when none does.
std::int32_t CurveFindFormatFromDefinition(const DataTypeMember* definition);
std::int32_t CurveFindFormatFromCurve(const curve2& curve);

// Stores the row found for the definition into the byte (255 when there is none).
void CurveRecordFormat(const DataTypeMember* definition, std::uint8_t* format);

// False when the curve has no data or its Format byte is 19 or more; otherwise, when asked to check the
// definition, whether the row's definition equals the curve's.
bool CurveFormatIsValid(const curve2& curve, bool checkDefinition);
} // namespace anim
