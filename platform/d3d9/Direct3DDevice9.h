#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9SamplerStates.h"
#include "platform/d3d9/D3D9ShaderRegisters.h"
#include "platform/d3d9/D3D9Types.h"

#include <map>
#include <mutex>
#include <vector>

class D3D9Resource;
class IDirect3DBaseTexture9;
class IDirect3DIndexBuffer9;
class IDirect3DSwapChain9;
class IDirect3DVertexBuffer9;
class IDirect3DVertexDeclaration9;

// The stand-in device: draws nothing, keeps its states and resources in memory and records every call.
// Its cooperative level follows D3D9StandIn::SetDeviceState. Like a real device it refuses a Reset while
// default-pool resources are still held, and BeginScene inside a scene or EndScene outside one.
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
    HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR colour, float z, std::uint32_t stencil);

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value);
    // D3DERR_INVALIDCALL for a state that was never set.
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value);

    // Swap chain 0 is the device's own; the caller gets one reference.
    HRESULT GetSwapChain(std::uint32_t index, IDirect3DSwapChain9** swapChain);

    // The caller gets one reference. The stand-in keeps no flexible vertex formats: fvf must be 0.
    // D3DERR_INVALIDCALL for a length of 0.
    HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer9** buffer, void* sharedHandle);
    // D3DERR_INVALIDCALL for a length of 0 or a format other than D3DFMT_INDEX16 and D3DFMT_INDEX32.
    HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer9** buffer, void* sharedHandle);

    // Copies the elements up to and including D3DDECL_END; the caller gets one reference.
    HRESULT CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements, IDirect3DVertexDeclaration9** declaration);
    HRESULT SetVertexDeclaration(IDirect3DVertexDeclaration9* declaration);
    HRESULT SetStreamSource(std::uint32_t stream, IDirect3DVertexBuffer9* buffer, std::uint32_t offset, std::uint32_t stride);

    // What the device was created or last reset with (for tests).
    std::uint32_t GetBehaviorFlags() const { return m_behaviorFlags; }
    Window* GetFocusWindow() const { return m_focusWindow; }
    D3DPRESENT_PARAMETERS GetPresentParameters() const;
    bool IsInScene() const;

    // ---- Programs, shader constants, sampler stages and indices ----
    // Programs and constants (Direct3DDevice9Shaders.cpp).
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
    // Sampler stages and indices as the device-state cache sends them (Direct3DDevice9Stages.cpp):
    // recorded; stages 0 to 15, D3DERR_INVALIDCALL for another stage or an unknown state.
    HRESULT SetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t value);
    HRESULT SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture);
    HRESULT SetIndices(IDirect3DIndexBuffer9* indices);

private:
    friend class D3D9Resource;

    ~IDirect3DDevice9() override;

    void AddResource(D3D9Resource* resource);
    void RemoveResource(D3D9Resource* resource);
    bool HoldsDefaultPoolResources() const;

    Window* m_focusWindow;
    std::uint32_t m_behaviorFlags;
    mutable std::mutex m_lock;
    D3DPRESENT_PARAMETERS m_parameters;
    bool m_inScene = false;
    std::map<std::uint32_t, std::uint32_t> m_renderStates;
    std::vector<D3D9Resource*> m_resources;
    IDirect3DSwapChain9* m_swapChain = nullptr;
    // Programs, constants, sampler stages and indices (Direct3DDevice9Shaders.cpp).
    D3D9ShaderRegisters m_shaderRegisters;
};
