#include "render/cameras/PerspectiveCamera.h"

#include "render/device/ClientArea.h"
#include "render/device/RenderDevice.h"

void PerspectiveCamera::Update(float dt)
{
    const RenderDevice* device = RenderDevice::GetInstance();
    const ClientArea* window = device != nullptr ? device->GetClientArea() : nullptr;
    // A minimised window has no area; the camera keeps the aspect it had, since dividing by its height of
    // 0 would fill the projection with infinities.
    if (m_followWindow && window != nullptr && window->GetWidth() > 0 && window->GetHeight() > 0)
    {
        m_aspect = static_cast<float>(static_cast<std::uint32_t>(window->GetWidth())) /
                   static_cast<float>(static_cast<std::uint32_t>(window->GetHeight()));
    }
    m_projection = Matrix4::Perspective(m_fieldOfView, m_aspect, m_near, m_far);
    MarkFrustumDirty();
    Camera::Update(dt);
}
