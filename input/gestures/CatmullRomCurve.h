#pragma once

#include <vector>

// Samples a curve through evenly spaced points at a position counted in points (0 is the first point)
// with a Catmull-Rom spline; the neighbours of the end points repeat the end points. A position at or
// below 0 gives the first point, at or beyond the last index the last point; a two-point curve is
// interpolated linearly; an empty curve gives 0.
float SampleCatmullRom(const std::vector<float>& points, float position);
