#include "foundation/math/LineBoxDistance.h"

// In the box's frame the line point at t has the coordinates p + t * d. Its squared distance to the
// box, f(t), sums the squared excess of each coordinate beyond the extents: a convex, piecewise
// quadratic function whose derivative
//     f'(t) / 2 = g(t) = sum of d[i] * excess[i](t)
// is continuous, piecewise linear and non-decreasing, with kinks where a coordinate crosses an extent.
// The minimiser is the first t where g reaches 0, found between the kinks by linear interpolation. This
// is exact over all cases (a line through the box, beside a face, an edge or a corner, along an axis).

namespace
{
struct BoxFrameLine
{
    float p[3];
    float d[3];
    const float* extents;

    // The excess of coordinate i beyond the box at t (negative below, positive above, else 0).
    float Excess(int i, float t) const
    {
        const float coordinate = p[i] + t * d[i];
        if (coordinate < -extents[i])
            return coordinate + extents[i];
        if (coordinate > extents[i])
            return coordinate - extents[i];
        return 0.0f;
    }

    float Slope(float t) const
    {
        float slope = 0.0f;
        for (int i = 0; i < 3; ++i)
            slope += d[i] * Excess(i, t);
        return slope;
    }
};

float FindMinimiser(const BoxFrameLine& line)
{
    float kinks[6];
    int kinkCount = 0;
    float directionSquared = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (line.d[i] == 0.0f)
            continue;
        directionSquared += line.d[i] * line.d[i];
        kinks[kinkCount++] = (-line.extents[i] - line.p[i]) / line.d[i];
        kinks[kinkCount++] = (line.extents[i] - line.p[i]) / line.d[i];
    }
    if (kinkCount == 0)
        return 0.0f;
    // Insertion sort: at most six values.
    for (int i = 1; i < kinkCount; ++i)
    {
        const float value = kinks[i];
        int j = i;
        for (; j > 0 && kinks[j - 1] > value; --j)
            kinks[j] = kinks[j - 1];
        kinks[j] = value;
    }

    // Before the first kink and after the last one every moving coordinate lies outside the box, so
    // g has the slope |d|^2 there.
    float previous = kinks[0];
    float previousSlope = line.Slope(previous);
    if (previousSlope >= 0.0f)
        return previous - previousSlope / directionSquared;
    for (int k = 1; k < kinkCount; ++k)
    {
        const float current = kinks[k];
        const float currentSlope = line.Slope(current);
        if (currentSlope >= 0.0f)
        {
            // Measured from the kink whose slope is nearer 0, so that a far kink (a direction component
            // close to 0) costs no precision.
            const float rise = currentSlope - previousSlope;
            if (currentSlope <= -previousSlope)
                return current - (current - previous) * (currentSlope / rise);
            return previous + (current - previous) * (-previousSlope / rise);
        }
        previous = current;
        previousSlope = currentSlope;
    }
    return previous - previousSlope / directionSquared;
}
}

float LineBoxDistance::ComputeSquared()
{
    const Vector3 diff = m_line.origin - m_box.center;
    BoxFrameLine frameLine{};
    frameLine.extents = m_box.extents;
    for (int i = 0; i < 3; ++i)
    {
        frameLine.p[i] = diff.Dot(m_box.axes[i]);
        frameLine.d[i] = m_line.direction.Dot(m_box.axes[i]);
    }

    m_lineParameter = FindMinimiser(frameLine);

    float squared = 0.0f;
    m_closestPoint1 = m_box.center;
    for (int i = 0; i < 3; ++i)
    {
        const float coordinate = frameLine.p[i] + m_lineParameter * frameLine.d[i];
        const float excess = frameLine.Excess(i, m_lineParameter);
        squared += excess * excess;
        m_closestPoint1 += (coordinate - excess) * m_box.axes[i];
    }
    m_closestPoint0 = m_line.PointAt(m_lineParameter);
    return squared;
}

float DistanceLineBox(const Line3& line, const OrientedBox& box, float* lineParameter)
{
    LineBoxDistance query(line, box);
    const float result = query.ComputeSquared();
    if (lineParameter != nullptr)
        *lineParameter = query.GetLineParameter();
    return result;
}
