#pragma once

#include "foundation/math/Segment3.h"

// Where a point lies along one chord of a gizmo's ring: 0 at its start, 1 at its end, below 0 or above 1
// beside it. A ring turns the share into the angle on the chord's arc (start angle + share x the arc).
//
//   const float angle = from + GizmoChordShare(chord, point) * arc;
inline float GizmoChordShare(const Segment3& chord, const Vector3& point)
{
    return (point - chord.GetStart()).Dot(chord.direction) / (2.0f * chord.extent);
}
