#pragma once

#include <cstdint>

// The shader-related types and numbers of the Direct3D 9 interface: declaration usages (what a vertex
// input means) and the version tokens that open a shader program.

using DWORD = std::uint32_t;
using UINT = std::uint32_t;

enum D3DDECLUSAGE : std::uint32_t
{
    D3DDECLUSAGE_POSITION = 0,
    D3DDECLUSAGE_BLENDWEIGHT = 1,
    D3DDECLUSAGE_BLENDINDICES = 2,
    D3DDECLUSAGE_NORMAL = 3,
    D3DDECLUSAGE_PSIZE = 4,
    D3DDECLUSAGE_TEXCOORD = 5,
    D3DDECLUSAGE_TANGENT = 6,
    D3DDECLUSAGE_BINORMAL = 7,
    D3DDECLUSAGE_TESSFACTOR = 8,
    D3DDECLUSAGE_POSITIONT = 9,
    D3DDECLUSAGE_COLOR = 10,
    D3DDECLUSAGE_FOG = 11,
    D3DDECLUSAGE_DEPTH = 12,
    D3DDECLUSAGE_SAMPLE = 13,
};

// The first word of a program: 0xFFFE for vertex and 0xFFFF for pixel programs, then the major and
// minor version of the shader model.
constexpr DWORD D3DVS_VERSION(DWORD major, DWORD minor)
{
    return 0xFFFE0000u | (major << 8) | minor;
}
constexpr DWORD D3DPS_VERSION(DWORD major, DWORD minor)
{
    return 0xFFFF0000u | (major << 8) | minor;
}

// Float constant registers of the stand-in device.
constexpr std::uint32_t D3D9_VERTEX_SHADER_FLOAT_CONSTANTS = 256;
constexpr std::uint32_t D3D9_PIXEL_SHADER_FLOAT_CONSTANTS = 224;
