/*
 * Converts two end points into the midpoint, direction and half length of a segment.
 */
#include "foundation/math/Segment3.h"

Segment3::Segment3(const Vector3& start, const Vector3& end) : center((start + end) * 0.5f)
{
    const Vector3 difference = end - start;
    const float length = difference.Length();
    direction = difference / length;
    extent = length * 0.5f;
}
