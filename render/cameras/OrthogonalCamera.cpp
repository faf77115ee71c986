/*
 * Supplies a pixel-based projection whose extents come from the back buffer, the caller or
 * SetExtents. Changed extents or depth limits reach the projection only at the next Update.
 */
#include "render/cameras/OrthogonalCamera.h"

#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"

OrthogonalCamera::OrthogonalCamera() : Camera(DefaultNear, DefaultFar)
{
    const RenderContext& backBuffer = *RenderDevice::GetInstance()->GetContext();
    m_right = static_cast<float>(backBuffer.GetWidth());
    m_bottom = static_cast<float>(backBuffer.GetHeight());
}

OrthogonalCamera::OrthogonalCamera(float width, float height)
    : Camera(DefaultNear, DefaultFar), m_right(width), m_bottom(height)
{
}

void OrthogonalCamera::Update(float dt)
{
    m_projection = Matrix4::Orthographic(m_left, m_right, m_top, m_bottom, m_near, m_far);
    // GetFrustum caches its planes, so without this mark it would keep those of the old
    // projection.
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
