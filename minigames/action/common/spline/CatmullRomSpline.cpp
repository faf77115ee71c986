/*
 * Evaluates a smooth curve through its control points and finds positions by travelled distance.
 * Length adds up sampled segments with the caller's distance function, and PointAtLengthFraction
 * walks the same segments until the wanted share is used up.
 */
#include "minigames/action/common/spline/CatmullRomSpline.h"

#include <algorithm>

Vector3 CatmullRomSpline::PointAt(float u) const
{
    const auto count = static_cast<std::int32_t>(m_points.size());
    if (count == 0)
        return Vector3(0.0f, 0.0f, 0.0f);
    if (u >= static_cast<float>(count - 1))
        return m_points[static_cast<std::size_t>(count - 1)];
    if (u <= 0.0f)
        return m_points[0];
    if (count == 2)
        return m_points[0] * (1.0f - u) + m_points[1] * u;
    // The early returns leave u strictly between 0 and count - 1, so span + 1 is a valid index.
    // Only the outer neighbours need clamping: with three points, u = 1.25 gives span 1, t = 0.25,
    // and p3 falls back to index 2.
    const auto span = static_cast<std::int32_t>(u);
    const float t = u - static_cast<float>(span);
    const Vector3& p0 = m_points[static_cast<std::size_t>(std::max(span - 1, 0))];
    const Vector3& p1 = m_points[static_cast<std::size_t>(span)];
    const Vector3& p2 = m_points[static_cast<std::size_t>(span + 1)];
    const Vector3& p3 = m_points[static_cast<std::size_t>(std::min(span + 2, count - 1))];
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

float CatmullRomSpline::Length(std::int32_t sampleCount, Distance distance) const
{
    // The sample count must be positive. Four points and 100 samples give a step of 0.03.
    const float step = static_cast<float>(static_cast<std::int32_t>(m_points.size()) - 1) / static_cast<float>(sampleCount);
    float sum = 0.0f;
    // Each sample's end is the next one's start, evaluated once.
    Vector3 start = PointAt(0.0f);
    for (std::int32_t k = 0; k < sampleCount; ++k)
    {
        const Vector3 end = PointAt(step * static_cast<float>(k + 1));
        sum += distance(start, end);
        start = end;
    }
    return sum;
}

Vector3 CatmullRomSpline::PointAtLengthFraction(float fraction, std::int32_t sampleCount, Distance distance) const
{
    const auto count = static_cast<std::int32_t>(m_points.size());
    if (count < 2)
        return PointAt(fraction);
    if (fraction <= 0.0f)
        return PointAt(0.0f);
    if (fraction >= 1.0f)
        return PointAt(static_cast<float>(count - 1));
    // Measured with the same samples as the walk below; a different count would make the fraction
    // miss its place.
    float remaining = Length(sampleCount, distance) * fraction;
    const float step = static_cast<float>(count - 1) / static_cast<float>(sampleCount);
    Vector3 start = PointAt(0.0f);
    for (std::int32_t k = 0; k < sampleCount; ++k)
    {
        const Vector3 end = PointAt(step * static_cast<float>(k + 1));
        const float s = distance(start, end);
        // The strict comparison also keeps s above zero for the division. With k = 3, s = 2,
        // remaining = 0.5 and step 0.03, the parameter is 0.03 * 3.25 = 0.0975.
        if (s > remaining)
            return PointAt(step * (static_cast<float>(k) + remaining / s));
        remaining -= s;
        start = end;
    }
    // Reached when rounding uses up the segments first, or when all points coincide and no segment
    // has length.
    return PointAt(static_cast<float>(count - 1));
}
