#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderStateStack.h"
#include "render/device/VertexDeclarationCache.h"

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class ClientArea;
struct DrawIndexedPrimitiveDesc;
struct DrawIndexedPrimitiveUPDesc;
struct DrawNoneDesc;
struct DrawPrimitiveDesc;
struct DrawPrimitiveUPDesc;
class IDirect3D9;
class IDirect3DDevice9;
class RenderContext;
class String;

// The one Direct3D 9 device of the process. The engine creates it, publishes it with SetInstance, opens
// it with CreateDevice once the window exists and deletes it at shutdown.
//
// Every thread that creates, changes, draws with or releases a device object holds the device lock
// (Lock/Unlock, re-entrant). Once per frame the frame loop asks CheckCooperativeLevel under that lock
// and renders only on DeviceOk; when the device can be reset, the device releases every default-pool
// resource, resets and re-creates them, telling its observers before and after.
class RenderDevice : public Singleton<RenderDevice, 4, 1>
{
public:
    enum DeviceCooperativeLevel
    {
        DeviceOk = 0,
        // Lost; as an observer argument: release default-pool resources now.
        DeviceLost = 1,
        // Reset during this call; as an observer argument: re-create resources now.
        DeviceReset = 2,
        DeviceDriverError = 3,
    };

    using Observer = Delegate<bool, DeviceCooperativeLevel>;

    struct DisplayMode
    {
        std::uint32_t width;
        std::uint32_t height;
        std::uint32_t refreshRate;
    };

    static constexpr std::uint32_t DISPLAY_MODES_RESERVED = 128;

    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Opens the device on the settings' window. Driver kind 0 creates the Direct3D interface; with
    // kinds 1 and 2 there is none, which is a fatal error. Device creation is tried with hardware vertex
    // processing, then once with software vertex processing; a second refusal is a fatal error.
    void CreateDevice(const DisplaySettings& settings, std::int32_t driverKind);
    // "null" gives 2, "multithreaded" 1, any other text 0; case does not matter.
    static std::int32_t ParseDriverType(const String& text);

    void Lock();
    void Unlock();

    void BeginScene();
    void EndScene();
    bool IsInScene() const { return m_inScene; }
    // Clears the current target. The colour is 0xRRGGBBAA; flags are D3DCLEAR_TARGET, _ZBUFFER and
    // _STENCIL.
    void Clear(std::uint32_t flags, std::uint32_t colour, float z, std::uint8_t stencil);
    // The colour (0xRRGGBBAA) that the engine and the game clear the back buffer with; opaque black
    // until set.
    std::uint32_t GetClearColour() const { return m_clearColour; }
    void SetClearColour(std::uint32_t colour) { m_clearColour = colour; }

    // Draws (RenderDeviceDraw.cpp). A vertex buffer is held for the draw (VertexBuffer::BeginDraw to
    // EndDraw), so a writer on another thread never changes the data being drawn; indexed draws set the
    // index buffer only when it changes. Draws from user memory set the declaration only when it changes
    // and leave stream 0 unknown.
    void DrawPrimitive(const DrawPrimitiveDesc& desc);
    void DrawIndexedPrimitive(const DrawIndexedPrimitiveDesc& desc);
    void DrawPrimitiveUP(const DrawPrimitiveUPDesc& desc);
    void DrawIndexedPrimitiveUP(const DrawIndexedPrimitiveUPDesc& desc);
    // The device side of a shader's draw that draws nothing: nothing happens.
    void DrawNone(const DrawNoneDesc& desc);

    // Tests the device: DeviceOk, DeviceLost (after a 200 ms sleep; nothing is released), DeviceReset
    // (resources released, device reset with the stored parameters, resources re-created) or, through a
    // fatal error, DeviceDriverError.
    DeviceCooperativeLevel CheckCooperativeLevel();

    // Forgets what the device was last given (render states, sampler states and textures, index buffer,
    // stream 0, vertex declaration, programs), so that the next draws set every one of them again: after
    // a reset, and after foreign drawing (the Flash renderer) changed them behind the engine's back.
    // Under the device lock.
    void InvalidateStateCache();
    // The process-wide part of those caches: what the render-state stack, the index-buffer binding, the
    // sampler and texture stages and the programs last gave the device. Whoever closes a device and opens
    // another calls it in between, as the new device was given none of those values.
    static void ForgetDeviceStateCaches();

    // An observer is kept once, however often it is added; removing one that is absent does nothing.
    void AddObserver(const Observer& observer);
    void RemoveObserver(const Observer& observer);

    // Lists the adapter's modes for D3DFMT_X8R8G8B8, creating a Direct3D interface for the purpose
    // when there is none (the launcher asks before the device exists).
    void EnumerateDisplayModes();
    const std::vector<DisplayMode>& GetDisplayModes() const { return m_displayModes; }

    IDirect3DDevice9* GetDevice() const { return m_device; }
    RenderContext* GetContext() const { return m_context; }
    ClientArea* GetClientArea() const { return m_clientArea; }
    // Touched only under the device lock.
    VertexDeclarationCache& GetVertexDeclarations() { return *m_vertexDeclarations; }
    // The vertex buffer last bound to stream 0 (forgotten after a reset).
    bool IsCurrentStream(const void* buffer) const { return m_currentStream == buffer; }
    void SetCurrentStream(const void* buffer) { m_currentStream = buffer; }

private:
    // The cache comes from the aligned operator new and goes back to the aligned delete.
    static void DeleteVertexDeclarations(VertexDeclarationCache* cache);

    void FillDisplayModes();
    void ReleaseResources();
    void RestoreResources();
    void NotifyObservers(DeviceCooperativeLevel level);

    IDirect3D9* m_direct3D = nullptr;
    IDirect3DDevice9* m_device = nullptr;
    RenderContext* m_context = nullptr;
    ClientArea* m_clientArea = nullptr;
    std::vector<DisplayMode> m_displayModes;
    CriticalSection m_lock;
    bool m_inScene = false;
    D3DPRESENT_PARAMETERS m_presentParameters{};
    std::set<Observer> m_observers;
    // What the device keeps besides. The clear colour, the stream-0 buffer and the base render states are
    // the device's own values: the frame loop and the states clear with the device's colour, a vertex
    // buffer asks whether it is the device's current stream 0, and the destructor restores the list that
    // CreateDevice pushed.
    std::uint32_t m_clearColour = 0x000000FFu;
    // One cache per device, not one for the process: its declarations are objects of this device's
    // Direct3D device, so a device made while another lives would otherwise replace the first one's cache
    // (its declarations then released by nobody) and, when it goes, leave the first with none.
    std::unique_ptr<VertexDeclarationCache, void (*)(VertexDeclarationCache*)> m_vertexDeclarations;
    const void* m_currentStream = nullptr;
    // The base render states pushed by CreateDevice.
    RenderStateList m_baseStates;
};
