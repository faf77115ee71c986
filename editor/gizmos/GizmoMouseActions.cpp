/*
 * Drags gizmo handles with the mouse. Each frame Update asks the subclass's Project for a new
 * position, moves the shape, notifies the tool and only then marks the drag as running. Project
 * relies on that order: a drag not yet marked tells it to record the grab offset, which later
 * frames add to what they find. Lines and planes return a moved position, while circles return the
 * old one and write an angle through a pointer. The 3D variants work from the editor's pick ray,
 * the 2D ones from its cursor.
 */
#include "editor/gizmos/GizmoMouseActions.h"

#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoChord.h"
#include "editor/gizmos/EditorInputIds.h"
#include "editor/gizmos/GizmoDraw.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoShape.h"
#include "editor/tools/EditorTool.h"
#include "foundation/math/IntersectionResult.h"
#include "foundation/math/LinearDistance.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/PlaneIntersection.h"
#include "foundation/math/PointDistance.h"
#include "foundation/math/Scalar.h"
#include "foundation/text/Variant.h"
#include "input/InputController.h"
#include "render/shaders/MatrixStack.h"

#include <cmath>

namespace
{
constexpr int kCircleDragChords = 512;
// How far the line's start lies behind its origin, so that the nearest point has a positive parameter.
constexpr float kLineDragReach = 10000.0f;
constexpr float kGrabMarkerRadius = 0.2f;

// The angle raised by whole turns until it is not negative (there is no upper wrap).
float RaisedToPositive(float angle)
{
    // fmod keeps the sign, so a negative angle ends between -2 pi and 0 and one more turn lifts
    // it: -7 becomes about -0.72, then 5.57. An angle of 7 stays 7.
    if (angle < 0.0f)
        angle = std::fmod(angle, TwoPi);
    if (angle < 0.0f)
        angle += TwoPi;
    return angle;
}
} // namespace

bool IsEditorInputHeld(std::uint32_t id)
{
    return InputController::GetInstance()->GetValue(id, -1, 0) != 0.0f;
}

bool GizmoActionMouseInput::Update(float /*dt*/)
{
    EditorGizmo& gizmo = *GetOwner();
    if (!gizmo.IsActive())
    {
        OnGizmoInactive();
        return true;
    }
    if (!IsEditorInputHeld(EditorInputIds::MOUSE_BUTTON))
    {
        // Releasing the button ends the drag, so the next press takes a fresh grab offset.
        SetDragging(false);
        return true;
    }
    GizmoShape& shape = gizmo.GetShape();
    const Vector3 moved = Project(shape.GetPosition());
    shape.SetPosition(moved);
    Variant value;
    value = moved;
    gizmo.GetTool()->Notify(Editor::GetEventId(EditorEvents::GIZMO_MOVED), value);
    // This must follow Project. Set earlier, the first frame would look like a running drag and
    // reuse the offset of the previous one. The tool's notification on that first frame also still
    // sees IsDragging() false.
    SetDragging(true);
    return true;
}

Vector3 GizmoGrab::Hold(const Vector3& position, const Vector3& found)
{
    // On the first frame the result is the position itself, so the handle does not jump to the
    // cursor. A handle at x = 10 grabbed at 12 gets offset -2; when the point found moves to 15,
    // the handle goes to 13.
    if (!dragging)
        offset = position - found;
    return found + offset;
}

Vector3 GizmoActionMouseLineInput2D::Project(const Vector3& position)
{
    const Vector2& cursor = Editor::GetInstance()->GetCursorPosition();
    const Vector2 origin(m_origin.x, m_origin.y);
    const Vector2 direction(m_direction.x, m_direction.y);
    // Projects the cursor on the line, which needs a direction of unit length: the direction
    // enters twice, so a length of 2 would move the point four times as far. From origin (0, 0)
    // along (1, 0), a cursor at (30, 7) gives (30, 0).
    const Vector2 onLine = origin + direction * direction.Dot(cursor - origin);
    return m_grab.Hold(position, Vector3(onLine.x, onLine.y, 0.0f));
}

GizmoActionMouseLineInput3D::GizmoActionMouseLineInput3D(const Vector3& origin, const Vector3& direction)
    : GizmoActionMouseLineInput(origin, direction)
{
    // Unit length makes the line parameter in Project a distance in world units, and the reach
    // behind the origin exactly 10000 of them.
    m_direction.Normalize();
}

Vector3 GizmoActionMouseLineInput3D::Project(const Vector3& position)
{
    const Vector3 start = m_origin - kLineDragReach * m_direction;
    float along = 0.0f;
    // The parameter counts from the shifted start: a nearest point 3 units past the origin comes
    // back as 10003, and adding it to the same start cancels the shift.
    DistanceLineLine(Line3(start, m_direction), Editor::GetInstance()->GetPickRay().GetLine(), &along);
    return m_grab.Hold(position, start + along * m_direction);
}

Vector3 GizmoActionMousePlaneInput2D::Project(const Vector3& position)
{
    const Vector2& cursor = Editor::GetInstance()->GetCursorPosition();
    return m_grab.Hold(position, Vector3(cursor.x, cursor.y, 0.0f));
}

GizmoActionMousePlaneInput3D::GizmoActionMousePlaneInput3D(const Vector3& point, const Vector3& normal, bool cameraFacing)
    : GizmoActionMousePlaneInput(point, normal, cameraFacing)
{
    // A camera-facing normal is left alone because Project overwrites it before each use.
    if (!m_cameraFacing)
        m_normal.Normalize();
}

Vector3 GizmoActionMousePlaneInput3D::Project(const Vector3& position)
{
    if (m_cameraFacing)
    {
        const MatrixStack& matrices = *MatrixStack::GetInstance();
        // With w at 0 this is a direction, so the translation in the matrices has no effect on it.
        const Vector4 facing = (matrices.GetWorld() * matrices.GetView()).Transform(Vector4(0.0f, 0.0f, -1.0f, 0.0f));
        m_normal = Vector3(facing.x, facing.y, facing.z);
        m_normal.Normalize();
    }
    // The plane's point is the fallback. If the ray misses during a drag, the handle goes to that
    // point plus the grab offset, not to its last position.
    Vector3 found = m_point;
    IntersectionResult result;
    if (IntersectRayPlane(Editor::GetInstance()->GetPickRay(), Plane(m_normal, m_point), &result) &&
        result.GetEntryCount() == 1 && result.GetKind(0) == IntersectionKind::Point)
        found = result.GetPoint(0);
    return m_grab.Hold(position, found);
}

Vector3 GizmoActionMouseCircleInput::Project(const Vector3& position)
{
    const float angle = FindAngle();
    if (!IsDragging())
    {
        // The offset keeps the value from jumping to the cursor's angle. A value of 1.0 grabbed at
        // angle 0.25 gives offset 0.75, so turning to 0.5 makes it 1.25. The start value is kept
        // for drawing the swept pie.
        m_angleOffset = *m_value - angle;
        m_startValue = *m_value;
    }
    *m_value = RaisedToPositive(angle + m_angleOffset);
    return position;
}

bool GizmoActionMouseCircleInput::IsShowingDrag() const
{
    return GetOwner()->IsActive() && IsEditorInputHeld(EditorInputIds::MOUSE_BUTTON);
}

float GizmoActionMouseCircleInput2D::FindAngle()
{
    const Vector2& cursor = Editor::GetInstance()->GetCursorPosition();
    Vector2 offset(cursor.x - m_centre.x, cursor.y - m_centre.y);
    offset.Normalize();
    // atan2 answers from -pi to pi; raising it gives one turn counted from 0, so -pi / 2 becomes 3
    // pi / 2.
    return RaisedToPositive(std::atan2(offset.y, offset.x));
}

void GizmoActionMouseCircleInput2D::Draw()
{
    if (!IsShowingDrag())
        return;
    GizmoDraw::AxisCircles(m_grabPoint, kGrabMarkerRadius, GizmoColours::White);
    // Both angles have the offset taken off again, so the pie starts at the cursor's angle when
    // grabbed, whatever the value was then.
    GizmoDraw::SweptPie(m_centre, m_radius, GetStartAngle(), GetCurrentAngle(), GizmoColours::Highlight, m_rotation);
}

float GizmoActionMouseCircleInput3D::FindAngle()
{
    const Ray3& ray = Editor::GetInstance()->GetPickRay();
    float nearest = 0.0f;
    float angle = 0.0f;
    for (int i = 0; i < kCircleDragChords; ++i)
    {
        // Each chord spans 2 pi / 512, about 0.0123 radians; chord 128 starts at pi / 2.
        const float from = static_cast<float>(i) * TwoPi / static_cast<float>(kCircleDragChords);
        const float to = static_cast<float>(i + 1) * TwoPi / static_cast<float>(kCircleDragChords);
        const Segment3 chord(m_centre + m_rotation.Rotate(Vector3(m_radius * std::cos(from), 0.0f, m_radius * std::sin(from))),
                             m_centre + m_rotation.Rotate(Vector3(m_radius * std::cos(to), 0.0f, m_radius * std::sin(to))));
        float rayParameter = 0.0f;
        DistanceLineSegment(ray.GetLine(), chord, &rayParameter);
        // Measures in two steps: the point on the ray's line nearest the chord, then that point's
        // distance to the chord, which also yields the grab point.
        PointSegmentDistance query(ray.PointAt(rayParameter), chord);
        const float away = query.Compute();
        // The first chord is taken unconditionally, so nearest holds a real distance before it is
        // compared.
        if (i == 0 || away < nearest)
        {
            nearest = away;
            m_grabPoint = query.GetClosestPoint1();
            // The angle goes by the grab point's share along the chord, as the ring's own hit test does.
            // The query's segment parameter would not do: it is an offset from the chord's centre (the
            // ends coded as 0 and 1), which puts every point inside a chord at the chord's start angle.
            angle = GizmoChordShare(chord, m_grabPoint) * TwoPi / static_cast<float>(kCircleDragChords) + from;
        }
    }
    return angle;
}

void GizmoActionMouseCircleInput3D::Draw()
{
    if (!IsShowingDrag())
        return;
    const float scale = GetOwner()->GetShape().GetScale();
    {
        // The inner block pops the marker's scaling before the pie's is pushed. Without it the two
        // would multiply, and the pie would be scaled twice.
        const GizmoScaledAbout scaled(m_grabPoint, scale);
        GizmoDraw::AxisCircles(m_grabPoint, kGrabMarkerRadius, GizmoColours::White);
    }
    const GizmoScaledAbout scaled(m_centre, scale);
    GizmoDraw::SweptPie(m_centre, m_radius, GetStartAngle(), GetCurrentAngle(), GizmoColours::Highlight, m_rotation);
}
