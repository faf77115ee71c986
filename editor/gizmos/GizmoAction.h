#pragma once

#include <cstdint>

class EditorGizmo;
class Variant;

// The input half of a gizmo: reads the mouse or the keyboard, works out what the user did with the
// handle and reports it to the gizmo's tool. The gizmo that adds an action owns it; the tool updates
// every action once a frame, draws it after the gizmos and forwards its notifications to it.
class GizmoAction
{
public:
    GizmoAction() = default;
    virtual ~GizmoAction() = default;
    GizmoAction(const GizmoAction&) = delete;
    GizmoAction& operator=(const GizmoAction&) = delete;

    // How well the action fits the gizmo; negative: not at all (a tool offering registered actions to a
    // new gizmo deletes those).
    virtual std::int32_t Score(EditorGizmo& /*gizmo*/) { return -1; }
    virtual bool Update(float dt) = 0;
    virtual void Draw() {}
    // Non-zero when the action took the notification.
    virtual std::int32_t Notify(std::uint32_t /*id*/, const Variant& /*value*/) { return 0; }

    EditorGizmo* GetOwner() const { return m_owner; }
    void SetOwner(EditorGizmo* owner) { m_owner = owner; }

private:
    EditorGizmo* m_owner = nullptr;
};
