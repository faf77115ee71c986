#pragma once

#include "foundation/math/Vector3.h"

class EditorGizmo;
struct Ray3;

// Where a gizmo's handle is, how it is drawn and whether the mouse is over it. 2D shapes work in screen
// pixels against the Editor's cursor and ignore the ray; 3D shapes work in world units against the pick
// ray and draw scaled by the shape's scale about their position. The owner gizmo sets itself.
//
//   float distance = 0.0f;
//   if (shape.HitTest(Editor::GetInstance()->GetPickRay(), distance)) gizmo.SetHovered(true);
class GizmoShape
{
public:
    GizmoShape() = default;
    virtual ~GizmoShape() = default;
    GizmoShape(const GizmoShape&) = delete;
    GizmoShape& operator=(const GizmoShape&) = delete;

    // True when the handle is under the cursor or ray, with the distance from the ray's origin to the
    // hit (0 for 2D shapes).
    virtual bool HitTest(const Ray3& ray, float& distance) = 0;
    // Draws the handle in the highlight colour or its own.
    virtual void Draw(bool highlighted);
    virtual void SetPosition(const Vector3& position) = 0;
    virtual Vector3 GetPosition() const = 0;
    virtual void SetScale(float scale) { m_scale = scale; }
    virtual float GetScale() const { return m_scale; }

    EditorGizmo* GetOwner() const { return m_owner; }
    void SetOwner(EditorGizmo* owner) { m_owner = owner; }

private:
    EditorGizmo* m_owner = nullptr;
    float m_scale = 1.0f;
};
