#pragma once

#include "platform/d3d9/D3D9ShaderTypes.h"

#include <array>
#include <cstdint>

class IDirect3DPixelShader9;
class IDirect3DVertexShader9;

// What a stand-in device keeps of its programs: the bound shaders and the float constant registers of
// both program kinds. Nothing holds a reference: the application keeps its shaders alive while they
// are bound.
struct D3D9ShaderRegisters
{
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    std::array<float, 4 * D3D9_VERTEX_SHADER_FLOAT_CONSTANTS> vertexConstants{};
    std::array<float, 4 * D3D9_PIXEL_SHADER_FLOAT_CONSTANTS> pixelConstants{};
};
