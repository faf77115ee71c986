/*
 * Gives the gizmo tools their common flow: the gizmos see a notification first, the tool's own
 * handler follows, and the active gizmo is looked up last, so the answer reflects what both did.
 */
#include "editor/tools/TransformTool.h"

#include "editor/gizmos/EditorGizmo.h"
#include "editor/gizmos/EditorInputIds.h"

#include <cmath>

namespace
{
constexpr float kSnapStep = 0.7853982f;
} // namespace

std::int32_t TransformTool::Score(const String& /*command*/, const String& /*context*/)
{
    return -1;
}

bool TransformTool::Update(float dt)
{
    UpdateGizmos(dt);
    return GetActiveGizmo() == nullptr;
}

std::int32_t TransformTool::Notify(std::uint32_t id, const Variant& value)
{
    NotifyGizmos(id, value);
    HandleNotification(id, value);
    return GetActiveGizmo() != nullptr ? 1 : 0;
}

bool TransformTool::IsActiveGizmo(const char* name) const
{
    const EditorGizmo* active = GetActiveGizmo();
    return active != nullptr && active->GetName().Compare(name) == 0;
}

float SnapToolAngle(float angle)
{
    if (!IsEditorInputHeld(EditorInputIds::MODIFIER))
        return angle;
    // For 1.2, 1.2 / 0.7853982 is about 1.53; adding 0.5 gives 2.03, cut to 2, so about 1.571.
    return std::trunc(angle / kSnapStep + 0.5f) * kSnapStep;
}
