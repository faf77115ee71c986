/*
 * Finds the closest points between pairs of lines, rays and segments by minimising one quadratic
 * in the two parameters. Each ComputeSquared builds the form, takes the unconstrained minimum when
 * it lies within both parameter ranges, and otherwise moves to a boundary of the ranges; nearly
 * parallel pairs take a separate branch because the division by det would break down. It then
 * stores the parameters and closest points, so those hold results only after a computation. The
 * free functions at the end wrap one query each and return the squared distance. Directions must
 * be of unit length, since the form takes both square terms as 1.
 */
#include "foundation/math/LinearDistance.h"

#include <cmath>

namespace
{
// Compared with det, which for unit directions is the squared sine of the angle between them:
// directions within about 0.001 radian count as parallel.
constexpr float ParallelTolerance = 1e-6f;

// The quadratic form of the squared distance between origin0 + s0 * D0 and origin1 + s1 * D1:
// s0^2 + 2 a01 s0 s1 + s1^2 + 2 b0 s0 + 2 b1 s1 + c.
struct QuadraticForm
{
    float a01;
    float b0;
    float b1;
    float c;
    float det;

    QuadraticForm(const Vector3& origin0, const Vector3& direction0, const Vector3& origin1,
                  const Vector3& direction1)
    {
        const Vector3 diff = origin0 - origin1;
        a01 = -direction0.Dot(direction1);
        b0 = diff.Dot(direction0);
        b1 = -diff.Dot(direction1);
        c = diff.LengthSquared();
        // Rounding can push a01 * a01 just above 1; the absolute value keeps det from going
        // negative, so the sign tests on the unscaled minimisers stay valid.
        det = std::fabs(1.0f - a01 * a01);
    }

    bool IsParallel() const { return det < ParallelTolerance; }

    float Evaluate(float s0, float s1) const
    {
        return s0 * (s0 + a01 * s1 + 2.0f * b0) + s1 * (a01 * s0 + s1 + 2.0f * b1) + c;
    }

    // The unconstrained minimiser, before the division by det.
    float UnscaledS0() const { return a01 * b1 - b0; }
    float UnscaledS1() const { return a01 * b0 - b1; }

    // The best s0 for a fixed s1, and the squared distance there.
    float S0For(float s1) const { return -(a01 * s1 + b0); }
    // Holds only for an s0 taken unchanged from S0For(s1): there the s0 terms collapse to -s0 *
    // s0. A clamped s0 needs Evaluate instead.
    float EdgeValue(float s0, float s1) const { return -s0 * s0 + s1 * (s1 + 2.0f * b1) + c; }
};

float ClampToExtent(float value, float extent)
{
    if (value < -extent)
        return -extent;
    if (value > extent)
        return extent;
    return value;
}
}

float LineLineDistance::ComputeSquared()
{
    const QuadraticForm form(m_line0.origin, m_line0.direction, m_line1.origin, m_line1.direction);
    float squared;
    if (!form.IsParallel())
    {
        // For the x axis and a line through (2, 5, 3) along y: a01 = 0, b0 = -2, b1 = 5, c = 38
        // and det = 1, giving parameters 2 and -5 and a squared distance of 9.
        m_line0Parameter = form.UnscaledS0() / form.det;
        m_line1Parameter = form.UnscaledS1() / form.det;
        squared = form.Evaluate(m_line0Parameter, m_line1Parameter);
    }
    else
    {
        m_line0Parameter = -form.b0;
        m_line1Parameter = 0.0f;
        squared = form.b0 * m_line0Parameter + form.c;
    }
    m_closestPoint0 = m_line0.PointAt(m_line0Parameter);
    m_closestPoint1 = m_line1.PointAt(m_line1Parameter);
    // Cancellation can leave a tiny negative value where the lines meet, and its square root would
    // be NaN.
    return std::fabs(squared);
}

float RayRayDistance::ComputeSquared()
{
    const QuadraticForm form(m_ray0.origin, m_ray0.direction, m_ray1.origin, m_ray1.direction);
    float s0 = 0.0f;
    float s1 = 0.0f;
    float squared;
    if (!form.IsParallel())
    {
        const float unscaled0 = form.UnscaledS0();
        const float unscaled1 = form.UnscaledS1();
        // det is positive here, so the signs of the unscaled values already tell whether the
        // minimum lies on both rays.
        if (unscaled0 >= 0.0f && unscaled1 >= 0.0f)
        {
            s0 = unscaled0 / form.det;
            s1 = unscaled1 / form.det;
            squared = form.Evaluate(s0, s1);
        }
        else if (unscaled0 >= 0.0f || (unscaled1 < 0.0f && form.b0 < 0.0f))
        {
            // On ray 1's origin, with ray 0 clamped.
            s0 = form.b0 >= 0.0f ? 0.0f : -form.b0;
            // Correct for both outcomes of the clamp: c when s0 is 0, and c - b0 * b0 when s0 is
            // -b0.
            squared = form.b0 * s0 + form.c;
        }
        else
        {
            // On ray 0's origin, with ray 1 clamped.
            s1 = form.b1 >= 0.0f ? 0.0f : -form.b1;
            squared = form.b1 * s1 + form.c;
        }
    }
    else if (form.a01 > 0.0f || form.b0 < 0.0f)
    {
        // Opposite directions, or ray 1's origin lies ahead of ray 0's origin.
        s0 = form.b0 >= 0.0f ? 0.0f : -form.b0;
        squared = form.b0 * s0 + form.c;
    }
    else
    {
        // The directions agree and ray 0 starts level with or ahead of ray 1, so ray 0's origin is
        // projected onto ray 1. With parallel directions b1 is about -b0, which makes s1 about b0
        // and so not negative.
        s1 = -form.b1;
        squared = form.b1 * s1 + form.c;
    }
    m_ray0Parameter = s0;
    m_ray1Parameter = s1;
    m_closestPoint0 = m_ray0.PointAt(s0);
    m_closestPoint1 = m_ray1.PointAt(s1);
    return std::fabs(squared);
}

float LineSegmentDistance::ComputeSquared()
{
    const QuadraticForm form(m_line.origin, m_line.direction, m_segment.center, m_segment.direction);
    const float extent = m_segment.extent;
    float s0;
    float s1;
    float squared;
    if (!form.IsParallel())
    {
        const float unscaled1 = form.UnscaledS1();
        // Scaling the extent by det tests the range of s1 without dividing first.
        const float extentDet = extent * form.det;
        if (unscaled1 >= -extentDet && unscaled1 <= extentDet)
        {
            s0 = form.UnscaledS0() / form.det;
            s1 = unscaled1 / form.det;
            squared = form.Evaluate(s0, s1);
        }
        else
        {
            // The minimum lies beyond an end of the segment, so s1 stops at that end and the
            // unbounded line parameter is solved again for it.
            s1 = unscaled1 > 0.0f ? extent : -extent;
            s0 = form.S0For(s1);
            squared = form.EdgeValue(s0, s1);
        }
    }
    else
    {
        // Any segment point is equally far from a parallel line; the center is used.
        s1 = 0.0f;
        s0 = -form.b0;
        squared = form.b0 * s0 + form.c;
    }
    m_lineParameter = s0;
    m_segmentParameter = s1;
    m_closestPoint0 = m_line.PointAt(s0);
    m_closestPoint1 = m_segment.PointAt(s1);
    return std::fabs(squared);
}

float RaySegmentDistance::ComputeSquared()
{
    const QuadraticForm form(m_ray.origin, m_ray.direction, m_segment.center, m_segment.direction);
    const float extent = m_segment.extent;
    float s0;
    float s1;
    float squared;
    if (!form.IsParallel())
    {
        const float unscaled0 = form.UnscaledS0();
        const float unscaled1 = form.UnscaledS1();
        const float extentDet = extent * form.det;
        if (unscaled0 >= 0.0f && unscaled1 >= -extentDet && unscaled1 <= extentDet)
        {
            s0 = unscaled0 / form.det;
            s1 = unscaled1 / form.det;
            squared = form.Evaluate(s0, s1);
        }
        else
        {
            // The minimum lies on the boundary of the domain: one of the edges s1 = +extent,
            // s1 = -extent (s0 >= 0 each) or s0 = 0. Each edge's minimum is exact; the smallest wins.
            const float candidates[3][2] = {
                {std::fmax(form.S0For(extent), 0.0f), extent},
                {std::fmax(form.S0For(-extent), 0.0f), -extent},
                {0.0f, ClampToExtent(-form.b1, extent)},
            };
            s0 = candidates[0][0];
            s1 = candidates[0][1];
            // Evaluate works for every candidate, whereas EdgeValue would be wrong where s0 was
            // clamped to 0.
            squared = form.Evaluate(s0, s1);
            for (int i = 1; i < 3; ++i)
            {
                const float value = form.Evaluate(candidates[i][0], candidates[i][1]);
                // On a tie the earlier candidate stays.
                if (value < squared)
                {
                    s0 = candidates[i][0];
                    s1 = candidates[i][1];
                    squared = value;
                }
            }
        }
    }
    else
    {
        // Picks the segment end that lies furthest along the ray: -extent when the directions
        // oppose, +extent when they agree. If even that end is not ahead of the ray's origin, the
        // whole segment is behind it and this end is the nearest one.
        s1 = form.a01 > 0.0f ? -extent : extent;
        s0 = form.S0For(s1);
        if (s0 > 0.0f)
        {
            squared = form.EdgeValue(s0, s1);
        }
        else
        {
            s0 = 0.0f;
            // The form with s0 = 0, where only the s1 terms and c remain.
            squared = s1 * (s1 + 2.0f * form.b1) + form.c;
        }
    }
    m_rayParameter = s0;
    m_segmentParameter = s1;
    m_closestPoint0 = m_ray.PointAt(s0);
    m_closestPoint1 = m_segment.PointAt(s1);
    return std::fabs(squared);
}

float DistanceLineLine(const Line3& line0, const Line3& line1, float* line0Parameter, float* line1Parameter)
{
    LineLineDistance query(line0, line1);
    const float result = query.ComputeSquared();
    // Either parameter output may be null independently of the other.
    if (line0Parameter != nullptr)
        *line0Parameter = query.GetLine0Parameter();
    if (line1Parameter != nullptr)
        *line1Parameter = query.GetLine1Parameter();
    return result;
}

float DistanceRayRay(const Ray3& ray0, const Ray3& ray1, float* ray0Parameter, float* ray1Parameter)
{
    RayRayDistance query(ray0, ray1);
    const float result = query.ComputeSquared();
    if (ray0Parameter != nullptr)
        *ray0Parameter = query.GetRay0Parameter();
    if (ray1Parameter != nullptr)
        *ray1Parameter = query.GetRay1Parameter();
    return result;
}

float DistanceLineSegment(const Line3& line, const Segment3& segment, float* lineParameter, float* segmentParameter)
{
    LineSegmentDistance query(line, segment);
    const float result = query.ComputeSquared();
    if (lineParameter != nullptr)
        *lineParameter = query.GetLineParameter();
    if (segmentParameter != nullptr)
        *segmentParameter = query.GetSegmentParameter();
    return result;
}

float DistanceRaySegment(const Ray3& ray, const Segment3& segment, float* rayParameter, float* segmentParameter)
{
    RaySegmentDistance query(ray, segment);
    const float result = query.ComputeSquared();
    if (rayParameter != nullptr)
        *rayParameter = query.GetRayParameter();
    if (segmentParameter != nullptr)
        *segmentParameter = query.GetSegmentParameter();
    // Still squared; callers needing the distance must take the root.
    return result;
}
