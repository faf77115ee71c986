#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
class curve2;

// Checks a curve where file data first reaches the runtime (the reader and the binding of track groups),
// since every other curve operation trusts the curve: the Format byte selects the routines that read it
// and the array counts bound what they read. A curve passes when it has data, its Format byte names a row
// of the format table, its data type definition equals that row's, and its array counts fit the format
// (none negative, elements present where a count is not 0, and the counts the format derives its knot count
// and dimension from consistent with each other). A failing curve is logged and counts as identity.
//
//   const curve2& position = CurveOrIdentity(track.PositionCurve());

// True when the curve passes; otherwise logs why (error, curve origin) and answers false.
bool ValidateCurve(const curve2& curve);

// The curve when it passes ValidateCurve, otherwise a shared DaIdentity curve (dimension 0).
const curve2& CurveOrIdentity(const curve2& curve);

// For slots that read values of a fixed dimension (a track's positions, orientations and scale-shears): the
// curve when it passes ValidateCurve and is an identity curve or has knots of that dimension; otherwise
// (logged) the shared identity curve.
const curve2& CurveOrIdentityOfDimension(const curve2& curve, std::int32_t dimension);
} // namespace anim
