#pragma once

#include "editor/gizmos/GizmoShape.h"
#include "foundation/math/Color32.h"
#include "foundation/math/Quaternion.h"
#include "foundation/text/String.h"

// The world handles of the 3D tools, hit-tested against the pick ray and drawn scaled by the shape's
// scale about their position (their reference point). Most draw twice, dimmed behind scene geometry.

// A ring to turn in the rotation's local x-z plane: hit on the first of 64 chords, in angle order, that
// passes within a twentieth of the scale of the ray (the angle there is kept); drawn as a band.
class GizmoShapeCircle3D : public GizmoShape
{
public:
    GizmoShapeCircle3D(const Vector3& centre, float radius, const Quaternion& rotation, Color32 colour)
        : m_centre(centre), m_radius(radius), m_rotation(rotation), m_colour(colour)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_centre = position; }
    Vector3 GetPosition() const override { return m_centre; }

    // Radians of the point last hit; -1 before the first hit.
    float GetLastHitAngle() const { return m_lastHitAngle; }

private:
    Vector3 m_centre;
    float m_radius;
    Quaternion m_rotation;
    Color32 m_colour;
    float m_lastHitAngle = -1.0f;
};

// A small cube to press, with its label over it while the gizmo is highlighted; hit when the ray passes
// within the radius (times the scale) of the position.
class GizmoShapeIcon3D : public GizmoShape
{
public:
    GizmoShapeIcon3D(const Vector3& position, float radius, Color32 colour, const String& label)
        : m_position(position), m_radius(radius), m_colour(colour), m_label(label)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_position = position; }
    Vector3 GetPosition() const override { return m_position; }

private:
    Vector3 m_position;
    float m_radius;
    Color32 m_colour;
    String m_label;
};

// A wire box from position + offset to position + offset + size (turned by the rotation when drawn);
// its position is position + offset, and a new position replaces the position.
class GizmoShapeBox : public GizmoShape
{
public:
    GizmoShapeBox(const Vector3& position, const Vector3& offset, const Vector3& size, const Quaternion& rotation,
                  Color32 colour)
        : m_position(position), m_offset(offset), m_size(size), m_rotation(rotation), m_colour(colour)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_position = position; }
    Vector3 GetPosition() const override { return m_position + m_offset; }

private:
    Vector3 m_position;
    Vector3 m_offset;
    Vector3 m_size;
    Quaternion m_rotation;
    Color32 m_colour;
};

// An arrow of length 1 (times the scale) from the origin along the direction (normalised here),
// pulsing between yellow and its colour. Facing the viewer, it points the other way when the viewer is
// behind the origin. Following the tool's scale, it takes its gizmo's tool's gizmo scale when drawn.
class GizmoShapeSegment3D : public GizmoShape
{
public:
    GizmoShapeSegment3D(const Vector3& origin, const Vector3& direction, Color32 colour, bool faceViewer,
                        bool followToolScale);

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_origin = position; }
    Vector3 GetPosition() const override { return m_origin; }

    // The pulse all arrows share: 0 to 1 and back in steps of 0.005, one step per arrow drawn.
    static float GetPulsePhase();
    // The pulse as at the program's start: phase 0, rising.
    static void ResetPulse();

private:
    Vector3 m_origin;
    Vector3 m_direction;
    Color32 m_colour;
    bool m_faceViewer;
    bool m_followToolScale;
};

// A square with corners origin, origin + u, origin + u + v and origin + v, to drag in its plane; facing
// the viewer, u and v each point the other way when the viewer is behind the origin along them.
class GizmoShapeQuad : public GizmoShape
{
public:
    GizmoShapeQuad(const Vector3& origin, const Vector3& u, const Vector3& v, Color32 colour, bool faceViewer)
        : m_origin(origin), m_u(u), m_v(v), m_colour(colour), m_faceViewer(faceViewer)
    {
    }

    bool HitTest(const Ray3& ray, float& distance) override;
    void Draw(bool highlighted) override;
    void SetPosition(const Vector3& position) override { m_origin = position; }
    Vector3 GetPosition() const override { return m_origin; }

private:
    Vector3 m_origin;
    Vector3 m_u;
    Vector3 m_v;
    Color32 m_colour;
    bool m_faceViewer;
};
