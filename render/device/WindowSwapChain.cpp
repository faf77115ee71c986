#include "render/device/WindowSwapChain.h"

#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/d3d9/Direct3DSurface9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/windows/WindowClass.h"
#include "render/device/DeviceLock.h"
#include "render/device/ReleaseObject.h"
#include "render/device/RenderContext.h"

WindowSwapChain::WindowSwapChain(Window* window)
    : m_window(window),
      m_registration(std::make_unique<DefaultPoolEntry<WindowSwapChain>>(DeviceResourceKind::WindowSwapChains, *this))
{
    Create();
}

WindowSwapChain::~WindowSwapChain()
{
    // Out of the registry before the swap chain goes: a device-loss walk must not create it again for a
    // chain that is being destroyed, where nothing would ever release it.
    m_registration.reset();
    DeviceLock lock;
    Release();
}

void WindowSwapChain::Create()
{
    DeviceLock lock;
    // Create runs again after every device reset; a chain still held would be overwritten and never
    // released, and a default-pool object left alive makes the next reset fail.
    Release();
    RenderDevice& renderDevice = *RenderDevice::GetInstance();
    IDirect3DDevice9* device = renderDevice.GetDevice();
    RenderContext* context = renderDevice.GetContext();
    // Without a device (not yet created, or lost for good) there is nothing to create the chain on, and
    // going on would crash through the null device; the chain is made after the next reset instead.
    if (device == nullptr || context == nullptr)
        return;
    RECT client{};
    GetClientRect(m_window, &client);
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = static_cast<std::uint32_t>(client.right - client.left);
    parameters.BackBufferHeight = static_cast<std::uint32_t>(client.bottom - client.top);
    parameters.BackBufferFormat = context->GetSettings().format;
    parameters.BackBufferCount = 1;
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = m_window;
    parameters.Windowed = 1;
    parameters.EnableAutoDepthStencil = 1;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.PresentationInterval =
        context->GetSettings().vSync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;
    // A chain the device refused is null: asking it for its back buffer would crash. The chain then stays
    // without one (the device refuses the null target Bind hands it, Present does nothing) until the next
    // reset makes it again.
    if (device->CreateAdditionalSwapChain(&parameters, &m_swapChain) == D3D_OK)
        m_swapChain->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_backBuffer);
}

void WindowSwapChain::Release()
{
    ReleaseObject(m_backBuffer);
    ReleaseObject(m_swapChain);
}

void WindowSwapChain::Bind()
{
    RenderDevice::GetInstance()->GetDevice()->SetRenderTarget(0, m_backBuffer);
}

void WindowSwapChain::Present()
{
    // Without a chain (refused by the device, or released for a device loss not yet reset) there is
    // nothing to present, and presenting through null would crash.
    if (m_swapChain != nullptr)
        m_swapChain->Present(nullptr, nullptr, nullptr, nullptr, 0);
}
