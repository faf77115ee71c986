#include "render/device/RenderContext.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"

RenderContext::RenderContext(IDirect3DDevice9* device) : DeviceResource(DeviceResourceKind::RenderContexts), m_device(device)
{
    RestoreDeviceObjects();
}

RenderContext::~RenderContext()
{
    ReleaseDeviceObjects();
}

void RenderContext::Present()
{
    if (m_swapChain != nullptr)
        m_swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0);
}

void RenderContext::ReleaseDeviceObjects()
{
    if (m_swapChain != nullptr)
    {
        m_swapChain->Release();
        m_swapChain = nullptr;
    }
}

void RenderContext::RestoreDeviceObjects()
{
    if (m_swapChain == nullptr)
        m_device->GetSwapChain(0, &m_swapChain);
}
