#pragma once

#include "platform/d3d9/D3D9ShaderTypes.h"

#include <array>
#include <cstdint>

class IDirect3DBaseTexture9;
class IDirect3DIndexBuffer9;
class IDirect3DPixelShader9;
class IDirect3DVertexShader9;

// What a stand-in device keeps of its programs: the bound shaders and index buffer, the float constant
// registers of both program kinds, and the texture and sampler states of each stage. Nothing holds a
// reference, as on a real device the application keeps its objects alive while they are bound.
struct D3D9ShaderRegisters
{
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
    std::array<float, 4 * D3D9_VERTEX_SHADER_FLOAT_CONSTANTS> vertexConstants{};
    std::array<float, 4 * D3D9_PIXEL_SHADER_FLOAT_CONSTANTS> pixelConstants{};
    std::array<IDirect3DBaseTexture9*, D3D9_SAMPLER_STAGES> textures{};
    // Indexed by stage and D3DSAMPLERSTATETYPE.
    std::array<std::array<std::uint32_t, D3DSAMP_SRGBTEXTURE + 1>, D3D9_SAMPLER_STAGES> samplerStates{};
};
