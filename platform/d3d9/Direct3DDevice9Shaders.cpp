#include "platform/d3d9/Direct3DDevice9.h"

#include "platform/d3d9/Direct3DShader9.h"
#include "platform/d3dx/ShaderProgram.h"

#include <algorithm>

namespace
{
// The program behind a function pointer, read up to the size its header states.
bool ReadProgram(const DWORD* function, ShaderProgram& program)
{
    if (function == nullptr)
        return false;
    const std::uint32_t size = ShaderProgram::StatedSize(function);
    return size != 0 && ShaderProgram::FromBytes(function, size, program);
}

std::vector<std::uint8_t> CopyProgram(const DWORD* function)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(function);
    return std::vector<std::uint8_t>(bytes, bytes + ShaderProgram::StatedSize(function));
}

template <std::size_t Size>
HRESULT CopyRegisters(std::array<float, Size>& registers, UINT start, const float* data, UINT count)
{
    if (data == nullptr || start > Size / 4 || count > Size / 4 - start)
        return D3DERR_INVALIDCALL;
    std::copy(data, data + 4 * count, registers.begin() + 4 * start);
    return D3D_OK;
}

template <std::size_t Size>
HRESULT ReadRegisters(const std::array<float, Size>& registers, UINT start, float* data, UINT count)
{
    if (data == nullptr || start > Size / 4 || count > Size / 4 - start)
        return D3DERR_INVALIDCALL;
    std::copy(registers.begin() + 4 * start, registers.begin() + 4 * (start + count), data);
    return D3D_OK;
}
} // namespace

HRESULT IDirect3DDevice9::CreateVertexShader(const DWORD* function, IDirect3DVertexShader9** shader)
{
    RecordCall("CreateVertexShader", "%s", function != nullptr ? "function" : "null");
    ShaderProgram program;
    if (shader == nullptr)
        return D3DERR_INVALIDCALL;
    *shader = nullptr;
    if (!ReadProgram(function, program) || !program.IsVertexProgram())
        return D3DERR_INVALIDCALL;
    *shader = new IDirect3DVertexShader9(CopyProgram(function), program.fingerprint);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::CreatePixelShader(const DWORD* function, IDirect3DPixelShader9** shader)
{
    RecordCall("CreatePixelShader", "%s", function != nullptr ? "function" : "null");
    ShaderProgram program;
    if (shader == nullptr)
        return D3DERR_INVALIDCALL;
    *shader = nullptr;
    if (!ReadProgram(function, program) || !program.IsPixelProgram())
        return D3DERR_INVALIDCALL;
    *shader = new IDirect3DPixelShader9(CopyProgram(function), program.fingerprint);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShader(IDirect3DVertexShader9* shader)
{
    if (shader != nullptr)
        RecordCall("SetVertexShader", "0x%08X", shader->GetFingerprint());
    else
        RecordCall("SetVertexShader", "null");
    std::lock_guard<std::mutex> guard(m_lock);
    m_shaderRegisters.vertexShader = shader;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (shader != nullptr)
        RecordCall("SetPixelShader", "0x%08X", shader->GetFingerprint());
    else
        RecordCall("SetPixelShader", "null");
    std::lock_guard<std::mutex> guard(m_lock);
    m_shaderRegisters.pixelShader = shader;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantF(UINT start, const float* data, UINT count)
{
    RecordCall("SetVertexShaderConstantF", "%u, %u", start, count);
    std::lock_guard<std::mutex> guard(m_lock);
    return CopyRegisters(m_shaderRegisters.vertexConstants, start, data, count);
}

HRESULT IDirect3DDevice9::GetVertexShaderConstantF(UINT start, float* data, UINT count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return ReadRegisters(m_shaderRegisters.vertexConstants, start, data, count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantF(UINT start, const float* data, UINT count)
{
    RecordCall("SetPixelShaderConstantF", "%u, %u", start, count);
    std::lock_guard<std::mutex> guard(m_lock);
    return CopyRegisters(m_shaderRegisters.pixelConstants, start, data, count);
}

HRESULT IDirect3DDevice9::GetPixelShaderConstantF(UINT start, float* data, UINT count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    return ReadRegisters(m_shaderRegisters.pixelConstants, start, data, count);
}

D3D9ShaderRegisters IDirect3DDevice9::GetShaderRegisters() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_shaderRegisters;
}
