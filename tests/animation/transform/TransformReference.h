#pragma once

#include "modelfile/types/TransformRecord.h"

#include <cmath>
#include <random>

// A double-precision model of what a bone transform does to a point, and seeded random transforms to
// compare the float routines against it.
namespace transform_reference
{
struct Point
{
    double x, y, z;
};

// R(q) * ScaleShear * v + Position in doubles, with q normalised first.
inline Point Apply(const modelfile::gr2_transform& t, Point v, bool withPosition = true)
{
    const double s[3] = {t.ScaleShear[0] * v.x + t.ScaleShear[1] * v.y + t.ScaleShear[2] * v.z,
                         t.ScaleShear[3] * v.x + t.ScaleShear[4] * v.y + t.ScaleShear[5] * v.z,
                         t.ScaleShear[6] * v.x + t.ScaleShear[7] * v.y + t.ScaleShear[8] * v.z};
    const double length = std::sqrt(double(t.Orientation[0]) * t.Orientation[0] + double(t.Orientation[1]) * t.Orientation[1] +
                                    double(t.Orientation[2]) * t.Orientation[2] + double(t.Orientation[3]) * t.Orientation[3]);
    const double x = t.Orientation[0] / length, y = t.Orientation[1] / length, z = t.Orientation[2] / length,
                 w = t.Orientation[3] / length;
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                         2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                         2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    const double p = withPosition ? 1 : 0;
    return {r[0] * s[0] + r[1] * s[1] + r[2] * s[2] + p * t.Position[0],
            r[3] * s[0] + r[4] * s[1] + r[5] * s[2] + p * t.Position[1],
            r[6] * s[0] + r[7] * s[1] + r[8] * s[2] + p * t.Position[2]};
}

inline double Distance(Point a, Point b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A transform with a unit orientation, a position within +-10 and a scale-shear near the unit matrix
// (well conditioned), all flags set.
inline modelfile::gr2_transform RandomTransform(std::mt19937& random)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    modelfile::gr2_transform t{modelfile::HasAllTransformParts, {}, {}, {}};
    for (float& value : t.Position)
        value = 10 * unit(random);
    float length = 0;
    for (float& value : t.Orientation)
    {
        value = unit(random);
        length += value * value;
    }
    for (float& value : t.Orientation)
        value /= std::sqrt(length);
    for (int i = 0; i < 9; ++i)
        t.ScaleShear[i] = (i % 4 == 0 ? 1.0f : 0.0f) + 0.3f * unit(random);
    return t;
}

inline const Point SamplePoints[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, -2, 3}, {-4, 1.5, 0.25}};
} // namespace transform_reference
