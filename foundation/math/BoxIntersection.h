#pragma once

#include "foundation/math/IntersectionResult.h"
#include "foundation/math/Line3.h"
#include "foundation/math/OrientedBox.h"
#include "foundation/math/Ray3.h"

// Intersections of a line and a ray with a solid oriented box. Find clips the line against the box's
// slabs: two points (kind segment) where it enters and leaves, one (kind point) where it only touches.

class LineBoxIntersection
{
public:
    LineBoxIntersection(const Line3& line, const OrientedBox& box) : m_line(line), m_box(box) {}

    // Separating-axis test; stores nothing.
    bool Test() const;
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Line3& GetLine() const { return m_line; }
    const OrientedBox& GetBox() const { return m_box; }
    std::int32_t GetQuantity() const { return m_quantity; }
    // index 0 or 1.
    const Vector3& GetPoint(int index) const { return m_points[index]; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Line3 m_line;
    OrientedBox m_box;
    std::int32_t m_quantity = 0;
    Vector3 m_points[2];
};

class RayBoxIntersection
{
public:
    RayBoxIntersection(const Ray3& ray, const OrientedBox& box) : m_ray(ray), m_box(box) {}

    // Separating-axis test; stores nothing.
    bool Test() const;
    // A ray starting inside the box gives a segment from its origin.
    bool Find();

    IntersectionKind GetKind() const { return m_kind; }
    const Ray3& GetRay() const { return m_ray; }
    const OrientedBox& GetBox() const { return m_box; }
    std::int32_t GetQuantity() const { return m_quantity; }
    // index 0 or 1.
    const Vector3& GetPoint(int index) const { return m_points[index]; }

private:
    IntersectionKind m_kind = IntersectionKind::Empty;
    Ray3 m_ray;
    OrientedBox m_box;
    std::int32_t m_quantity = 0;
    Vector3 m_points[2];
};

// Without a record: Test. With one: Find, then the record is filled with the kind and the points.
bool IntersectLineBox(const Line3& line, const OrientedBox& box, IntersectionResult* result = nullptr);
bool IntersectRayBox(const Ray3& ray, const OrientedBox& box, IntersectionResult* result = nullptr);
