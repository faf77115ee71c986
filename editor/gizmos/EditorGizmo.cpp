/*
 * Ties a shape and its actions to one gizmo, telling them their owner as they arrive, then passes
 * drawing to the shape and notifications to the actions.
 */
#include "editor/gizmos/EditorGizmo.h"

#include "editor/gizmos/GizmoAction.h"
#include "editor/gizmos/GizmoShape.h"

void GizmoShape::Draw(bool /*highlighted*/) {}

EditorGizmo::EditorGizmo(const String& name, GizmoShape* shape, bool drawOnlyWhenHighlighted)
    : m_name(name), m_shape(shape), m_drawOnlyWhenHighlighted(drawOnlyWhenHighlighted)
{
    m_shape->SetOwner(this);
}

EditorGizmo::~EditorGizmo()
{
    // Left alone, members die in reverse order of declaration, the actions before the shape; the
    // explicit reset turns that round.
    m_shape.reset();
    m_actions.clear();
}

void EditorGizmo::Draw()
{
    const bool highlighted = IsHighlighted(false);
    if (m_drawOnlyWhenHighlighted && !highlighted)
        return;
    m_shape->Draw(highlighted);
}

void EditorGizmo::AddAction(GizmoAction* action)
{
    action->SetOwner(this);
    m_actions.emplace_back(action);
}

std::int32_t EditorGizmo::Notify(std::uint32_t id, const Variant& value)
{
    for (const std::unique_ptr<GizmoAction>& action : m_actions)
        if (const std::int32_t answer = action->Notify(id, value); answer != 0)
            return answer;
    return 0;
}
