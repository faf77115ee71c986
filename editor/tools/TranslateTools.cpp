/*
 * Moves the selection by dragging gizmos and records each finished move for undo. The start
 * position is read when a drag starts, each step after that sends a new position and takes the
 * gizmos along, and the end of the drag compares the two ends. The 2D and 3D tools differ only in
 * the gizmos they build; the base class handles the notifications for both.
 */
#include "editor/tools/TranslateTools.h"

#include "data/serialization/Factory.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorEvents.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoKeyActions.h"
#include "editor/gizmos/GizmoMouseActions.h"
#include "editor/gizmos/GizmoShapes2D.h"
#include "editor/gizmos/TranslationGizmos.h"
#include "editor/undo/UndoManager.h"
#include "editor/undo/UndoPositionChange.h"
#include "foundation/math/Quaternion.h"

#include <memory>

FACTORY_REGISTER(EditorTool, TranslateTool2D);
FACTORY_REGISTER(EditorTool, TranslateTool3D);

namespace
{
constexpr float kTranslateScreenSide = 20.0f;

Vector3 SelectionPosition()
{
    Vector3 position;
    Editor::GetInstance()->SendGet("get position", position);
    return position;
}
} // namespace

// Called from the constructors of the concrete tools, where BuildGizmos already resolves to their
// own override. Called from this class's constructor it would reach the pure virtual one.
void TranslateTool::Start()
{
    BuildGizmos();
    m_startPosition = SelectionPosition();
}

void TranslateTool::HandleNotification(std::uint32_t id, const Variant& value)
{
    if (ToolCommands::Is(id, EditorEvents::DRAG_STARTED))
    {
        // Read again for each drag, as the selection may have moved since the tool was made or
        // last dragged.
        m_startPosition = SelectionPosition();
        return;
    }
    if (ToolCommands::Is(id, EditorEvents::DRAG_ENDED))
    {
        // BuildGizmos only adds gizmos, so the old set has to go first or both would be there.
        ClearGizmos();
        BuildGizmos();
        const Vector3 ended = SelectionPosition();
        // A drag that ends exactly where it began leaves no undo step. Push only records the
        // command, since the drag steps have already moved the selection.
        if (ended != m_startPosition)
            UndoManager::GetInstance()->Push(std::make_unique<UndoPositionChange>(m_startPosition, ended));
        return;
    }
    if (!ToolCommands::Is(id, EditorEvents::GIZMO_MOVED))
        return;
    const std::optional<Vector3> moved = ToolCommands::MovedPosition(value);
    if (!moved)
        return;
    Editor::GetInstance()->SendSet("set position", *moved);
    // The gizmos are moved rather than built again, which would replace the one being dragged in
    // the middle of its drag.
    MoveGizmosTo(*moved);
}

TranslateTool2D::TranslateTool2D()
{
    Start();
}

TranslateTool2D::~TranslateTool2D()
{
    ClearGizmos();
}

void TranslateTool2D::BuildGizmos()
{
    const Vector3 pivot = SelectionPosition();
    // The line inputs get the pivot with z set to 0, matching the flat arrows, while the screen
    // square's plane input below takes the pivot with its z unchanged.
    const Vector3 screenPivot(pivot.x, pivot.y, 0.0f);
    struct Arrow
    {
        const char* gizmo;
        Vector3 direction;
        Color32 colour;
        const char* parameter;
        const char* label;
        GizmoActionKeyboardInput::KeyPair pair;
    };
    const Arrow arrows[2] = {
        {"translate x", Vector3::UnitX, GizmoColours::Red, "position x", "x", GizmoActionKeyboardInput::HORIZONTAL},
        {"translate y", Vector3::UnitY, GizmoColours::Green, "position y", "y", GizmoActionKeyboardInput::VERTICAL},
    };
    for (const Arrow& arrow : arrows)
    {
        auto* gizmo = new EditorGizmo(arrow.gizmo,
                                      new GizmoShapeSegment2D(Vector2(pivot.x, pivot.y),
                                                              Vector2(arrow.direction.x, arrow.direction.y), arrow.colour),
                                      false);
        gizmo->AddAction(new GizmoActionMouseLineInput2D(screenPivot, arrow.direction));
        gizmo->AddAction(new GizmoActionNumericInput(arrow.parameter, arrow.label, ""));
        auto* keys = new GizmoActionKeyboardInput(arrow.parameter);
        keys->SetKeyPair(arrow.pair);
        keys->SetWorksWhenInactive(true);
        gizmo->AddAction(keys);
        AddGizmo(gizmo, true);
    }
    auto* screen = new EditorGizmo(
        "translate screen",
        new GizmoShapeRectangle(pivot.x, pivot.y, kTranslateScreenSide, kTranslateScreenSide, GizmoColours::White), false);
    screen->AddAction(new GizmoActionMousePlaneInput2D(pivot, Vector3::UnitZ, true));
    AddGizmo(screen, true);
}

TranslateTool3D::TranslateTool3D()
{
    Start();
}

TranslateTool3D::~TranslateTool3D()
{
    ClearGizmos();
}

void TranslateTool3D::BuildGizmos()
{
    AddTranslationGizmos(*this, SelectionPosition(), Quaternion());
}
