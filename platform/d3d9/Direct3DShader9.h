#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3d9/D3D9ShaderTypes.h"

#include <cstdint>
#include <vector>

// Stand-in vertex and pixel shaders: a copy of the program the device was given (see
// platform/d3dx/ShaderProgram.h). They live outside the pools and survive a reset.
class D3D9Shader : public D3D9Object
{
public:
    const std::vector<std::uint8_t>& GetFunction() const { return m_function; }
    // The fingerprint of the program's source, which the call log shows for the shader.
    std::uint32_t GetFingerprint() const { return m_fingerprint; }

protected:
    D3D9Shader(const char* interfaceName, std::vector<std::uint8_t> function, std::uint32_t fingerprint);

private:
    std::vector<std::uint8_t> m_function;
    std::uint32_t m_fingerprint;
};

class IDirect3DVertexShader9 : public D3D9Shader
{
public:
    IDirect3DVertexShader9(std::vector<std::uint8_t> function, std::uint32_t fingerprint);
};

class IDirect3DPixelShader9 : public D3D9Shader
{
public:
    IDirect3DPixelShader9(std::vector<std::uint8_t> function, std::uint32_t fingerprint);
};
