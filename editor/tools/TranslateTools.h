#pragma once

#include "editor/tools/TransformTool.h"

// Moves the selection. Each drag step sends "set position" with where the gizmo was dragged and moves
// every gizmo there; a drag that ended away from where it started is recorded as one undo step, and
// the gizmos are built again where the selection now is.
class TranslateTool : public TransformTool
{
public:
    const Vector3& GetStartPosition() const { return m_startPosition; }

protected:
    // Builds the gizmos at the selection's position.
    virtual void BuildGizmos() = 0;
    // Builds the gizmos, then reads the start position.
    void Start();
    void HandleNotification(std::uint32_t id, const Variant& value) override;

private:
    Vector3 m_startPosition = Vector3::Zero;
};

// On the screen: arrows along x ("translate x", red) and y ("translate y", green), each also stepped
// by a key pair, and a white square on the pivot ("translate screen") that follows the cursor.
class TranslateTool2D : public TranslateTool
{
public:
    TranslateTool2D();
    ~TranslateTool2D() override;

protected:
    void BuildGizmos() override;
};

// In the world: the six translation gizmos (AddTranslationGizmos) at the pivot, unturned.
class TranslateTool3D : public TranslateTool
{
public:
    TranslateTool3D();
    ~TranslateTool3D() override;

protected:
    void BuildGizmos() override;
};
