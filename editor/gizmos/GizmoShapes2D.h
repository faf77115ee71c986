#pragma once

#include "editor/gizmos/GizmoShape.h"
#include "foundation/math/Color32.h"
#include "foundation/math/Vector2.h"

// The screen handles of the 2D tools, in pixels against the Editor's cursor. Each draws under the
// current view's screen camera with the depth test on, dimmed behind scene geometry. Their position is
// (x, y, 0) of their centre, top-left corner or origin; the scale is not applied.

// A ring to turn: hit within 4 pixels of one of 3600 points around it (the nearest point's angle is
// kept as the last hit angle, the earlier angle on a tie); drawn as a band 6 pixels wide.
class GizmoShapeCircle2D : public GizmoShape
{
public:
    GizmoShapeCircle2D(const Vector2& centre, float radius, Color32 colour)
        : m_centre(centre), m_radius(radius), m_colour(colour)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_centre = Vector2(position.x, position.y); }
    Vector3 GetPosition() const override { return {m_centre.x, m_centre.y, 0.0f}; }

    // Radians of the point last hit; -1 before the first hit.
    float GetLastHitAngle() const { return m_lastHitAngle; }

private:
    Vector2 m_centre;
    float m_radius;
    Color32 m_colour;
    float m_lastHitAngle = -1.0f;
};

// A square to press or drag: hit when x <= cursor.x < x + width and the same for y; drawn filled at a
// quarter of its alpha with its outline. Highlighted it takes the highlight's red, green and blue and
// keeps its own alpha.
class GizmoShapeRectangle : public GizmoShape
{
public:
    GizmoShapeRectangle(float x, float y, float width, float height, Color32 colour)
        : m_x(x), m_y(y), m_width(width), m_height(height), m_colour(colour)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override
    {
        m_x = position.x;
        m_y = position.y;
    }
    Vector3 GetPosition() const override { return {m_x, m_y, 0.0f}; }

private:
    float m_x;
    float m_y;
    float m_width;
    float m_height;
    Color32 m_colour;
};

// An arrow to drag along a screen axis: drawn 80 pixels long along the direction (not normalised), hit
// within 3 pixels of the whole line through the origin.
class GizmoShapeSegment2D : public GizmoShape
{
public:
    GizmoShapeSegment2D(const Vector2& origin, const Vector2& direction, Color32 colour)
        : m_origin(origin), m_direction(direction), m_colour(colour)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_origin = Vector2(position.x, position.y); }
    Vector3 GetPosition() const override { return {m_origin.x, m_origin.y, 0.0f}; }

private:
    Vector2 m_origin;
    Vector2 m_direction;
    Color32 m_colour;
};
