#pragma once

#include "render/cameras/Camera.h"

// The camera of screen-space drawing in pixels: x runs from left to right and y from top to bottom,
// so that with top 0 and bottom the height pixel row 0 maps to +1 and rows grow downwards. Depth 0 to
// 1 maps to 0 to 1.
class OrthogonalCamera : public Camera
{
public:
    static constexpr float DefaultNear = 0.0f;
    static constexpr float DefaultFar = 1.0f;

    // Covers the back buffer as it is now: (0, 0) to its width and height; the size is not followed
    // later. The device is open: it opens at start-up before any screen camera is made.
    OrthogonalCamera();
    // Covers (0, 0) to (width, height).
    OrthogonalCamera(float width, float height);
    ~OrthogonalCamera() override = default;

    // Rebuilds the projection from the extents.
    void Update(float dt) override;

    float GetLeft() const { return m_left; }
    float GetRight() const { return m_right; }
    float GetTop() const { return m_top; }
    float GetBottom() const { return m_bottom; }
    void SetExtents(float left, float right, float top, float bottom);

private:
    float m_left = 0.0f;
    float m_right = 0.0f;
    float m_top = 0.0f;
    float m_bottom = 0.0f;
};
