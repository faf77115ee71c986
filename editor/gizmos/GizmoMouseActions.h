#pragma once

#include "editor/gizmos/GizmoAction.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"

// The mouse actions: while their gizmo is active and the first mouse button is held, each moves the
// gizmo's shape to where the cursor or pick ray says and tells the gizmo's tool the new position
// ("editor/gizmo moved" with the Vector3). The first frame of a drag grabs: lines and planes keep the
// handle's distance to the point where it was grabbed, circles the value's distance to the angle.
//
//   gizmo->AddAction(new GizmoActionMouseLineInput3D(pivot, Vector3(1, 0, 0)));
class GizmoActionMouseInput : public GizmoAction
{
public:
    // The drag; always true.
    bool Update(float dt) override;

    virtual bool IsDragging() const = 0;

protected:
    // Where the shape at position goes for the current input; the first frame of a drag has
    // IsDragging() false.
    virtual Vector3 Project(const Vector3& position) = 0;
    // The gizmo is not active: circles stop dragging, lines and planes keep their grab.
    virtual void OnGizmoInactive() {}
    virtual void SetDragging(bool dragging) = 0;
};

// Where a line or plane was grabbed: the handle's offset from the point found on the first frame of the
// drag, and whether the drag runs.
struct GizmoGrab
{
    Vector3 offset = Vector3::Zero;
    bool dragging = false;

    // The point found plus the offset, which the first frame of a drag takes.
    Vector3 Hold(const Vector3& position, const Vector3& found);
};

// Lines: the point found on the line plus the grab offset.
class GizmoActionMouseLineInput : public GizmoActionMouseInput
{
public:
    bool IsDragging() const override { return m_grab.dragging; }

protected:
    GizmoActionMouseLineInput(const Vector3& origin, const Vector3& direction) : m_origin(origin), m_direction(direction) {}
    void SetDragging(bool dragging) override { m_grab.dragging = dragging; }

    Vector3 m_origin;
    Vector3 m_direction;
    GizmoGrab m_grab;
};

// Along a screen line through the origin; direction in x and y, not normalised.
class GizmoActionMouseLineInput2D : public GizmoActionMouseLineInput
{
public:
    GizmoActionMouseLineInput2D(const Vector3& origin, const Vector3& direction) : GizmoActionMouseLineInput(origin, direction) {}

protected:
    Vector3 Project(const Vector3& position) override;
};

// Along a world line through the origin (direction normalised here), to the point nearest the pick ray.
class GizmoActionMouseLineInput3D : public GizmoActionMouseLineInput
{
public:
    GizmoActionMouseLineInput3D(const Vector3& origin, const Vector3& direction);

protected:
    Vector3 Project(const Vector3& position) override;
};

// Planes: the point found on the plane plus the grab offset.
class GizmoActionMousePlaneInput : public GizmoActionMouseInput
{
public:
    bool IsDragging() const override { return m_grab.dragging; }

protected:
    GizmoActionMousePlaneInput(const Vector3& point, const Vector3& normal, bool cameraFacing)
        : m_point(point), m_normal(normal), m_cameraFacing(cameraFacing)
    {
    }
    void SetDragging(bool dragging) override { m_grab.dragging = dragging; }

    Vector3 m_point;
    Vector3 m_normal;
    bool m_cameraFacing;
    GizmoGrab m_grab;
};

// Across the screen with the cursor; the point, normal and camera-facing flag are kept but not used.
class GizmoActionMousePlaneInput2D : public GizmoActionMousePlaneInput
{
public:
    GizmoActionMousePlaneInput2D(const Vector3& point, const Vector3& normal, bool cameraFacing)
        : GizmoActionMousePlaneInput(point, normal, cameraFacing)
    {
    }

protected:
    Vector3 Project(const Vector3& position) override;
};

// Across a world plane through the point, to where the pick ray meets it (the point itself when the
// ray meets it nowhere or lies in it). A camera-facing plane takes its normal from the matrix stack's
// view and world each frame; another normalises its normal here.
class GizmoActionMousePlaneInput3D : public GizmoActionMousePlaneInput
{
public:
    GizmoActionMousePlaneInput3D(const Vector3& point, const Vector3& normal, bool cameraFacing);

protected:
    Vector3 Project(const Vector3& position) override;
};

// Circles keep the shape where it is and turn an angle instead: the float the tool owns (it must
// outlive the action) becomes the cursor's angle plus the offset taken when the drag began, raised by
// 2 pi while negative. While dragged they draw the grab point and the pie swept since the grab.
class GizmoActionMouseCircleInput : public GizmoActionMouseInput
{
public:
    GizmoActionMouseCircleInput(const Vector3& centre, float radius, const Quaternion& rotation, float* value)
        : m_centre(centre), m_radius(radius), m_rotation(rotation), m_value(value)
    {
    }

    bool IsDragging() const override { return m_dragging; }
    const Vector3& GetGrabPoint() const { return m_grabPoint; }

protected:
    // The cursor's angle in radians about the centre.
    virtual float FindAngle() = 0;
    Vector3 Project(const Vector3& position) override;
    void OnGizmoInactive() override { m_dragging = false; }
    void SetDragging(bool dragging) override { m_dragging = dragging; }
    // True while the gizmo is active and the first mouse button held.
    bool IsShowingDrag() const;
    float GetStartAngle() const { return m_startValue - m_angleOffset; }
    float GetCurrentAngle() const { return *m_value - m_angleOffset; }

    Vector3 m_centre;
    float m_radius;
    Quaternion m_rotation;
    float* m_value;
    float m_angleOffset = 0.0f;
    bool m_dragging = false;
    Vector3 m_grabPoint = Vector3::Zero;
    float m_startValue = 0.0f;
};

// The cursor's screen angle about the centre's x and y; the grab point stays at (0, 0, 0).
class GizmoActionMouseCircleInput2D : public GizmoActionMouseCircleInput
{
public:
    using GizmoActionMouseCircleInput::GizmoActionMouseCircleInput;
    void Draw() override;

protected:
    float FindAngle() override;
};

// The angle of the nearest of 512 chords of the circle (in the rotation's local x-z plane) to the pick
// ray, the earlier on a tie; the grab point is the chord's point nearest the ray.
class GizmoActionMouseCircleInput3D : public GizmoActionMouseCircleInput
{
public:
    using GizmoActionMouseCircleInput::GizmoActionMouseCircleInput;
    void Draw() override;

protected:
    float FindAngle() override;
};
