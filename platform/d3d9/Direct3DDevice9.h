#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9ShaderRegisters.h"
#include "platform/d3d9/D3D9TextureTypes.h"
#include "platform/d3d9/D3D9Types.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

class D3D9Resource;
class IDirect3DBaseTexture9;
class IDirect3DCubeTexture9;
class IDirect3DIndexBuffer9;
class IDirect3DSurface9;
class IDirect3DTexture9;
class IDirect3DVolumeTexture9;
class IDirect3DQuery9;
class IDirect3DSwapChain9;
class IDirect3DVertexBuffer9;
class IDirect3DVertexDeclaration9;

// A draw from user memory as the device received it (for tests): the primitive type and count, the
// vertex bytes and the render states that were set when it was drawn.
struct D3D9UserPrimitiveDraw
{
    D3DPRIMITIVETYPE type;
    std::uint32_t primitiveCount;
    std::uint32_t stride;
    std::vector<std::uint8_t> vertices;
    std::map<std::uint32_t, std::uint32_t> renderStates;
};

// The stand-in device: draws nothing, keeps its states and resources in memory and records every call.
// Its cooperative level follows D3D9StandIn::SetDeviceState. Like a real device it refuses a Reset while
// default-pool resources are still held, and BeginScene inside a scene or EndScene outside one.
//
// Thread-safe like a device created with D3DCREATE_MULTITHREADED, but cheap for the one thread that
// renders: the states set by the hundreds every frame (render and sampler states, shader constants and
// programs, the scene flag) are flat arrays of atomic words that a call sets without a lock, and draws
// check them without one. Bindings that hold references (targets, textures, indices), resources and
// queries are changed under locks: loading threads create, fill and release resources while the
// rendering thread draws, and a binding's getter hands out a reference that a setter on another thread
// must not drop under it.
class IDirect3DDevice9 : public D3D9Object
{
public:
    IDirect3DDevice9(Window* focusWindow, std::uint32_t behaviorFlags, const D3DPRESENT_PARAMETERS& parameters);

    HRESULT TestCooperativeLevel();
    // Takes the new parameters and brings a resettable device back to D3D_OK. Fails with
    // D3DERR_DEVICELOST while the device is lost, D3DERR_DRIVERINTERNALERROR on a driver error,
    // D3DERR_INVALIDCALL while default-pool resources are held, or with D3D9StandIn::FailNextReset's result.
    HRESULT Reset(D3DPRESENT_PARAMETERS* parameters);

    HRESULT BeginScene();
    HRESULT EndScene();
    // D3DCLEAR_TARGET fills the whole of render target 0 with the colour (4-byte formats).
    HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR colour, float z, std::uint32_t stencil);

    // D3DERR_INVALIDCALL for a state number of D3D9_RENDER_STATE_LIMIT or more.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    // D3DERR_INVALIDCALL for a state that was never set.
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value);

    // Swap chain 0 is the device's own; the caller gets one reference.
    HRESULT GetSwapChain(std::uint32_t index, IDirect3DSwapChain9** swapChain);

    // --- Additional swap chains and queries (Direct3DDevice9Queries.cpp) ---
    // A swap chain presenting into another window, with a back buffer of the parameters' size and format
    // (a size of 0 takes the window's client size). The caller gets one reference. D3DERR_INVALIDCALL
    // without a window or for a format the stand-in does not know.
    HRESULT CreateAdditionalSwapChain(D3DPRESENT_PARAMETERS* parameters, IDirect3DSwapChain9** swapChain);
    // Only occlusion queries are known (D3DERR_NOTAVAILABLE for others); a null out pointer asks whether
    // the kind is supported. The caller gets one reference.
    HRESULT CreateQuery(std::uint32_t type, IDirect3DQuery9** query);
    // Called by a query when it begins and ends counting.
    void BeginCounting(IDirect3DQuery9* query);
    void EndCounting(IDirect3DQuery9* query);

    // The caller gets one reference. The stand-in keeps no flexible vertex formats: fvf must be 0.
    // D3DERR_INVALIDCALL for a length of 0.
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void* sharedHandle);
    // D3DERR_INVALIDCALL for a length of 0 or a format other than D3DFMT_INDEX16 and D3DFMT_INDEX32.
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* sharedHandle);

    // --- Textures, surfaces, render targets, samplers and draws (Direct3DDevice9Textures.cpp) ---
    // The device starts with its back buffer (the presentation size and format) as render target 0,
    // its automatic depth-stencil surface bound and a viewport over the back buffer; Reset creates both
    // surfaces again at the new size and binds them again. The device holds internal references on what
    // is bound (targets, depth surface, stage textures, indices); Reset drops every binding.
    //
    // Creation: the caller gets one reference. D3DERR_INVALIDCALL for a size of 0, a format the
    // stand-in does not know, render-target usage outside the default pool, or a shared handle. Levels
    // 0 make a full chain.
    HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                          D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture, void* sharedHandle);
    HRESULT CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels, std::uint32_t usage, D3DFORMAT format,
                              D3DPOOL pool, IDirect3DCubeTexture9** texture, void* sharedHandle);
    HRESULT CreateVolumeTexture(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t levels,
                                std::uint32_t usage, D3DFORMAT format, D3DPOOL pool, IDirect3DVolumeTexture9** texture,
                                void* sharedHandle);
    // A depth-stencil surface in the default pool.
    HRESULT CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                      D3DMULTISAMPLE_TYPE multisample, std::uint32_t multisampleQuality, std::int32_t discard,
                                      IDirect3DSurface9** surface, void* sharedHandle);
    HRESULT CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format, D3DPOOL pool,
                                        IDirect3DSurface9** surface, void* sharedHandle);

    // Copies a render target into a system-memory surface of the same size and format.
    HRESULT GetRenderTargetData(IDirect3DSurface9* renderTarget, IDirect3DSurface9* destination);
    // Copies a rectangle (null: the whole surface) into another, stretching with the nearest texel.
    // Both have the same uncompressed format; the destination is not in system memory; neither is locked.
    HRESULT StretchRect(IDirect3DSurface9* source, const RECT* sourceRect, IDirect3DSurface9* destination,
                        const RECT* destRect, D3DTEXTUREFILTERTYPE filter);

    // Index 0 to 3; target 0 cannot be null. Setting target 0 sets the viewport to the whole target.
    HRESULT SetRenderTarget(std::uint32_t index, IDirect3DSurface9* surface);
    // One reference for the caller; D3DERR_NOTFOUND when nothing is bound there.
    HRESULT GetRenderTarget(std::uint32_t index, IDirect3DSurface9** surface);
    // Null unbinds the depth-stencil surface.
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* surface);
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** surface);
    // Swap chain 0, back buffer 0; one reference for the caller.
    HRESULT GetBackBuffer(std::uint32_t swapChain, std::uint32_t index, D3DBACKBUFFER_TYPE type,
                          IDirect3DSurface9** surface);
    HRESULT SetViewport(const D3DVIEWPORT9* viewport);
    HRESULT GetViewport(D3DVIEWPORT9* viewport);

    // Stages 0 to 15; null clears the stage.
    HRESULT SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture);
    // One reference for the caller; null when the stage is empty.
    HRESULT GetTexture(std::uint32_t stage, IDirect3DBaseTexture9** texture);
    // D3DERR_INVALIDCALL for a type of D3D9_SAMPLER_STATE_LIMIT or more.
    HRESULT SetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t value);
    // D3DERR_INVALIDCALL for a state that was never set.
    HRESULT GetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t* value);

    HRESULT SetIndices(IDirect3DIndexBuffer9* indices);
    // The draws draw nothing; they are recorded, and fail with D3DERR_INVALIDCALL outside a scene.
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minVertexIndex,
                                 std::uint32_t vertexCount, std::uint32_t startIndex, std::uint32_t primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                            std::uint32_t stride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t minVertexIndex, std::uint32_t vertexCount,
                                   std::uint32_t primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, std::uint32_t stride);
    // While recording is on, every DrawPrimitiveUP in a scene keeps a D3D9UserPrimitiveDraw (at most
    // USER_PRIMITIVE_CAPACITY; later draws are not kept). Switching recording on or off empties the record.
    static constexpr std::size_t USER_PRIMITIVE_CAPACITY = 65536;
    void RecordUserPrimitives(bool enabled);
    std::vector<D3D9UserPrimitiveDraw> GetUserPrimitiveDraws() const;
    // --- end of textures, surfaces, render targets, samplers and draws ---

    // Copies the elements up to and including D3DDECL_END; the caller gets one reference.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset, std::uint32_t stride);

    // What the device was created or last reset with (for tests).
    std::uint32_t GetBehaviorFlags() const { return m_behaviorFlags; }
    Window* GetFocusWindow() const { return m_focusWindow; }
    D3DPRESENT_PARAMETERS GetPresentParameters() const;
    bool IsInScene() const;

    // ---- Programs and shader constants (Direct3DDevice9Shaders.cpp) ----
    // The function is a program of the stand-in compiler (platform/d3dx/ShaderProgram.h), read up to
    // the size its header states. D3DERR_INVALIDCALL for anything else and for a program of the other
    // kind. The caller gets one reference.
    HRESULT CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader);
    HRESULT CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader);
    // Null unbinds. The device holds no reference to what is bound.
    HRESULT SetVertexShader(IDirect3DVertexShader9* shader);
    HRESULT SetPixelShader(IDirect3DPixelShader9* shader);
    // count registers of four floats from register start; D3DERR_INVALIDCALL past the last register.
    HRESULT SetVertexShaderConstantF(UINT start, const float* data, UINT count);
    HRESULT GetVertexShaderConstantF(UINT start, float* data, UINT count);
    HRESULT SetPixelShaderConstantF(UINT start, const float* data, UINT count);
    HRESULT GetPixelShaderConstantF(UINT start, float* data, UINT count);
    // A copy of the bound programs and the registers (for tests). A reset clears them.
    D3D9ShaderRegisters GetShaderRegisters() const;

private:
    friend class D3D9Resource;

    ~IDirect3DDevice9() override;

    // A state of the device as it keeps it: the value in the low 32 bits and STATE_SET once it was set.
    using StateWord = std::atomic<std::uint64_t>;
    static constexpr std::uint64_t STATE_SET = std::uint64_t{1} << 32;
    static void SetState(StateWord& word, std::uint32_t value);
    // D3DERR_INVALIDCALL for a state never set (or a null value).
    static HRESULT GetState(const StateWord& word, std::uint32_t* value);
    // The render states set so far, for a kept user-memory draw.
    std::map<std::uint32_t, std::uint32_t> GetRenderStates() const;
    // Forgets the render states, the programs and the constant registers (a reset).
    void ClearStates();

    void AddResource(D3D9Resource* resource);
    void RemoveResource(D3D9Resource* resource);
    bool HoldsDefaultPoolResources() const;

    Window* m_focusWindow;
    std::uint32_t m_behaviorFlags;
    // Guards the parameters and the resource list.
    mutable std::mutex m_lock;
    D3DPRESENT_PARAMETERS m_parameters;
    std::vector<D3D9Resource*> m_resources;
    IDirect3DSwapChain9* m_swapChain = nullptr;
    std::atomic<bool> m_inScene{false};
    std::array<StateWord, D3D9_RENDER_STATE_LIMIT> m_renderStates{};
    std::array<std::array<StateWord, D3D9_SAMPLER_STATE_LIMIT>, D3D9_SAMPLER_STAGE_COUNT> m_samplerStates{};

    // --- Textures, surfaces, render targets, samplers and draws (Direct3DDevice9Textures.cpp) ---
    // Creates the back buffer and depth surface for the current parameters and binds them.
    void CreateImplicitTargets();
    // Drops every binding and the implicit surfaces.
    void ReleaseTargets();
    // Keeps a copy of a user-memory draw while recording is on.
    void KeepUserPrimitive(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices, std::uint32_t stride);
    // Adds the pixels a successful draw covers to every counting query (Direct3DDevice9Queries.cpp).
    void CountDrawnPixels();
    // What Clear does to render target 0 (see D3D9SurfaceMemory::Fill).
    void FillRenderTarget(D3DCOLOR colour);
    // Replaces a bound object: internal reference on the new one, the old one's dropped.
    template <typename Object>
    static void Rebind(Object*& slot, Object* object);
    // Rebind for the indices, under m_targetLock.
    void RebindIndices(IDirect3DIndexBuffer9* indices);

    // Guards the state below; never held while the device's resource list lock is taken.
    std::mutex m_targetLock;
    IDirect3DSurface9* m_backBuffer = nullptr;
    IDirect3DSurface9* m_autoDepthStencil = nullptr;
    IDirect3DSurface9* m_renderTargets[D3D9_RENDER_TARGET_COUNT] = {};
    IDirect3DSurface9* m_depthStencil = nullptr;
    D3DVIEWPORT9 m_viewport{};
    IDirect3DBaseTexture9* m_textures[D3D9_SAMPLER_STAGE_COUNT] = {};
    // Read without the lock by the draws, which only ask whether there are indices.
    std::atomic<IDirect3DIndexBuffer9*> m_indices{nullptr};
    std::vector<IDirect3DQuery9*> m_countingQueries;
    // Whether m_countingQueries holds any, for the draws to read without the lock.
    std::atomic<bool> m_counting{false};
    // --- end of textures, surfaces, render targets, samplers and draws ---

    // The record of user-memory draws, under its own lock.
    mutable std::mutex m_userPrimitiveLock;
    std::atomic<bool> m_recordUserPrimitives{false};
    std::vector<D3D9UserPrimitiveDraw> m_userPrimitives;

    // Programs and constants (Direct3DDevice9Shaders.cpp), what GetShaderRegisters copies.
    std::atomic<IDirect3DVertexShader9*> m_vertexShader{nullptr};
    std::atomic<IDirect3DPixelShader9*> m_pixelShader{nullptr};
    std::array<std::atomic<float>, 4 * D3D9_VERTEX_SHADER_FLOAT_CONSTANTS> m_vertexConstants{};
    std::array<std::atomic<float>, 4 * D3D9_PIXEL_SHADER_FLOAT_CONSTANTS> m_pixelConstants{};
};
