#pragma once

#include "editor/tools/EditorTool.h"

// What the moving, turning and scaling tools share: they score -1 (the editor of the game never picks
// them), come before the select tool, answer from Update whether no gizmo is active, and handle a
// notification after their gizmos' actions have seen it.
class TransformTool : public EditorTool
{
public:
    static constexpr std::int32_t PRIORITY = 200;

    std::int32_t Score(const String& command, const String& context) override;
    std::int32_t Priority() override { return PRIORITY; }
    // True when no gizmo is active.
    bool Update(float dt) override;
    // The gizmos' actions, then HandleNotification; non-zero while a gizmo is active.
    std::int32_t Notify(std::uint32_t id, const Variant& value) override;

protected:
    virtual void HandleNotification(std::uint32_t id, const Variant& value) = 0;
    // The name of the active gizmo is the name given.
    bool IsActiveGizmo(const char* name) const;
};

// With the editor modifier held, the angle to the nearest eighth of a turn (pi/4 = 0.7853982, halves
// rounded away from 0 as trunc(a / (pi/4) + 0.5) does for positive angles); otherwise as it is.
float SnapToolAngle(float angle);
