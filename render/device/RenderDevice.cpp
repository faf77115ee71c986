#include "render/device/RenderDevice.h"

#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "platform/d3d9/Direct3D9.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "platform/windows/Clock.h"
#include "render/device/ClientArea.h"
#include "render/device/DeviceResource.h"
#include "render/device/Gdi.h"
#include "render/device/IndexBufferBinding.h"
#include "render/device/LockScope.h"
#include "render/device/RenderContext.h"
#include "render/device/SamplerStateCache.h"
#include "render/shaders/DeviceStateCache.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace
{
constexpr std::uint32_t kLostDeviceSleepMilliseconds = 200;

// Releasing walks the buffers first and the objects that use other objects' surfaces before those.
constexpr DeviceResourceKind kReleaseOrder[] = {
    DeviceResourceKind::IndexBuffers,      DeviceResourceKind::VertexBuffers,  DeviceResourceKind::BorrowingTextures,
    DeviceResourceKind::ColorBuffers,      DeviceResourceKind::DepthBuffers,   DeviceResourceKind::CubeRenderTargets,
    DeviceResourceKind::RenderContexts,    DeviceResourceKind::OcclusionQueries, DeviceResourceKind::WindowSwapChains,
};

// Re-creating builds what others borrow (contexts, targets, buffers) before the borrowers.
constexpr DeviceResourceKind kRestoreOrder[] = {
    DeviceResourceKind::IndexBuffers,      DeviceResourceKind::VertexBuffers,  DeviceResourceKind::RenderContexts,
    DeviceResourceKind::CubeRenderTargets, DeviceResourceKind::ColorBuffers,   DeviceResourceKind::DepthBuffers,
    DeviceResourceKind::BorrowingTextures, DeviceResourceKind::OcclusionQueries, DeviceResourceKind::WindowSwapChains,
};

void ReleaseInterface(IDirect3D9*& direct3D)
{
    if (direct3D != nullptr)
    {
        direct3D->Release();
        direct3D = nullptr;
    }
}
// Never below the cache's own alignment, which holds pointers.
constexpr std::align_val_t kVertexDeclarationsAlignment{std::max(std::size_t{4}, alignof(VertexDeclarationCache))};
} // namespace

void RenderDevice::DeleteVertexDeclarations(VertexDeclarationCache* cache)
{
    if (cache == nullptr)
        return;
    cache->~VertexDeclarationCache();
    ::operator delete(cache, kVertexDeclarationsAlignment);
}

RenderDevice::RenderDevice()
    : m_vertexDeclarations(new (kVertexDeclarationsAlignment) VertexDeclarationCache(), DeleteVertexDeclarations)
{
    m_displayModes.reserve(DISPLAY_MODES_RESERVED);
}

RenderDevice::~RenderDevice()
{
    {
        LockScope scope(m_lock);
        m_baseStates.Restore();
        ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance();
        ShaderMaterialBindingRegistry::SetInstance(nullptr);
        delete registry;
        m_vertexDeclarations.reset();
        delete m_clientArea;
        m_clientArea = nullptr;
        delete m_context;
        m_context = nullptr;
        if (m_device != nullptr)
        {
            m_device->Release();
            m_device = nullptr;
        }
        ReleaseInterface(m_direct3D);
    }
}

void RenderDevice::CreateDevice(const DisplaySettings& settings, std::int32_t driverKind)
{
    LockScope scope(m_lock);
    GdiOpen(settings.window, settings.width, settings.height);

    if (driverKind == 0)
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    else if (driverKind == 1)
        m_direct3D = nullptr; // none is held here: the launcher's mode listing releases the one it makes
    if (m_direct3D == nullptr)
        ReportFatalError("Couldn't create Direct3D 9 interface!\n");

    m_presentParameters = D3DPRESENT_PARAMETERS{};
    m_presentParameters.BackBufferWidth = static_cast<std::uint32_t>(settings.width);
    m_presentParameters.BackBufferHeight = static_cast<std::uint32_t>(settings.height);
    m_presentParameters.BackBufferFormat = settings.format;
    m_presentParameters.BackBufferCount = 1;
    m_presentParameters.MultiSampleType = settings.multisampleType;
    m_presentParameters.MultiSampleQuality = 0;
    m_presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    m_presentParameters.hDeviceWindow = nullptr;
    m_presentParameters.Windowed = settings.windowed;
    m_presentParameters.EnableAutoDepthStencil = 1;
    m_presentParameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    m_presentParameters.FullScreen_RefreshRateInHz = settings.windowed != 0 ? 0 : static_cast<std::uint32_t>(settings.refreshRate);
    m_presentParameters.PresentationInterval = settings.vSync != 0 ? D3DPRESENT_INTERVAL_ONE : D3DPRESENT_INTERVAL_IMMEDIATE;

    HRESULT result = m_direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, settings.window,
                                              D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                                              &m_presentParameters, &m_device);
    if (result < 0)
        result = m_direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, settings.window,
                                          D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED,
                                          &m_presentParameters, &m_device);
    // The second result is examined too: without a device, the first draw would go through a null
    // pointer; a fatal error that says why ends the run instead.
    if (result < 0 || m_device == nullptr)
        ReportFatalError("could not create the Direct3D 9 device");

    FillDisplayModes();
    m_context = new RenderContext(settings);
    m_clientArea = new ClientArea(settings.window);
    // Every shader material of the program takes its name and layout ids from the registry: without it
    // none could be drawn, and the first one made would go through a null registry. So no run goes on
    // without it.
    ShaderMaterialBindingRegistry* registry = new (std::nothrow) ShaderMaterialBindingRegistry();
    if (registry == nullptr)
        ReportFatalError("could not create the shader material bindings");
    ShaderMaterialBindingRegistry::SetInstance(registry);
    RenderStateStack::PushBaseStates(m_baseStates);
}

std::int32_t RenderDevice::ParseDriverType(const String& text)
{
    String lower(text);
    lower.ToLower();
    if (lower.Compare("null") == 0)
        return 2;
    if (lower.Compare("multithreaded") == 0)
        return 1;
    return 0;
}

void RenderDevice::Lock()
{
    m_lock.Lock();
}

void RenderDevice::Unlock()
{
    m_lock.Unlock();
}

void RenderDevice::BeginScene()
{
    m_inScene = true;
    m_device->BeginScene();
}

void RenderDevice::EndScene()
{
    m_inScene = false;
    m_device->EndScene();
}

void RenderDevice::Clear(std::uint32_t flags, std::uint32_t colour, float z, std::uint8_t stencil)
{
    const D3DCOLOR argb = (colour >> 8) | (colour << 24);
    m_device->Clear(0, nullptr, flags, argb, z, stencil);
}

RenderDevice::DeviceCooperativeLevel RenderDevice::CheckCooperativeLevel()
{
    LockScope scope(m_lock);
    const HRESULT level = m_device->TestCooperativeLevel();
    if (level == D3DERR_DRIVERINTERNALERROR)
        ReportFatalError("Direct3D reported an internal driver error!");
    if (level == D3DERR_DEVICELOST)
    {
        Sleep(kLostDeviceSleepMilliseconds);
        return DeviceLost;
    }
    if (level != D3DERR_DEVICENOTRESET)
        return DeviceOk;

    ReleaseResources();
    const HRESULT reset = m_device->Reset(&m_presentParameters);
    if (reset == D3DERR_DRIVERINTERNALERROR)
        ReportFatalError("Direct3D reported an internal driver error!");
    // The pass still reports DeviceReset and renders nothing; the next test finds the device still
    // waiting for a reset and tries again. The line keeps a refused reset from passing as a success.
    if (reset < 0)
        Log("RenderDevice::CheckCooperativeLevel: Reset failed (0x%08X)\n", static_cast<std::uint32_t>(reset));
    RestoreResources();
    return DeviceReset;
}

// Under the device's lock: GPU objects made on the loading threads register here while the render phase
// walks the set to tell them of a lost or reset device, and a set changed during that walk would be read
// half changed.
void RenderDevice::AddObserver(const Observer& observer)
{
    LockScope scope(m_lock);
    m_observers.insert(observer);
}

void RenderDevice::RemoveObserver(const Observer& observer)
{
    LockScope scope(m_lock);
    m_observers.erase(observer);
}

void RenderDevice::EnumerateDisplayModes()
{
    LockScope scope(m_lock);
    const bool hadInterface = m_direct3D != nullptr;
    if (!hadInterface)
    {
        m_direct3D = Direct3DCreate9(D3D_SDK_VERSION);
        if (m_direct3D == nullptr)
            ReportFatalError("Couldn't create Direct3D 9 interface!\n");
    }
    FillDisplayModes();
    if (!hadInterface)
        ReleaseInterface(m_direct3D);
}

void RenderDevice::FillDisplayModes()
{
    m_displayModes.reserve(DISPLAY_MODES_RESERVED);
    m_displayModes.clear();
    const std::uint32_t count = m_direct3D->GetAdapterModeCount(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8);
    for (std::uint32_t index = 0; index < count; ++index)
    {
        D3DDISPLAYMODE mode{};
        // An index the adapter refuses describes no mode: listing it would offer the player a mode of
        // whatever the record held (here 0 x 0 at 0 Hz), and choosing it would open a device of no size.
        if (m_direct3D->EnumAdapterModes(D3DADAPTER_DEFAULT, D3DFMT_X8R8G8B8, index, &mode) >= 0)
            m_displayModes.push_back(DisplayMode{mode.Width, mode.Height, mode.RefreshRate});
    }
}

void RenderDevice::ReleaseResources()
{
    for (const DeviceResourceKind kind : kReleaseOrder)
        DeviceResourceRegistry::Of(kind).ReleaseAll(m_lock);
    NotifyObservers(DeviceLost);
}

void RenderDevice::RestoreResources()
{
    for (const DeviceResourceKind kind : kRestoreOrder)
        DeviceResourceRegistry::Of(kind).RestoreAll(m_lock);
    NotifyObservers(DeviceReset);
    InvalidateStateCache();
}

void RenderDevice::InvalidateStateCache()
{
    ForgetDeviceStateCaches();
    m_vertexDeclarations->ForgetCurrent();
    m_currentStream = nullptr;
}

void RenderDevice::ForgetDeviceStateCaches()
{
    RenderStateStack::InvalidateAppliedValues();
    ResetCurrentIndexBuffer();
    InvalidateSamplerStates();
    DeviceStateCache::ForgetCurrentPrograms();
}

void RenderDevice::NotifyObservers(DeviceCooperativeLevel level)
{
    // An observer may add or remove observers while it is told.
    const std::set<Observer> observers = m_observers;
    // An unbound delegate has no function to call (callers of a delegate test IsBound first); one added
    // empty stays in the set and is passed over.
    for (const Observer& observer : observers)
        if (observer.IsBound())
            observer(level);
}
