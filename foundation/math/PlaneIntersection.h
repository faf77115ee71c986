#pragma once

#include "foundation/math/IntersectionResult.h"
#include "foundation/math/Line3.h"
#include "foundation/math/Plane.h"
#include "foundation/math/Ray3.h"

// Intersections with planes (unit normal and constant).

// A line crossing the plane gives kind point at the line parameter where it crosses; a line lying in
// the plane (within 1e-6) gives kind line and parameter 0; a parallel line off the plane gives nothing.
class LinePlaneIntersection
{
public:
    LinePlaneIntersection(const Line3& line, const Plane& plane) : m_line(line), m_plane(plane) {}

    // Decides the kind only.
    bool Test();
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Line3& GetLine() const { return m_line; }
    const Plane& GetPlane() const { return m_plane; }
    float GetLineParameter() const { return m_lineParameter; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Line3 m_line;
    Plane m_plane;
    float m_lineParameter = 0.0f;
};

// The line's answer, kept only when its parameter is >= 0. Test is Find.
class RayPlaneIntersection
{
public:
    RayPlaneIntersection(const Ray3& ray, const Plane& plane) : m_ray(ray), m_plane(plane) {}

    bool Test() { return Find(); }
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Ray3& GetRay() const { return m_ray; }
    const Plane& GetPlane() const { return m_plane; }
    float GetRayParameter() const { return m_rayParameter; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Ray3 m_ray;
    Plane m_plane;
    float m_rayParameter = 0.0f;
};

// Two planes meet in a line (kind line), coincide (kind plane, the result plane is plane 0) or are
// parallel apart (kind empty). Test is Find.
class PlanePlaneIntersection
{
public:
    PlanePlaneIntersection(const Plane& plane0, const Plane& plane1) : m_plane0(plane0), m_plane1(plane1) {}

    bool Test() { return Find(); }
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Plane& GetPlane0() const { return m_plane0; }
    const Plane& GetPlane1() const { return m_plane1; }
    // The common line (unit direction) for kind line, the common plane for kind plane.
    const Line3& GetLine() const { return m_line; }
    const Plane& GetPlane() const { return m_plane; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Plane m_plane0;
    Plane m_plane1;
    Line3 m_line;
    Plane m_plane;
};

// Without a record: Test. With one: Find; after a point the record holds one point entry, after a line
// one line entry (origin and direction); otherwise it is left as it was.
bool IntersectLinePlane(const Line3& line, const Plane& plane, IntersectionResult* result = nullptr);
bool IntersectRayPlane(const Ray3& ray, const Plane& plane, IntersectionResult* result = nullptr);
// With a record, a found line is stored as one line entry; a found plane leaves the record cleared.
bool IntersectPlanePlane(const Plane& plane0, const Plane& plane1, IntersectionResult* result = nullptr);
