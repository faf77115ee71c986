/*
 * Builds the handles for moving a selection from two tables, one of arrows and one of squares.
 * Each row becomes a gizmo with a shape and its input actions, and is then handed to the tool.
 * Axes are turned by the rotation once, when the gizmos are made.
 */
#include "editor/gizmos/TranslationGizmos.h"

#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoDrawScopes.h"
#include "editor/gizmos/GizmoKeyActions.h"
#include "editor/gizmos/GizmoMouseActions.h"
#include "editor/gizmos/GizmoShapes3D.h"
#include "editor/tools/EditorTool.h"
#include "foundation/math/Quaternion.h"

namespace
{
// In units of the shape's scale, like the arrows' length of 1: at scale 2 a square has sides of
// 0.6 beside an arrow of 2.
constexpr float kTranslateQuadSide = 0.3f;

struct TranslateAxis
{
    const char* gizmo;
    Vector3 axis;
    Color32 colour;
    const char* parameter;
    const char* label;
    // Whether a key pair steps it, and which.
    bool keys;
    GizmoActionKeyboardInput::KeyPair pair;
};

struct TranslatePlane
{
    const char* gizmo;
    Vector3 u;
    Vector3 v;
    Vector3 normal;
    Color32 colour;
};

// The pair in the y row is never read, since its keys flag is false.
const TranslateAxis kTranslateAxes[3] = {
    {"translate x", Vector3::UnitX, GizmoColours::Red, "position x", "x", true, GizmoActionKeyboardInput::HORIZONTAL},
    {"translate y", Vector3::UnitY, GizmoColours::Green, "position y", "y", false, GizmoActionKeyboardInput::HORIZONTAL},
    {"translate z", Vector3::UnitZ, GizmoColours::Blue, "position z", "z", true, GizmoActionKeyboardInput::VERTICAL},
};

const TranslatePlane kTranslatePlanes[3] = {
    {"translate xz", Vector3::UnitX, Vector3::UnitZ, Vector3::UnitY, GizmoColours::Red},
    {"translate yz", Vector3::UnitY, Vector3::UnitZ, Vector3::UnitX, GizmoColours::Green},
    {"translate xy", Vector3::UnitX, Vector3::UnitY, Vector3::UnitZ, GizmoColours::Blue},
};
} // namespace

void AddTranslationGizmos(EditorTool& tool, const Vector3& position, const Quaternion& rotation)
{
    for (const TranslateAxis& axis : kTranslateAxes)
    {
        const Vector3 direction = rotation.Rotate(axis.axis);
        auto* gizmo = new EditorGizmo(axis.gizmo, new GizmoShapeSegment3D(position, direction, axis.colour, true, false), false);
        // The drag line gets the direction as it is, although the arrow may be drawn the other way
        // to face the viewer.
        gizmo->AddAction(new GizmoActionMouseLineInput3D(position, direction));
        gizmo->AddAction(new GizmoActionNumericInput(axis.parameter, axis.label, ""));
        if (axis.keys)
        {
            // Steps the same parameter as the numeric input above, so both change one value.
            auto* keys = new GizmoActionKeyboardInput(axis.parameter);
            keys->SetKeyPair(axis.pair);
            keys->SetWorksWhenInactive(true);
            gizmo->AddAction(keys);
        }
        tool.AddGizmo(gizmo, true);
    }
    for (const TranslatePlane& plane : kTranslatePlanes)
    {
        auto* gizmo = new EditorGizmo(plane.gizmo,
                                      new GizmoShapeQuad(position, rotation.Rotate(plane.u * kTranslateQuadSide),
                                                         rotation.Rotate(plane.v * kTranslateQuadSide), plane.colour, true),
                                      false);
        // The normal is turned like u and v, which keeps the drag plane in the plane of the
        // square.
        gizmo->AddAction(new GizmoActionMousePlaneInput3D(position, rotation.Rotate(plane.normal), false));
        tool.AddGizmo(gizmo, true);
    }
}
