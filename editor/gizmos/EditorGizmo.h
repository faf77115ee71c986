#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <memory>
#include <vector>

class EditorTool;
class GizmoAction;
class GizmoShape;
class Variant;

// One on-screen handle of an editor tool: a name the tool tells it by, one shape (where it is, how it
// is drawn, whether the mouse hits it) and the input actions that drag or press it. The gizmo owns its
// shape and actions and deletes the shape first. Active means its actions react to the mouse; hovered
// that the mouse is over it. Whoever reads the hit tests decides which gizmo is active or hovered.
//
//   auto* gizmo = new EditorGizmo("translate x", new GizmoShapeSegment3D(...), false);
//   gizmo->AddAction(new GizmoActionMouseLineInput3D(origin, direction));
//   tool.AddGizmo(gizmo, true);
class EditorGizmo
{
public:
    // Takes the shape and makes itself its owner.
    EditorGizmo(const String& name, GizmoShape* shape, bool drawOnlyWhenHighlighted);
    virtual ~EditorGizmo();
    EditorGizmo(const EditorGizmo&) = delete;
    EditorGizmo& operator=(const EditorGizmo&) = delete;

    // The shape in the highlight colour while highlighted; nothing while not when the gizmo draws only
    // when highlighted.
    virtual void Draw();
    virtual void Activate() { m_active = true; }
    virtual void Deactivate() { m_active = false; }
    virtual bool IsActive() const { return m_active; }
    virtual void SetHovered(bool hovered) { m_hovered = hovered; }
    // Active (unless hoverOnly) or hovered.
    virtual bool IsHighlighted(bool hoverOnly) const { return (m_active && !hoverOnly) || m_hovered; }

    // Takes the action and makes itself its owner; actions run in the order added.
    void AddAction(GizmoAction* action);
    // Hands the notification to the actions in order until one answers non-zero; that answer, or 0.
    std::int32_t Notify(std::uint32_t id, const Variant& value);

    const String& GetName() const { return m_name; }
    GizmoShape& GetShape() const { return *m_shape; }
    const std::vector<std::unique_ptr<GizmoAction>>& GetActions() const { return m_actions; }
    EditorTool* GetTool() const { return m_tool; }
    void SetTool(EditorTool* tool) { m_tool = tool; }

private:
    String m_name;
    std::unique_ptr<GizmoShape> m_shape;
    bool m_active = false;
    bool m_hovered = false;
    bool m_drawOnlyWhenHighlighted;
    EditorTool* m_tool = nullptr;
    std::vector<std::unique_ptr<GizmoAction>> m_actions;
};
