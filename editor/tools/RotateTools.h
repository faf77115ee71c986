#pragma once

#include "editor/tools/TransformTool.h"

// Turns the selection about the screen's z axis with a red ring of 80 pixels ("rotate 2d") around the
// pivot. Each drag step sends the turn since the last one as "set rotation z" (snapped while the editor
// modifier is held).
class RotateTool2D : public TransformTool
{
public:
    RotateTool2D();
    ~RotateTool2D() override;

    float GetAngle() const { return m_angle; }

protected:
    void HandleNotification(std::uint32_t id, const Variant& value) override;

private:
    float m_angle = 0.0f;
    float m_appliedAngle = 0.0f;
};

// Turns the selection about the world's axes with three rings around the pivot: "rotate y" (green,
// also stepped by the horizontal key pair), "rotate z" (blue) and "rotate x" (red). Each drag step sends
// the turn since the last one as "set rotation x", "y" or "z".
class RotateTool3D : public TransformTool
{
public:
    RotateTool3D();
    ~RotateTool3D() override;

protected:
    void HandleNotification(std::uint32_t id, const Variant& value) override;

private:
    // About x, y and z.
    float m_angles[3] = {0.0f, 0.0f, 0.0f};
    float m_appliedAngles[3] = {0.0f, 0.0f, 0.0f};
};
