/*
 * Owns a tool's gizmos and takes them through each frame. Update reads the selection's position
 * into the pivot shared by all tools, places the shapes and updates their actions; Render then
 * derives the gizmo scale from that pivot and the current matrices, and draws. A scale computed in
 * Render is therefore what the next Update sees through GetGizmoScale.
 */
#include "editor/tools/EditorTool.h"

#include "editor/core/Editor.h"
#include "editor/core/EditorRegistries.h"
#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/GizmoAction.h"
#include "editor/gizmos/GizmoShape.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "foundation/text/Variant.h"
#include "render/shaders/MatrixStack.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kSmallestGizmoScale = 0.01f;

// The projected point after the division by w.
Vector3 ProjectedPoint(const Matrix4& projection, const Vector3& point)
{
    const Vector4 clip = projection.Transform(Vector4(point.x, point.y, point.z, 1.0f));
    return Vector3(clip.x, clip.y, clip.z) / clip.w;
}
} // namespace

EditorTool::~EditorTool()
{
    // Derived tools clear in their own destructors too, because gizmo actions may point at their
    // members, such as the angles of the rotate tools; the list is then already empty here.
    ClearGizmos();
}

bool EditorTool::Update(float dt)
{
    UpdateGizmos(dt);
    return true;
}

void EditorTool::Render()
{
    ComputeGizmoScale();
    DrawGizmos();
}

std::int32_t EditorTool::Notify(std::uint32_t /*id*/, const Variant& /*value*/)
{
    return 0;
}

// Projects the pivot and a point one view unit to its side, then divides the gizmo size by the
// distance between them, so gizmos look equally large near and far: size 0.2 over a distance of
// 0.05 gives scale 4.
void EditorTool::ComputeGizmoScale()
{
    const MatrixStack& matrices = *MatrixStack::GetInstance();
    const Vector3 atPivot = matrices.GetView().TransformPoint(ToolPivot());
    const Vector3 nearPivot = ProjectedPoint(matrices.GetProjection(), atPivot);
    const Vector3 oneToTheSide = ProjectedPoint(matrices.GetProjection(), atPivot + Vector3::UnitX);
    float scale = Editor::GetInstance()->GetGizmoSize();
    const float squared = (oneToTheSide - nearPivot).LengthSquared();
    // Holds for any positive finite length; at zero the undivided gizmo size stays.
    if (squared > 1e-6f * std::fabs(squared))
        scale /= std::sqrt(squared);
    m_gizmoScale = std::max(scale, kSmallestGizmoScale);
    if (!m_keepGizmoSize)
        for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
            gizmo->GetShape().SetScale(m_gizmoScale);
}

void EditorTool::AddGizmo(EditorGizmo* gizmo, bool offerRegisteredActions)
{
    gizmo->SetTool(this);
    m_gizmos.emplace_back(gizmo);
    if (!offerRegisteredActions)
        return;
    for (const auto& [name, create] : GizmoActionRegistry::GetOrCreateForEditorTool().GetEntries())
    {
        // The action is owned here until the gizmo takes it, so one with a negative score is
        // destroyed at the end of the pass. Actions the caller added before AddGizmo stay ahead of
        // these.
        std::unique_ptr<GizmoAction> action(create());
        if (action->Score(*gizmo) >= 0)
            gizmo->AddAction(action.release());
    }
}

EditorGizmo* EditorTool::GetActiveGizmo() const
{
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
        if (gizmo->IsActive())
            return gizmo.get();
    return nullptr;
}

void EditorTool::NotifyGizmos(std::uint32_t id, const Variant& value)
{
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
        gizmo->Notify(id, value);
}

void EditorTool::ClearGizmos()
{
    m_gizmos.clear();
}

void EditorTool::UpdateGizmos(float dt)
{
    Editor::GetInstance()->SendGet("get position", ToolPivot());
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
    {
        // The shape is placed before its actions run, so they work with this frame's position.
        gizmo->GetShape().SetPosition(PlaceShape(*gizmo, ToolPivot()));
        for (const std::unique_ptr<GizmoAction>& action : gizmo->GetActions())
            action->Update(dt);
    }
}

void EditorTool::DrawGizmos()
{
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
    {
        gizmo->Draw();
        for (const std::unique_ptr<GizmoAction>& action : gizmo->GetActions())
            action->Draw();
    }
}

void EditorTool::MoveGizmosTo(const Vector3& position)
{
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
        gizmo->GetShape().SetPosition(position);
}

void EditorTool::OffsetGizmos(const Vector3& offset, const char* name)
{
    // The offset adds to the present position and lasts until UpdateGizmos places the shape again.
    for (const std::unique_ptr<EditorGizmo>& gizmo : m_gizmos)
        if (name == nullptr || gizmo->GetName().Compare(name) == 0)
            gizmo->GetShape().SetPosition(gizmo->GetShape().GetPosition() + offset);
}

Vector3& EditorTool::ToolPivot()
{
    static Vector3 pivot = Vector3::Zero;
    return pivot;
}

bool ToolCommands::Is(std::uint32_t id, const char* eventName)
{
    return id == Editor::GetEventId(eventName);
}

std::optional<Vector3> ToolCommands::MovedPosition(const Variant& value)
{
    if (!value.Holds<Vector3>())
        return std::nullopt;
    // The cast relies on the type check above.
    return *static_cast<const Vector3*>(value.GetValue());
}
