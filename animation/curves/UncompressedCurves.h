#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
class curve2;

// DaK32fC32f curves made directly, without a builder: over the caller's knot and control arrays (how the
// reader turns curves of the older file layout into curves), zero-filled in the caller's memory, or
// decoded from a curve of any format (so that it can be edited as plain floats).
//
//   std::vector<unsigned char> memory(CurveGetDaK32fC32fCopySize(curve));
//   curve2* plain = CurveConvertToDaK32fC32f(curve, memory.data(), CurveIdentityPosition);

// Points the curve at curveData (CurveGetStaticDaK32fC32fSize's fixed part) and makes that a DaK32fC32f
// curve over the caller's arrays: knotCount knots and knotCount * dimension controls, not copied.
void CurveMakeStaticDaK32fC32f(curve2& curve, void* curveData, std::int32_t knotCount, std::int32_t degree,
                               std::int32_t dimension, float* knots, float* controls);
// The bytes of a DaK32fC32f curve's data with its knots and controls: k * (d + 1) * 4 plus the data's own
// size; 0 (a parameter-check failure) for negative counts.
std::int32_t CurveGetStaticDaK32fC32fSize(std::int32_t knotCount, std::int32_t dimension);

// Lays the data, the knots and the controls out in the memory (CurveGetStaticDaK32fC32fSize bytes, aligned
// for floats), all zero, and points the curve at it.
void CurveMakeZeroedDaK32fC32f(std::int32_t knotCount, std::int32_t degree, std::int32_t dimension, curve2& curve,
                               void* memory);

// Places a curve record at the destination (CurveGetDaK32fC32fCopySize bytes, aligned for pointers) and
// behind it a DaK32fC32f curve with the source's knot count, degree and dimension (0 without knots),
// holding every knot and control of the source decoded. Answers the new curve.
curve2* CurveConvertToDaK32fC32f(const curve2& source, void* destination, const float* identity);
// The curve record plus CurveGetStaticDaK32fC32fSize for the source's knot count and dimension.
std::int32_t CurveGetDaK32fC32fCopySize(const curve2& source);
} // namespace anim
