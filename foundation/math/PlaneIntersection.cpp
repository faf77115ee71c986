/*
 * Answers line-plane, ray-plane and plane-plane queries. ClassifyLine decides the line case, and
 * the ray query runs a line query and rejects a crossing behind the ray's origin. The query
 * classes keep their outcome in members, which the getters report after Test or Find. The free
 * functions build such a query and copy what it found into the caller's record.
 */
#include "foundation/math/PlaneIntersection.h"

#include <cmath>

namespace
{
constexpr float PlaneIntersectionTolerance = 1e-6f;

// The kind of line-plane meeting, and the line parameter of a crossing.
IntersectionKind ClassifyLine(const Line3& line, const Plane& plane, float& t)
{
    const float directionDotNormal = line.direction.Dot(plane.GetNormal());
    const float signedDistance = plane.DistanceTo(line.origin);
    // A smaller product counts as parallel, which also keeps the division away from zero.
    if (std::fabs(directionDotNormal) > PlaneIntersectionTolerance)
    {
        // Solves normal . (origin + t * direction) = constant for t. An origin 5 above the plane
        // with a direction that descends 1 per unit gives -5 / -1 = 5.
        t = -signedDistance / directionDotNormal;
        return IntersectionKind::Point;
    }
    t = 0.0f;
    return std::fabs(signedDistance) <= PlaneIntersectionTolerance ? IntersectionKind::Line : IntersectionKind::Empty;
}

// Stores a found point or line of a line (or ray) query in the record.
void StoreLineResult(IntersectionKind kind, const Line3& line, float t, IntersectionResult& result)
{
    if (kind == IntersectionKind::Point)
    {
        const Vector3 point = line.PointAt(t);
        result.Fill(IntersectionKind::Point, 1, &point);
    }
    else if (kind == IntersectionKind::Line)
    {
        const Vector3 vectors[2] = {line.origin, line.direction};
        result.Fill(IntersectionKind::Line, 2, vectors);
    }
}
}

bool LinePlaneIntersection::Test()
{
    // The parameter is thrown away, so GetLineParameter keeps its earlier value; call Find when it
    // is needed.
    float ignored;
    m_kind = ClassifyLine(m_line, m_plane, ignored);
    return m_kind != IntersectionKind::Empty;
}

bool LinePlaneIntersection::Find()
{
    m_kind = ClassifyLine(m_line, m_plane, m_lineParameter);
    return m_kind != IntersectionKind::Empty;
}

bool RayPlaneIntersection::Find()
{
    LinePlaneIntersection lineQuery(m_ray.GetLine(), m_plane);
    // A ray lying in the plane passes as well, since the line query reports parameter 0 for it.
    if (lineQuery.Find() && lineQuery.GetLineParameter() >= 0.0f)
    {
        m_kind = lineQuery.GetKind();
        m_rayParameter = lineQuery.GetLineParameter();
        return true;
    }
    m_kind = IntersectionKind::Empty;
    return false;
}

bool PlanePlaneIntersection::Find()
{
    const Vector3& normal0 = m_plane0.GetNormal();
    const Vector3& normal1 = m_plane1.GetNormal();
    const float c0 = m_plane0.GetConstant();
    const float c1 = m_plane1.GetConstant();
    const float dot = normal0.Dot(normal1);

    if (std::fabs(dot) >= 1.0f - PlaneIntersectionTolerance)
    {
        // Parallel: the same plane when the constants agree (with the sign of the normals).
        const float constantDifference = dot >= 0.0f ? c0 - c1 : c0 + c1;
        // For example x = 2 and -x = -2 are one plane: the dot product is -1, so the constants are
        // added and 2 + (-2) = 0.
        if (std::fabs(constantDifference) < PlaneIntersectionTolerance)
        {
            m_kind = IntersectionKind::Plane;
            m_plane = m_plane0;
            return true;
        }
        m_kind = IntersectionKind::Empty;
        return false;
    }

    // The parallel case has returned by now, so the divisor is above zero.
    const float k = 1.0f / (1.0f - dot * dot);
    m_kind = IntersectionKind::Line;
    // The combination of the two normals that satisfies both plane equations, which is the point
    // of the common line nearest the coordinate origin. The planes x = 2 and y = 3 give dot = 0, k
    // = 1 and the point (2, 3, 0).
    m_line.origin = ((c0 - dot * c1) * k) * normal0 + ((c1 - dot * c0) * k) * normal1;
    m_line.direction = normal0.Cross(normal1);
    // The cross product of two unit normals has the sine of their angle as its length, so it still
    // needs scaling.
    m_line.direction.Normalize();
    return true;
}

bool IntersectLinePlane(const Line3& line, const Plane& plane, IntersectionResult* result)
{
    LinePlaneIntersection query(line, plane);
    if (result == nullptr)
        return query.Test();
    const bool found = query.Find();
    StoreLineResult(query.GetKind(), line, query.GetLineParameter(), *result);
    return found;
}

bool IntersectRayPlane(const Ray3& ray, const Plane& plane, IntersectionResult* result)
{
    RayPlaneIntersection query(ray, plane);
    const bool found = query.Find();
    if (result != nullptr)
        StoreLineResult(query.GetKind(), ray.GetLine(), query.GetRayParameter(), *result);
    return found;
}

bool IntersectPlanePlane(const Plane& plane0, const Plane& plane1, IntersectionResult* result)
{
    PlanePlaneIntersection query(plane0, plane1);
    const bool found = query.Find();
    if (result == nullptr || !found)
        return found;
    if (query.GetKind() == IntersectionKind::Line)
    {
        const Vector3 vectors[2] = {query.GetLine().origin, query.GetLine().direction};
        result->Fill(IntersectionKind::Line, 2, vectors);
    }
    else
    {
        result->Clear();
    }
    return found;
}
