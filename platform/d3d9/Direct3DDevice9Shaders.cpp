#include "platform/d3d9/Direct3DDevice9.h"

#include "platform/d3d9/Direct3DShader9.h"
#include "platform/d3dx/ShaderProgram.h"

#include <atomic>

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
HRESULT CopyRegisters(std::array<std::atomic<float>, Size>& registers, UINT start, const float* data, UINT count)
{
    if (data == nullptr || start > Size / 4 || count > Size / 4 - start)
        return D3DERR_INVALIDCALL;
    for (std::size_t index = 0; index < 4 * std::size_t{count}; ++index)
        registers[4 * std::size_t{start} + index].store(data[index], std::memory_order_relaxed);
    return D3D_OK;
}

template <std::size_t Size>
HRESULT ReadRegisters(const std::array<std::atomic<float>, Size>& registers, UINT start, float* data, UINT count)
{
    if (data == nullptr || start > Size / 4 || count > Size / 4 - start)
        return D3DERR_INVALIDCALL;
    for (std::size_t index = 0; index < 4 * std::size_t{count}; ++index)
        data[index] = registers[4 * std::size_t{start} + index].load(std::memory_order_relaxed);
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
    m_vertexShader.store(shader, std::memory_order_relaxed);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetPixelShader(IDirect3DPixelShader9* shader)
{
    if (shader != nullptr)
        RecordCall("SetPixelShader", "0x%08X", shader->GetFingerprint());
    else
        RecordCall("SetPixelShader", "null");
    m_pixelShader.store(shader, std::memory_order_relaxed);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetVertexShaderConstantF(UINT start, const float* data, UINT count)
{
    RecordCall("SetVertexShaderConstantF", "%u, %u", start, count);
    return CopyRegisters(m_vertexConstants, start, data, count);
}

HRESULT IDirect3DDevice9::GetVertexShaderConstantF(UINT start, float* data, UINT count)
{
    return ReadRegisters(m_vertexConstants, start, data, count);
}

HRESULT IDirect3DDevice9::SetPixelShaderConstantF(UINT start, const float* data, UINT count)
{
    RecordCall("SetPixelShaderConstantF", "%u, %u", start, count);
    return CopyRegisters(m_pixelConstants, start, data, count);
}

HRESULT IDirect3DDevice9::GetPixelShaderConstantF(UINT start, float* data, UINT count)
{
    return ReadRegisters(m_pixelConstants, start, data, count);
}

D3D9ShaderRegisters IDirect3DDevice9::GetShaderRegisters() const
{
    D3D9ShaderRegisters registers;
    registers.vertexShader = m_vertexShader.load(std::memory_order_relaxed);
    registers.pixelShader = m_pixelShader.load(std::memory_order_relaxed);
    ReadRegisters(m_vertexConstants, 0, registers.vertexConstants.data(), D3D9_VERTEX_SHADER_FLOAT_CONSTANTS);
    ReadRegisters(m_pixelConstants, 0, registers.pixelConstants.data(), D3D9_PIXEL_SHADER_FLOAT_CONSTANTS);
    return registers;
}
