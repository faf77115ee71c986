/*
 * Hands the program bytes and fingerprint from the two concrete shader classes to their common
 * base; the classes differ only in the interface name they pass.
 */
#include "platform/d3d9/Direct3DShader9.h"

#include <utility>

// Taken by value and moved on, so the bytes are not copied again here.
D3D9Shader::D3D9Shader(const char* interfaceName, std::vector<std::uint8_t> function, std::uint32_t fingerprint)
    : D3D9Object(interfaceName), m_function(std::move(function)), m_fingerprint(fingerprint)
{
}

IDirect3DVertexShader9::IDirect3DVertexShader9(std::vector<std::uint8_t> function, std::uint32_t fingerprint)
    : D3D9Shader("IDirect3DVertexShader9", std::move(function), fingerprint)
{
}

IDirect3DPixelShader9::IDirect3DPixelShader9(std::vector<std::uint8_t> function, std::uint32_t fingerprint)
    : D3D9Shader("IDirect3DPixelShader9", std::move(function), fingerprint)
{
}
