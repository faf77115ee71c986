/*
 * Turns drags on the scale handles into "set scale" commands for the selection. Each tool builds
 * its gizmos around the selection's position, and HandleNotification converts the moved position a
 * gizmo reports into a scale. That result is computed from the start scale, not from the previous
 * step, so many small drag steps do not compound. ScaleTool holds what both tools share: reading
 * the start scale, resetting it and rebuilding the gizmos. The 3D tool also keeps raw pointers to
 * some of its shapes and the view last drawn with, which its placing and its uniform scaling rely
 * on.
 */
#include "editor/tools/ScaleTools.h"

#include "data/serialization/Factory.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoKeyActions.h"
#include "editor/gizmos/GizmoMouseActions.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "foundation/text/String.h"
#include "render/shaders/MatrixStack.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

FACTORY_REGISTER(EditorTool, ScaleTool2D);
FACTORY_REGISTER(EditorTool, ScaleTool3D);

namespace
{
// Used both to place the handles and to read their drags, so that a handle at rest means factor 1.
constexpr float kScale2DHandleOffset = 50.0f;
constexpr float kScale2DHandleSide = 20.0f;
// Pixels of drag per unit of scale.
constexpr float kScale2DPixelsPerUnit = 100.0f;
constexpr float kScale3DBoxSide = 0.15f;
constexpr float kResetIconRadius = 0.1f;
constexpr float kResetIconOffset = -0.1f;
const Color32 kResetIconColour(64, 128, 255, 128);
// The 2D tool's reset leaves no depth scale.
const Vector3 kScale2DReset(1.0f, 1.0f, 0.0f);

// Indexed by axis (x 0, y 1, z 2), in step with m_axisBoxes and the components of the scale.
const char* const kScale3DAxisGizmos[3] = {"scale x", "scale y", "scale z"};

float ClampScale(float value)
{
    // The upper limit also turns an infinite result into a finite one.
    return std::clamp(value, ScaleTool3D::SMALLEST_SCALE, FLT_MAX);
}

Vector3 Unit(int axis)
{
    // The axis has to be 0, 1 or 2.
    const Vector3 units[3] = {Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ};
    return units[axis];
}

void ShowScaleText(const char* format, float a, float b = 0.0f, float c = 0.0f)
{
    Editor::GetInstance()->ShowValueText(String::Format(format, static_cast<double>(a), static_cast<double>(b),
                                                        static_cast<double>(c)));
}
} // namespace

void ScaleTool::StartFromSelection(Vector3& scale, Vector3& startScale)
{
    Editor::GetInstance()->SendGet("get scale", scale);
    startScale = scale;
}

bool ScaleTool::ResetOrRebuild(std::uint32_t id, const Vector3& reset, Vector3& scale, Vector3& startScale)
{
    if (ToolCommands::Is(id, EditorEvents::SCALE_TOOL_RESET))
    {
        // Both scales take the reset value, so the next drag starts from it and not from the scale
        // before the reset.
        scale = reset;
        startScale = reset;
        Editor::GetInstance()->SendSet("set scale", scale);
        return true;
    }
    if (!ToolCommands::Is(id, EditorEvents::REBUILD_GIZMOS))
        return false;
    // The old gizmos go first, or the new set would be added beside them. The scales are left
    // alone, while BuildGizmos reads the selection's position again.
    ClearGizmos();
    BuildGizmos();
    return true;
}

ScaleTool2D::ScaleTool2D()
{
    // Called from this constructor because a call from the base class's constructor would not
    // reach this version.
    BuildGizmos();
    StartFromSelection(m_scale, m_startScale);
}

ScaleTool2D::~ScaleTool2D()
{
    ClearGizmos();
}

void ScaleTool2D::BuildGizmos()
{
    Vector3 pivot;
    Editor::GetInstance()->SendGet("get position", pivot);
    const Vector3 screenPivot(pivot.x, pivot.y, 0.0f);
    struct Handle
    {
        const char* gizmo;
        float x;
        float y;
        Color32 colour;
        const char* parameter;
        const char* label;
        Vector3 direction;
    };
    // With the pivot at (200, 100) the x handle sits at (250, 100) and the y handle at (200, 150).
    const Handle handles[2] = {
        {"scale x 2d", pivot.x + kScale2DHandleOffset, pivot.y, GizmoColours::Red, "scale x", "x", Vector3::UnitX},
        {"scale y 2d", pivot.x, pivot.y + kScale2DHandleOffset, GizmoColours::Green, "scale y", "y", Vector3::UnitY},
    };
    for (const Handle& handle : handles)
    {
        auto* gizmo = new EditorGizmo(
            handle.gizmo, new GizmoShapeRectangle(handle.x, handle.y, kScale2DHandleSide, kScale2DHandleSide, handle.colour),
            false);
        gizmo->AddAction(new GizmoActionMouseLineInput2D(screenPivot, handle.direction));
        gizmo->AddAction(new GizmoActionNumericInput(handle.parameter, handle.label, ""));
        auto* keys = new GizmoActionKeyboardInput(handle.parameter);
        keys->SetWorksWhenInactive(true);
        gizmo->AddAction(keys);
        AddGizmo(gizmo, true);
    }
    auto* all = new EditorGizmo(
        "scale all 2d", new GizmoShapeRectangle(pivot.x, pivot.y, kScale2DHandleSide, kScale2DHandleSide, GizmoColours::White),
        false);
    all->AddAction(new GizmoActionMousePlaneInput2D(pivot, Vector3::UnitZ, true));
    AddGizmo(all, true);
}

void ScaleTool2D::HandleNotification(std::uint32_t id, const Variant& value)
{
    // Reset and rebuild are dealt with first, since they need no moved position; anything else
    // that is not a gizmo move is ignored.
    if (ResetOrRebuild(id, kScale2DReset, m_scale, m_startScale) || !ToolCommands::Is(id, EditorEvents::GIZMO_MOVED))
        return;
    const std::optional<Vector3> moved = ToolCommands::MovedPosition(value);
    if (!moved)
        return;
    Editor& editor = *Editor::GetInstance();
    Vector3 pivot;
    editor.SendGet("get position", pivot);
    if (IsActiveGizmo("scale x 2d"))
    {
        // Taking off the handle's own offset leaves the pixels dragged. With the pivot at 200, a
        // handle moved to 300 gives (300 - 200 - 50) / 100 + 1 = 1.5, so a start scale of 2
        // becomes 3. The factor reaches 0 at 150, 50 pixels past the pivot on the other side.
        m_scale.x = ((moved->x - pivot.x - kScale2DHandleOffset) / kScale2DPixelsPerUnit + 1.0f) * m_startScale.x;
        ShowScaleText("%1.3f\n", m_scale.x);
    }
    else if (IsActiveGizmo("scale y 2d"))
    {
        m_scale.y = ((moved->y - pivot.y - kScale2DHandleOffset) / kScale2DPixelsPerUnit + 1.0f) * m_startScale.y;
        ShowScaleText("%1.3f\n", m_scale.y);
    }
    else if (IsActiveGizmo("scale all 2d"))
    {
        // The distance from the pivot is the factor, whatever its direction: 100 pixels give the
        // start scale, 50 give half of it. Depth is left unchanged.
        const float factor = (*moved - pivot).Length() / kScale2DPixelsPerUnit;
        m_scale.x = m_startScale.x * factor;
        m_scale.y = m_startScale.y * factor;
        ShowScaleText("%1.3f %1.3f\n", m_scale.x, m_scale.y);
    }
    // The whole vector is sent, so components that are not being dragged go out with their last
    // values.
    editor.SendSet("set scale", m_scale);
}

ScaleTool3D::ScaleTool3D()
{
    BuildGizmos();
    StartFromSelection(m_scale, m_startScale);
    // Gives HandleNotification a view to measure with before the first Render.
    m_view = MatrixStack::GetInstance()->GetView();
}

ScaleTool3D::~ScaleTool3D()
{
    ClearGizmos();
}

void ScaleTool3D::BuildGizmos()
{
    Editor& editor = *Editor::GetInstance();
    Vector3 pivot;
    Quaternion rotation;
    editor.SendGet("get position", pivot);
    editor.SendGet("get rotation", rotation);
    const Vector3 boxSize(kScale3DBoxSide, kScale3DBoxSide, kScale3DBoxSide);
    const Color32 colours[3] = {GizmoColours::Red, GizmoColours::Green, GizmoColours::Blue};
    const char* const parameters[3] = {"scale x", "scale y", "scale z"};
    const char* const labels[3] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The handles follow the selection's own axes, so each direction is turned with it. The
        // distance of one unit used here is replaced by the gizmo scale in Update.
        const Vector3 direction = rotation.Rotate(Unit(axis));
        auto* box = new GizmoShapeBox(pivot + direction, Vector3::Zero, boxSize, rotation, colours[axis]);
        // A plain pointer into a shape handed to the gizmo: it is valid until ClearGizmos, and a
        // rebuild sets it again.
        m_axisBoxes[axis] = box;
        auto* gizmo = new EditorGizmo(kScale3DAxisGizmos[axis], box, false);
        gizmo->AddAction(new GizmoActionMouseLineInput3D(pivot, direction));
        gizmo->AddAction(new GizmoActionNumericInput(parameters[axis], labels[axis], ""));
        // There are two key pairs, horizontal for x and vertical for y, so z gets no keys.
        if (axis < 2)
        {
            auto* keys = new GizmoActionKeyboardInput(parameters[axis]);
            keys->SetKeyPair(axis == 0 ? GizmoActionKeyboardInput::HORIZONTAL : GizmoActionKeyboardInput::VERTICAL);
            keys->SetWorksWhenInactive(true);
            gizmo->AddAction(keys);
        }
        AddGizmo(gizmo, true);
    }
    auto* all = new EditorGizmo("scale all", new GizmoShapeBox(pivot, Vector3::Zero, boxSize, Quaternion(), GizmoColours::White),
                                false);
    all->AddAction(new GizmoActionMousePlaneInput3D(Vector3::Zero, Vector3::Zero, true));
    AddGizmo(all, true);
    m_resetIcon = new GizmoShapeIcon3D(pivot, kResetIconRadius, kResetIconColour, "RESET");
    auto* reset = new EditorGizmo("reset", m_resetIcon, false);
    // The button's message comes back to HandleNotification, where ResetOrRebuild acts on it.
    reset->AddAction(new GizmoActionMessageButton(EditorEvents::SCALE_TOOL_RESET));
    AddGizmo(reset, true);
}

bool ScaleTool3D::Update(float dt)
{
    Editor& editor = *Editor::GetInstance();
    Vector3 pivot;
    Quaternion rotation;
    editor.SendGet("get position", pivot);
    editor.SendGet("get rotation", rotation);
    const float scale = GetGizmoScale();
    for (int axis = 0; axis < 3; ++axis)
        m_axisBoxes[axis]->SetPosition(pivot + rotation.Rotate(Unit(axis)) * scale);
    // These positions have to be set before the base update, which places shapes through
    // PlaceShape and would otherwise hand back last frame's positions.
    m_resetIcon->SetPosition(pivot + Vector3(kResetIconOffset, kResetIconOffset, kResetIconOffset) * scale);
    return TransformTool::Update(dt);
}

Vector3 ScaleTool3D::PlaceShape(const EditorGizmo& gizmo, const Vector3& pivot)
{
    const GizmoShape& shape = gizmo.GetShape();
    // Shapes that Update has placed are recognised by address and keep their position; the default
    // would pull them all onto the pivot. The white box is not among them and follows the pivot.
    const bool placed = &shape == m_axisBoxes[0] || &shape == m_axisBoxes[1] || &shape == m_axisBoxes[2] ||
                        &shape == m_resetIcon;
    return placed ? shape.GetPosition() : pivot;
}

void ScaleTool3D::Render()
{
    TransformTool::Render();
    // Kept so that a drag handled between frames is measured in the view the gizmos were last
    // drawn with.
    m_view = MatrixStack::GetInstance()->GetView();
}

void ScaleTool3D::ScaleAlong(int axis, const Vector3& moved, const Vector3& pivot, const Quaternion& rotation)
{
    // The share of the turned axis that lies along its own world axis, which is the component the
    // drag is read from.
    const float along = rotation.Rotate(Unit(axis))[axis];
    // An axis turned square to its own world axis has no such component to divide by: the scale stays.
    if (along == 0.0f)
        return;
    // Dividing by the gizmo scale and then by that share gives the distance along the turned axis
    // in handle lengths. With gizmo scale 4, an axis turned by 60 degrees (share 0.5) and a move
    // of 4, this is 4 / 4 / 0.5 = 2, so a start scale of 1.5 becomes 3.
    const float value = ((moved[axis] - pivot[axis]) / GetGizmoScale()) / along * m_startScale[axis];
    // The absolute value keeps the scale positive when the handle is dragged through the pivot to
    // the other side.
    m_scale[axis] = ClampScale(std::fabs(value));
    ShowScaleText("%1.3f\n", m_scale[axis]);
}

void ScaleTool3D::HandleNotification(std::uint32_t id, const Variant& value)
{
    if (ResetOrRebuild(id, Vector3::One, m_scale, m_startScale) || !ToolCommands::Is(id, EditorEvents::GIZMO_MOVED))
        return;
    const std::optional<Vector3> moved = ToolCommands::MovedPosition(value);
    if (!moved)
        return;
    Editor& editor = *Editor::GetInstance();
    Vector3 pivot;
    Quaternion rotation;
    editor.SendGet("get position", pivot);
    editor.SendGet("get rotation", rotation);
    for (int axis = 0; axis < 3; ++axis)
        if (IsActiveGizmo(kScale3DAxisGizmos[axis]))
            ScaleAlong(axis, *moved, pivot, rotation);
    if (IsActiveGizmo("scale all"))
    {
        // The drag counts by its height in the view, in units of the gizmo scale: 2 view units up
        // at gizmo scale 4 give 0.5. It is added, not multiplied, so a start of (1, 2, 3) becomes
        // (1.5, 2.5, 3.5).
        const float up = (m_view.TransformPoint(*moved).y - m_view.TransformPoint(pivot).y) / GetGizmoScale();
        for (int axis = 0; axis < 3; ++axis)
            m_scale[axis] = ClampScale(m_startScale[axis] + up);
        ShowScaleText("%1.3f %1.3f %1.3f\n", m_scale.x, m_scale.y, m_scale.z);
    }
    editor.SendSet("set scale", m_scale);
}
