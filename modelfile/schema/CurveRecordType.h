#pragma once

#include "modelfile/types/DataTypeMember.h"

// The definition of the curve record that every animated value of a file is stored in: one variant
// reference named "CurveData", whose type is the curve format's definition and whose object is the curve
// data. The file schema places it inline; tree conversion recognises it by its shape, since files of the
// older layout stored curves as a degree with knot and control arrays instead.
//
//   if (IsCurveRecordTail(*member)) ...the record's remaining member is its curve data

namespace modelfile
{
extern const DataTypeMember Curve2Type[];

// The name of the curve record's one member.
inline constexpr const char* CurveDataMemberName = "CurveData";

// True when the member is a variant reference named "CurveData" followed by the end member (names
// compared by the installed member-name comparison), so that the record from this member on is a curve.
bool IsCurveRecordTail(const DataTypeMember& member);
} // namespace modelfile
