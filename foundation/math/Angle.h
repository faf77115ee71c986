#pragma once

// Angles on the circle, in radians. Both functions first wrap their inputs into [0, 2*pi].

// Moves angle a towards angle b along the shorter arc by the fraction t. The result is not wrapped
// again: t = 0 gives the wrapped a, t = 1 gives the wrapped b or b +- 2*pi.
float InterpolateAngle(float a, float b, float t);

// The signed shortest turn from a to b, in (-pi, pi]; a half turn gives +pi.
float AngleDifference(float a, float b);
