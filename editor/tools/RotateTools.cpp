#include "editor/tools/RotateTools.h"

#include "data/serialization/Factory.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoKeyActions.h"
#include "editor/gizmos/GizmoMouseActions.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "foundation/math/Scalar.h"

FACTORY_REGISTER(EditorTool, RotateTool2D);
FACTORY_REGISTER(EditorTool, RotateTool3D);

namespace
{
constexpr float kRotate2DRadius = 80.0f;

struct RotateRing
{
    const char* gizmo;
    const char* command;
    // Index of the angle (x 0, y 1, z 2).
    int axis;
    Quaternion rotation;
    Color32 colour;
};

// In the order the tool adds them; a notification turns about the axis of the one ring that is active.
const RotateRing kRotateRings[3] = {
    {"rotate y", "set rotation y", 1, Quaternion(), GizmoColours::Green},
    {"rotate z", "set rotation z", 2, Quaternion(Vector3::UnitX, -HalfPi), GizmoColours::Blue},
    {"rotate x", "set rotation x", 0, Quaternion(Vector3::UnitZ, HalfPi), GizmoColours::Red},
};
} // namespace

RotateTool2D::RotateTool2D()
{
    Editor& editor = *Editor::GetInstance();
    editor.SendGet("get rotation z", m_angle);
    // The turn sent is the angle's change from here on: starting from 0 would turn the selection once more
    // by the angle it already has at the first drag.
    m_appliedAngle = m_angle;
    Vector3 pivot;
    editor.SendGet("get position", pivot);
    auto* gizmo = new EditorGizmo("rotate 2d", new GizmoShapeCircle2D(Vector2(pivot.x, pivot.y), kRotate2DRadius, GizmoColours::Red), false);
    gizmo->AddAction(new GizmoActionMouseCircleInput2D(pivot, 1.0f, Quaternion(Vector3::UnitX, -HalfPi), &m_angle));
    gizmo->AddAction(new GizmoActionNumericInput("rotation z", "z", "degree"));
    AddGizmo(gizmo, true);
}

RotateTool2D::~RotateTool2D()
{
    ClearGizmos();
}

void RotateTool2D::HandleNotification(std::uint32_t id, const Variant& /*value*/)
{
    if (!ToolCommands::Is(id, EditorEvents::GIZMO_MOVED) || !IsActiveGizmo("rotate 2d"))
        return;
    Editor::GetInstance()->SendSet("set rotation z", SnapToolAngle(m_angle - m_appliedAngle));
    m_appliedAngle = m_angle;
}

RotateTool3D::RotateTool3D()
{
    Vector3 pivot;
    Editor::GetInstance()->SendGet("get position", pivot);
    for (const RotateRing& ring : kRotateRings)
    {
        auto* gizmo = new EditorGizmo(ring.gizmo, new GizmoShapeCircle3D(pivot, 1.0f, ring.rotation, ring.colour), false);
        // The y ring's drag runs the other way round its plane.
        const Quaternion dragRotation = ring.axis == 1 ? Quaternion(Vector3::UnitX, Pi) : ring.rotation;
        gizmo->AddAction(new GizmoActionMouseCircleInput3D(pivot, 1.0f, dragRotation, &m_angles[ring.axis]));
        if (ring.axis == 1)
        {
            gizmo->AddAction(new GizmoActionNumericInput("rotation y", "y", "degree"));
            auto* keys = new GizmoActionKeyboardInput("rotation y");
            keys->SetWorksWhenInactive(true);
            gizmo->AddAction(keys);
        }
        AddGizmo(gizmo, true);
    }
}

RotateTool3D::~RotateTool3D()
{
    ClearGizmos();
}

void RotateTool3D::HandleNotification(std::uint32_t id, const Variant& /*value*/)
{
    if (!ToolCommands::Is(id, EditorEvents::GIZMO_MOVED))
        return;
    for (const RotateRing& ring : kRotateRings)
    {
        if (!IsActiveGizmo(ring.gizmo))
            continue;
        Editor::GetInstance()->SendSet(ring.command, SnapToolAngle(m_angles[ring.axis] - m_appliedAngles[ring.axis]));
        m_appliedAngles[ring.axis] = m_angles[ring.axis];
        return;
    }
}
