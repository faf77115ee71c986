#pragma once

#include "foundation/math/Cylinder.h"
#include "foundation/math/IntersectionResult.h"
#include "foundation/math/Line3.h"
#include "foundation/math/Ray3.h"

// Where a line or a ray meets a solid cylinder (side and caps): two points (kind segment), one (kind
// point) or none (kind empty), in increasing line parameter.

class LineCylinderIntersection
{
public:
    LineCylinderIntersection(const Line3& line, const Cylinder& cylinder) : m_line(line), m_cylinder(cylinder) {}

    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Line3& GetLine() const { return m_line; }
    const Cylinder& GetCylinder() const { return m_cylinder; }
    std::int32_t GetQuantity() const { return m_quantity; }
    // index 0 or 1.
    const Vector3& GetPoint(int index) const { return m_points[index]; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Line3 m_line;
    Cylinder m_cylinder;
    std::int32_t m_quantity = 0;
    Vector3 m_points[2];
};

class RayCylinderIntersection
{
public:
    RayCylinderIntersection(const Ray3& ray, const Cylinder& cylinder) : m_ray(ray), m_cylinder(cylinder) {}

    // Keeps only the points at ray parameters >= 0.
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Ray3& GetRay() const { return m_ray; }
    const Cylinder& GetCylinder() const { return m_cylinder; }
    std::int32_t GetQuantity() const { return m_quantity; }
    // index 0 or 1.
    const Vector3& GetPoint(int index) const { return m_points[index]; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Ray3 m_ray;
    Cylinder m_cylinder;
    std::int32_t m_quantity = 0;
    Vector3 m_points[2];
};

// Find; with a record it is filled with the kind and the points.
bool IntersectLineCylinder(const Line3& line, const Cylinder& cylinder, IntersectionResult* result = nullptr);
bool IntersectRayCylinder(const Ray3& ray, const Cylinder& cylinder, IntersectionResult* result = nullptr);
