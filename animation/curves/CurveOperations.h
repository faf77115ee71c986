#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/CurveFormat.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// The operations the animation runtime calls on a curve, whatever its format: classification, counts,
// knot search, decoding of knots and controls, re-encoding and the scale-offset-swizzle transform. Each
// looks up the curve's row of the format table once. Curves from files pass ValidateCurve (or
// CurveOrIdentity) first; a curve without data or with a Format byte outside the table has no knots and
// dimension 0. The classification tests call a curve without data identity and one whose Format byte lies
// outside the table none of identity, constant or keyframed.
//
//   if (!CurveIsIdentity(curve))
//       CurveExtractKnotValues(curve, 0, CurveGetKnotCount(curve), knots, controls, CurveIdentityOrientation);

namespace anim
{
// The values an identity curve stands for, passed to the extraction by its callers.
inline constexpr float CurveIdentityPosition[3] = {0.0f, 0.0f, 0.0f};
inline constexpr float CurveIdentityOrientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr float CurveIdentityScaleShear[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};

// DaKeyframes32f, and DaK32fC32f with no knots but some controls.
bool CurveIsKeyframed(const curve2& curve);
// DaIdentity, and DaK32fC32f with neither knots nor controls.
bool CurveIsIdentity(const curve2& curve);
// The identity curves and the constants (the three constant formats and DaK32fC32f with one knot).
bool CurveIsConstantOrIdentity(const curve2& curve);
// The constants only.
bool CurveIsConstantNotIdentity(const curve2& curve);

std::int32_t CurveGetKnotCount(const curve2& curve);
// The format's dimension, also for a curve without knots.
std::int32_t CurveGetDimensionUnchecked(const curve2& curve);
// 0 for a curve without knots, otherwise the format's dimension.
std::int32_t CurveGetDimension(const curve2& curve);
std::int32_t CurveGetDegree(const curve2& curve);
const DataTypeMember* CurveGetDataTypeDefinition(const curve2& curve);
bool CurveIsDaK32fC32f(const curve2& curve);
// The curve data of a DaK32fC32f curve (which can be edited in place); null for every other format.
unsigned char* CurveGetDaK32fC32fData(const curve2& curve);

// The knot times and controls of a curve that stores both as plain floats (DaK32fC32f), read in place,
// with its knot count; null and 0 for every other format.
struct CurveRawArrays
{
    const float* knots;
    const float* controls;
    std::int32_t knotCount;
};
CurveRawArrays CurveGetRawKnotsAndControls(const curve2& curve);

// The index of the first knot after the time, the last knot's when there is none. The close form takes a
// start index that no format needs; both answer the same. Inline: sampling searches once per curve.
inline std::int32_t CurveFindKnot(const curve2& curve, float time)
{
    return CurveFormatOf(curve).FindKnot(curve, time);
}

inline std::int32_t CurveFindCloseKnot(const curve2& curve, float time, std::int32_t startIndex)
{
    return CurveFormatOf(curve).FindCloseKnot(curve, time, startIndex);
}

// Decodes count knots from the first (within the knot count): their times into knots and count *
// dimension control values into controls, knot by knot; either output may be null. Formats without knot
// times leave the knot output alone.
void CurveExtractKnotValues(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                            const float* identity);
// One knot: its controls into controls; answers its time (0 for formats without knot times).
float CurveExtractKnotValue(const curve2& curve, std::int32_t index, float* controls, const float* identity);

// Re-encodes every knot and control in the curve's own format. Logs "Curve and argument dimensions do not
// match" or "Curve and argument knot counts do not match" and changes nothing when the arguments do not
// fit the curve.
void CurveSetAllKnotValues(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                           const float* controls);

// Control value j of every knot becomes old value swizzles[j] * scales[j] + offsets[j], rewritten in the
// stored encoding. The dimension must be the curve's and every swizzle name one of its components (a
// diagonal matrix element only another diagonal element); otherwise a parameter-check failure and no
// change. D4n curves use only the signs of the scales, D9I1 curves only element 0.
void CurveScaleOffsetSwizzle(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                             const std::int32_t* swizzles);
} // namespace anim
