#pragma once

#include "foundation/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class EditorGizmo;
class String;
class Variant;

// One way of working on the selection (selecting with a rubber band; moving, turning or scaling it in
// 2D or 3D). A transform tool builds gizmos around the selection's pivot, keeps their shapes on the
// pivot every frame, sizes and draws them, and turns their notifications into the selection handler's
// commands, which it sends through the Editor. Tools are made by class name (EditorToolRegistry);
// nothing in the game makes one.
//
//   EditorTool* tool = Factory::Create(EditorToolRegistry::Get(), "TranslateTool3D", false);
//   tool->Update(dt); tool->Render();
class EditorTool
{
public:
    explicit EditorTool(bool keepGizmoSize = false) : m_keepGizmoSize(keepGizmoSize) {}
    virtual ~EditorTool();
    EditorTool(const EditorTool&) = delete;
    EditorTool& operator=(const EditorTool&) = delete;

    // How well the tool fits the command in the context; negative: not at all.
    virtual std::int32_t Score(const String& command, const String& context) = 0;
    virtual std::int32_t Priority() = 0;
    // Updates the gizmos; true.
    virtual bool Update(float dt);
    // Sizes the gizmos for the view (GetGizmoScale) and draws them.
    virtual void Render();
    // An editor event, a message of the tool's own or a gizmo action's notification; 0 here.
    virtual std::int32_t Notify(std::uint32_t id, const Variant& value);

    // Takes the gizmo. With offerRegisteredActions every gizmo action of the registry is made and kept
    // by the gizmo unless its Score for the gizmo is negative.
    void AddGizmo(EditorGizmo* gizmo, bool offerRegisteredActions);
    // The first active gizmo, or null.
    EditorGizmo* GetActiveGizmo() const;
    // Every gizmo in turn; within one gizmo, its actions in order until one takes the notification.
    void NotifyGizmos(std::uint32_t id, const Variant& value);
    void ClearGizmos();
    // Asks the selection for "get position" into the shared pivot, moves every gizmo's shape there and
    // updates the gizmos' actions.
    void UpdateGizmos(float dt);
    // Each gizmo, then its actions.
    void DrawGizmos();
    // Every gizmo's shape to the point.
    void MoveGizmosTo(const Vector3& position);
    // The offset added to the shape position of every gizmo of the name (of every gizmo when null).
    void OffsetGizmos(const Vector3& offset, const char* name = nullptr);

    const std::vector<std::unique_ptr<EditorGizmo>>& GetGizmos() const { return m_gizmos; }
    // World units per unit of the Editor's gizmo size at the pivot: never below 0.01.
    float GetGizmoScale() const { return m_gizmoScale; }
    // The pivot all tools share, last read from the selection.
    static Vector3& ToolPivot();

protected:
    // Where UpdateGizmos puts the gizmo's shape; the pivot unless a tool places a shape of its own.
    virtual Vector3 PlaceShape(const EditorGizmo& /*gizmo*/, const Vector3& pivot) { return pivot; }
    // The gizmo scale from the pivot, the top view and projection and the Editor's gizmo size.
    void ComputeGizmoScale();

private:
    float m_gizmoScale = 1.0f;
    bool m_keepGizmoSize;
    std::vector<std::unique_ptr<EditorGizmo>> m_gizmos;
};

// The commands and events a tool sends and compares, by name.
namespace ToolCommands
{
// The id of the event or message name (EditorEvents).
bool Is(std::uint32_t id, const char* eventName);
// The moved position a gizmo notification carries. None when the value holds no Vector3: a tool then
// has nowhere to move to, and taking a stand-in such as the origin would throw the selection there.
std::optional<Vector3> MovedPosition(const Variant& value);
} // namespace ToolCommands
