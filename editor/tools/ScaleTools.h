#pragma once

#include "editor/tools/TransformTool.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Quaternion.h"

class GizmoShape;

// What the two scale tools share: reading the selection's scale, the return to a scale of 1 ("scale
// tool/reset") and building their gizmos again when the selection changes. Each tool keeps its own scale
// (the one it sends) and start scale (the one a drag starts from).
class ScaleTool : public TransformTool
{
protected:
    virtual void BuildGizmos() = 0;
    // Reads the selection's scale as the scale and the start scale.
    static void StartFromSelection(Vector3& scale, Vector3& startScale);
    // The reset (both scales become reset, which is sent) or the rebuild, when the id is one of theirs;
    // true then.
    bool ResetOrRebuild(std::uint32_t id, const Vector3& reset, Vector3& scale, Vector3& startScale);
};

// Scales the selection on the screen: squares 50 pixels right of the pivot ("scale x 2d", red) and
// below it ("scale y 2d", green) scale along x and y by how far they are dragged (100 pixels a unit),
// the square on the pivot ("scale all 2d", white) both by its distance from the pivot over 100. Each
// step sends "set scale" and hands the Editor the value as text ("%1.3f\n").
class ScaleTool2D : public ScaleTool
{
public:
    ScaleTool2D();
    ~ScaleTool2D() override;

protected:
    void HandleNotification(std::uint32_t id, const Variant& value) override;
    void BuildGizmos() override;

private:
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    Vector3 m_startScale{1.0f, 1.0f, 1.0f};
};

// Scales the selection in the world: boxes one gizmo unit along the selection's turned x, y and z axes
// ("scale x", "scale y", "scale z") scale along them by how far they are dragged in gizmo units; the
// white box on the pivot ("scale all") scales all three by its drag up the view; the "RESET" icon
// sends "scale tool/reset", which scales back to 1. No component is sent below 1.1920929e-7.
class ScaleTool3D : public ScaleTool
{
public:
    static constexpr float SMALLEST_SCALE = 1.1920929e-7f;

    ScaleTool3D();
    ~ScaleTool3D() override;

    const Vector3& GetScale() const { return m_scale; }

    // Places the axis boxes along the selection's turned axes and the reset icon beside the pivot, then
    // updates the gizmos.
    bool Update(float dt) override;
    // Keeps the view drawn with for the "scale all" box.
    void Render() override;

protected:
    void HandleNotification(std::uint32_t id, const Variant& value) override;
    // The axis boxes and the reset icon stay where Update placed them; only the "scale all" box sits on
    // the pivot. Moving every shape onto the pivot after placing them would stack the four boxes on one
    // spot, where no axis could be picked.
    Vector3 PlaceShape(const EditorGizmo& gizmo, const Vector3& pivot) override;
    void BuildGizmos() override;

private:
    // The scale along one of the turned axes for the box dragged to the position.
    void ScaleAlong(int axis, const Vector3& moved, const Vector3& pivot, const Quaternion& rotation);

    GizmoShape* m_axisBoxes[3] = {nullptr, nullptr, nullptr};
    GizmoShape* m_resetIcon = nullptr;
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    Vector3 m_startScale{1.0f, 1.0f, 1.0f};
    Matrix4 m_view;
};
