/*
 * Runs the core of the in-memory device: its lifetime, cooperative level, reset, scene flag,
 * render states, buffer creation and resource list. Calls are recorded, then checked, and then
 * change state that later calls read. Render states and the scene flag are atomics used without a
 * lock, while m_lock guards the parameters and the resource list. That lock is not recursive, so
 * code holding it must not call anything that adds or removes a resource. Reset ties the parts
 * together by dropping bindings, checking for held resources, and then clearing and rebuilding.
 */
#include "platform/d3d9/Direct3DDevice9.h"

#include "platform/d3d9/D3D9Format.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "platform/d3d9/Direct3DSwapChain9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "platform/d3d9/Direct3DVertexDeclaration9.h"

#include <algorithm>

// The parameters are copied before the body runs because CreateImplicitTargets sizes its surfaces
// from them.
IDirect3DDevice9::IDirect3DDevice9(Window* focusWindow, std::uint32_t behaviorFlags, const D3DPRESENT_PARAMETERS& parameters)
    : D3D9Object("IDirect3DDevice9"), m_focusWindow(focusWindow), m_behaviorFlags(behaviorFlags), m_parameters(parameters)
{
    m_swapChain = new IDirect3DSwapChain9(this, true);
    CreateImplicitTargets();
}

IDirect3DDevice9::~IDirect3DDevice9()
{
    // Bindings and the swap chain go before m_lock is taken, since RemoveResource takes the same
    // lock and would deadlock if a release led to it under the guard.
    ReleaseTargets();
    m_swapChain->Release();
    // Objects still held outside outlive the device; they no longer report to it.
    std::lock_guard<std::mutex> guard(m_lock);
    // The list holds plain pointers without owning them, so the objects are detached here, not
    // released.
    for (D3D9Resource* resource : m_resources)
        resource->m_device = nullptr;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel()
{
    RecordCall("TestCooperativeLevel");
    switch (D3D9StandIn::GetDeviceState())
    {
    case D3D9StandIn::DeviceState::Ok:
        return D3D_OK;
    case D3D9StandIn::DeviceState::Lost:
        return D3DERR_DEVICELOST;
    case D3D9StandIn::DeviceState::NotReset:
        return D3DERR_DEVICENOTRESET;
    case D3D9StandIn::DeviceState::DriverError:
        return D3DERR_DRIVERINTERNALERROR;
    }
    // Reached only for a value that is none of the enumerators; it is reported as a driver error.
    return D3DERR_DRIVERINTERNALERROR;
}

// Refusals up to the state check leave the device untouched. After that the bindings are dropped,
// so even the refusal for held resources costs the caller its bound textures, indices and targets.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* parameters)
{
    RecordCall("Reset", "%s", parameters != nullptr ? "parameters" : "null");
    // A scripted failure comes before the parameter check and wins even when the parameters are
    // null.
    const HRESULT scripted = D3D9StandIn::TakeResetFailure();
    if (scripted != D3D_OK)
        return scripted;
    if (parameters == nullptr || !FitsD3D9BackBufferLimits(*parameters))
        return D3DERR_INVALIDCALL;
    switch (D3D9StandIn::GetDeviceState())
    {
    case D3D9StandIn::DeviceState::Lost:
        return D3DERR_DEVICELOST;
    case D3D9StandIn::DeviceState::DriverError:
        return D3DERR_DRIVERINTERNALERROR;
    case D3D9StandIn::DeviceState::Ok:
    case D3D9StandIn::DeviceState::NotReset:
        break;
    }
    // Must precede the resource check: the device's own bindings and implicit surfaces are let go
    // first, leaving outside holders to decide the result.
    ReleaseTargets();
    if (HoldsDefaultPoolResources())
    {
        // m_parameters still has the old values here, so the implicit targets return at their
        // former size. Render states and the scene flag are kept.
        CreateImplicitTargets();
        return D3DERR_INVALIDCALL;
    }

    {
        // The braces end the lock before CreateImplicitTargets runs, because creating surfaces can
        // need m_lock again through AddResource.
        std::lock_guard<std::mutex> guard(m_lock);
        m_parameters = *parameters;
    }
    // A scene left open does not survive the reset; the caller starts again with BeginScene.
    m_inScene.store(false, std::memory_order_relaxed);
    ClearStates();
    CreateImplicitTargets();
    // Set last, once the targets exist again, so TestCooperativeLevel does not report success
    // while the rebuild is under way.
    D3D9StandIn::SetDeviceState(D3D9StandIn::DeviceState::Ok);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene()
{
    RecordCall("BeginScene");
    bool outside = false;
    // Tests and sets the flag in one atomic step: a second BeginScene finds true, changes nothing
    // and fails, and of two threads racing only one succeeds.
    return m_inScene.compare_exchange_strong(outside, true) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::EndScene()
{
    RecordCall("EndScene");
    bool inside = true;
    // The mirror of BeginScene: succeeds only if the flag was true, so an unmatched EndScene
    // fails.
    return m_inScene.compare_exchange_strong(inside, false) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR colour, float z,
                                std::uint32_t stencil)
{
    RecordCall("Clear", "%u, %s, 0x%08X, 0x%08X, %g, %u", count, rects != nullptr ? "rects" : "null", flags, colour,
               static_cast<double>(z), stencil);
    // Count and rectangles must agree: 0 with null or 2 with an array pass, while 0 with an array
    // or 2 with null fail.
    if ((count == 0) != (rects == nullptr))
        return D3DERR_INVALIDCALL;
    // The rectangles do not limit the fill, and z and stencil are only logged.
    if ((flags & D3DCLEAR_TARGET) != 0)
        FillRenderTarget(colour);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value)
{
    RecordCall("SetRenderState", "%u, %u", static_cast<unsigned>(state), value);
    // The enum can carry any 32-bit number, so this check keeps the index inside the array: 255
    // passes and 256 is refused.
    if (state >= D3D9_RENDER_STATE_LIMIT)
        return D3DERR_INVALIDCALL;
    SetState(m_renderStates[state], value);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value)
{
    RecordCall("GetRenderState", "%u", static_cast<unsigned>(state));
    return state < D3D9_RENDER_STATE_LIMIT ? GetState(m_renderStates[state], value) : D3DERR_INVALIDCALL;
}

void IDirect3DDevice9::SetState(StateWord& word, std::uint32_t value)
{
    // Value and flag go in with a single store, so a reader never sees one without the other.
    // Setting 0 stores 0x100000000, which stays distinct from the plain 0 of a state never set.
    word.store(STATE_SET | value, std::memory_order_relaxed);
}

HRESULT IDirect3DDevice9::GetState(const StateWord& word, std::uint32_t* value)
{
    const std::uint64_t state = word.load(std::memory_order_relaxed);
    if ((state & STATE_SET) == 0 || value == nullptr)
        return D3DERR_INVALIDCALL;
    *value = static_cast<std::uint32_t>(state);
    return D3D_OK;
}

// Loads the words one by one without a lock, so a state set meanwhile by another thread may or may
// not be included. States never set are left out; those set to 0 are kept.
std::map<std::uint32_t, std::uint32_t> IDirect3DDevice9::GetRenderStates() const
{
    std::map<std::uint32_t, std::uint32_t> states;
    for (std::uint32_t state = 0; state < D3D9_RENDER_STATE_LIMIT; ++state)
    {
        std::uint32_t value = 0;
        if (GetState(m_renderStates[state], &value) == D3D_OK)
            states.emplace(state, value);
    }
    return states;
}

void IDirect3DDevice9::ClearStates()
{
    // Zero also removes STATE_SET, so GetRenderState fails for every state until it is set again.
    for (StateWord& word : m_renderStates)
        word.store(0, std::memory_order_relaxed);
    // The device holds no reference to the programs, so there is nothing to release.
    m_vertexShader.store(nullptr, std::memory_order_relaxed);
    m_pixelShader.store(nullptr, std::memory_order_relaxed);
    // Constants have no set flag; a cleared register simply reads as 0.0f.
    for (std::atomic<float>& value : m_vertexConstants)
        value.store(0.0f, std::memory_order_relaxed);
    for (std::atomic<float>& value : m_pixelConstants)
        value.store(0.0f, std::memory_order_relaxed);
}

HRESULT IDirect3DDevice9::GetSwapChain(std::uint32_t index, IDirect3DSwapChain9** swapChain)
{
    RecordCall("GetSwapChain", "%u", index);
    if (swapChain == nullptr)
        return D3DERR_INVALIDCALL;
    *swapChain = nullptr;
    if (index != 0)
        return D3DERR_INVALIDCALL;
    // The added reference belongs to the caller, who must release it; the device keeps its own
    // until it is destroyed.
    m_swapChain->AddRef();
    *swapChain = m_swapChain;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                             IDirect3DVertexBuffer9** buffer, void* sharedHandle)
{
    RecordCall("CreateVertexBuffer", "%u, 0x%08X, 0x%08X, %u, %s", length, usage, fvf, static_cast<unsigned>(pool),
               sharedHandle != nullptr ? "handle" : "null");
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // The output is already null by now, so a refused call cannot leave a stale pointer with the
    // caller.
    if (length == 0 || fvf != 0 || sharedHandle != nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DVertexBuffer9(this, length, usage, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                            IDirect3DIndexBuffer9** buffer, void* sharedHandle)
{
    RecordCall("CreateIndexBuffer", "%u, 0x%08X, %u, %u, %s", length, usage, static_cast<unsigned>(format),
               static_cast<unsigned>(pool), sharedHandle != nullptr ? "handle" : "null");
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Only the two index formats pass. The length is not checked against the index size.
    if (length == 0 || (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) || sharedHandle != nullptr)
        return D3DERR_INVALIDCALL;
    *buffer = new IDirect3DIndexBuffer9(this, length, usage, format, pool);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                  IDirect3DVertexDeclaration9** declaration)
{
    if (elements == nullptr || declaration == nullptr)
    {
        RecordCall("CreateVertexDeclaration", "null");
        return D3DERR_INVALIDCALL;
    }
    *declaration = new IDirect3DVertexDeclaration9(elements);
    // The log line needs the finished object to describe itself, hence recording after creation.
    // The IsRecording test spares building the string when no log is kept.
    if (IsRecording())
        RecordCall("CreateVertexDeclaration", "%s", (*declaration)->Describe().c_str());
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration)
{
    if (IsRecording())
        RecordCall("SetVertexDeclaration", "%s", declaration != nullptr ? declaration->Describe().c_str() : "null");
    // The declaration is not stored and no reference is taken; the result depends only on whether
    // it is null.
    return declaration != nullptr ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                                          std::uint32_t stride)
{
    RecordCall("SetStreamSource", "%u, %s, %u, %u", stream, buffer != nullptr ? "buffer" : "null", offset, stride);
    // Only logged: no stream binding is kept, and a null buffer succeeds as well.
    return D3D_OK;
}

D3DPRESENT_PARAMETERS IDirect3DDevice9::GetPresentParameters() const
{
    // Copies under the lock so that a Reset on another thread cannot leave the caller with half
    // old and half new parameters.
    std::lock_guard<std::mutex> guard(m_lock);
    return m_parameters;
}

bool IDirect3DDevice9::IsInScene() const
{
    return m_inScene.load(std::memory_order_relaxed);
}

// Stores the pointer without taking a reference; the entry must be removed before the resource is
// destroyed, or the list would dangle.
void IDirect3DDevice9::AddResource(D3D9Resource* resource)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_resources.push_back(resource);
}

void IDirect3DDevice9::RemoveResource(D3D9Resource* resource)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // remove moves the kept pointers forward and erase cuts off the tail. A resource that is not
    // listed leaves the list unchanged.
    m_resources.erase(std::remove(m_resources.begin(), m_resources.end(), resource), m_resources.end());
}

bool IDirect3DDevice9::HoldsDefaultPoolResources() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return std::any_of(m_resources.begin(), m_resources.end(), [](const D3D9Resource* resource) {
        // Both conditions are needed: managed and system-memory resources survive a reset, and a
        // default-pool resource without outside references does not block one.
        return resource->GetPool() == D3DPOOL_DEFAULT && resource->GetOutsideReferenceCount() > 0;
    });
}
