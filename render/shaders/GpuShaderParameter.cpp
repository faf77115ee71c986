#include "render/shaders/GpuShaderParameter.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "platform/d3dx/D3DXConstantTable.h"
#include "render/device/RenderDevice.h"
#include "render/shaders/DeviceStateCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
IDirect3DDevice9* Direct3DDevice()
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device != nullptr ? device->GetDevice() : nullptr;
}

D3DXMATRIX ToD3DXMatrix(const Matrix4& matrix)
{
    D3DXMATRIX result{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.m[row][column] = matrix(row, column);
    return result;
}

constexpr std::uint32_t kMatrixFloats = 16;
} // namespace

GpuShaderParameter::GpuShaderParameter(ID3DXConstantTable* table, D3DXHANDLE handle) : m_table(table), m_handle(handle)
{
    D3DXCONSTANT_DESC description{};
    UINT count = 1;
    if (m_table->GetConstantDesc(m_handle, &description, &count) == D3D_OK)
    {
        m_vertex = m_table->GetProgram().IsVertexProgram();
        m_firstRegister = description.RegisterIndex;
        m_registerCount = description.RegisterCount;
    }
}

template <typename Send>
void GpuShaderParameter::SendIfChanged(Form form, const float* values, std::uint32_t count, Send send)
{
    const bool unchanged = form == m_sentForm && count == m_sent.size() &&
                           (count == 0 || std::memcmp(values, m_sent.data(), count * sizeof(float)) == 0) &&
                           DeviceStateCache::HoldsRegisters(this, m_vertex, m_firstRegister, m_registerCount);
    if (unchanged)
        return;
    if (send() != D3D_OK)
    {
        m_sentForm = Form::None;
        return;
    }
    m_sentForm = form;
    m_sent.resize(count);
    std::copy_n(values, count, m_sent.begin());
    DeviceStateCache::TakeRegisters(this, m_vertex, m_firstRegister, m_registerCount);
}

void GpuShaderParameter::SetInt(int value)
{
    // The table writes an int as the float it converts it to.
    const float converted = static_cast<float>(value);
    SendIfChanged(Form::Floats, &converted, 1, [&] { return m_table->SetInt(Direct3DDevice(), m_handle, value); });
}

void GpuShaderParameter::SetFloat(float value)
{
    SendIfChanged(Form::Floats, &value, 1, [&] { return m_table->SetFloat(Direct3DDevice(), m_handle, value); });
}

void GpuShaderParameter::SetMatrix(const Matrix4& matrix)
{
    const D3DXMATRIX converted = ToD3DXMatrix(matrix);
    SendIfChanged(Form::Matrix, &converted.m[0][0], kMatrixFloats,
                  [&] { return m_table->SetMatrix(Direct3DDevice(), m_handle, &converted); });
}

void GpuShaderParameter::SetMatrixTranspose(const Matrix4& matrix)
{
    const D3DXMATRIX converted = ToD3DXMatrix(matrix);
    SendIfChanged(Form::MatrixTranspose, &converted.m[0][0], kMatrixFloats,
                  [&] { return m_table->SetMatrixTranspose(Direct3DDevice(), m_handle, &converted); });
}

void GpuShaderParameter::SetVector2(const float* values)
{
    SetFloatArray(values, 2);
}

void GpuShaderParameter::SetVector3(const float* values)
{
    SetFloatArray(values, 3);
}

void GpuShaderParameter::SetVector4(const float* values)
{
    SetFloatArray(values, 4);
}

void GpuShaderParameter::SetFloatArray(const float* values, std::uint32_t count)
{
    SendIfChanged(Form::Floats, values, count,
                  [&] { return m_table->SetFloatArray(Direct3DDevice(), m_handle, values, count); });
}

void GpuShaderParameter::SetVector4Array(const float* values, std::uint32_t count)
{
    SetFloatArray(values, 4 * count);
}

void GpuVertexShaderParameter::SetVectorArray(const Vector4* vectors, std::uint32_t count)
{
    static_assert(sizeof(D3DXVECTOR4) == 4 * sizeof(float), "a vector is its four floats");
    std::vector<D3DXVECTOR4> converted;
    converted.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index)
        converted.push_back(D3DXVECTOR4{vectors[index].x, vectors[index].y, vectors[index].z, vectors[index].w});
    SendIfChanged(Form::Vectors, reinterpret_cast<const float*>(converted.data()), 4 * count,
                  [&] { return m_table->SetVectorArray(Direct3DDevice(), m_handle, converted.data(), count); });
}
