#include "render/cameras/OrthogonalCamera.h"

OrthogonalCamera::OrthogonalCamera(float width, float height)
    : Camera(DefaultNear, DefaultFar), m_right(width), m_bottom(height)
{
}

void OrthogonalCamera::Update(float dt)
{
    m_projection = Matrix4::Orthographic(m_left, m_right, m_top, m_bottom, m_near, m_far);
    MarkFrustumDirty();
    Camera::Update(dt);
}

void OrthogonalCamera::SetExtents(float left, float right, float top, float bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
}
