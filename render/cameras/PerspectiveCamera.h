#pragma once

#include "render/cameras/Camera.h"

// The camera of the 3D scene. While it follows the window, each Update takes the aspect ratio from
// the window's client area (unless the area is empty, as for a minimised window).
class PerspectiveCamera : public Camera
{
public:
    static constexpr float DefaultFieldOfView = 0.7853982f;
    static constexpr float DefaultAspect = 4.0f / 3.0f;
    static constexpr float DefaultNear = 0.2f;
    static constexpr float DefaultFar = 1000.0f;

    PerspectiveCamera() : Camera(DefaultNear, DefaultFar) {}
    ~PerspectiveCamera() override = default;

    // Takes the window's aspect when following it, then rebuilds the projection: depth 0 at near and
    // 1 at far.
    void Update(float dt) override;

    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float radians) { m_fieldOfView = radians; }
    float GetAspect() const { return m_aspect; }
    void SetAspect(float aspect) { m_aspect = aspect; }
    bool IsFollowingWindow() const { return m_followWindow; }
    void SetFollowWindow(bool follow) { m_followWindow = follow; }

private:
    float m_fieldOfView = DefaultFieldOfView;
    float m_aspect = DefaultAspect;
    bool m_followWindow = true;
};
