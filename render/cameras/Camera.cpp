/*
 * Builds the culling frustum lazily: several Updates between two reads cost one rebuild.
 */
#include "render/cameras/Camera.h"

void Camera::Update(float)
{
}

const Frustum& Camera::GetFrustum()
{
    if (m_frustumDirty)
    {
        m_frustum.Update(GetViewMatrix(), m_projection);
        m_frustumDirty = false;
    }
    return m_frustum;
}
