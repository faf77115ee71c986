#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/CurveFormat.h"

// The rows of the curve format table, each defined with its format family; CurveFormatTable lists them in
// Format byte order.

namespace anim
{
// Float formats.
extern const CurveFormat DaKeyframes32fFormat;
extern const CurveFormat DaK32fC32fFormat;
extern const CurveFormat DaIdentityFormat;
extern const CurveFormat DaConstant32fFormat;
extern const CurveFormat D3Constant32fFormat;
extern const CurveFormat D4Constant32fFormat;
// Quantised vectors.
extern const CurveFormat DaK16uC16uFormat;
extern const CurveFormat DaK8uC8uFormat;
extern const CurveFormat D3K16uC16uFormat;
extern const CurveFormat D3K8uC8uFormat;
// Normalised quaternions.
extern const CurveFormat D4nK16uC15uFormat;
extern const CurveFormat D4nK8uC7uFormat;
// Diagonal matrices.
extern const CurveFormat D9I1K16uC16uFormat;
extern const CurveFormat D9I3K16uC16uFormat;
extern const CurveFormat D9I1K8uC8uFormat;
extern const CurveFormat D9I3K8uC8uFormat;
// Points on a line.
extern const CurveFormat D3I1K32fC32fFormat;
extern const CurveFormat D3I1K16uC16uFormat;
extern const CurveFormat D3I1K8uC8uFormat;
} // namespace anim
