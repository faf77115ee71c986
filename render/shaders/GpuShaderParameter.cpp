/*
 * Passes constant values to a program through its D3DX constant table. Each setter fetches the
 * Direct3D device again, converts engine matrices or vectors to D3DX types where needed, and hands
 * the result over with the stored handle. The setters that take a plain float pointer all end in
 * SetFloatArray, whose count is in floats, not vectors.
 */
#include "render/shaders/GpuShaderParameter.h"

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector4.h"
#include "platform/d3dx/D3DXConstantTable.h"
#include "render/device/RenderDevice.h"

#include <vector>

namespace
{
// Asked for on each call, so no parameter holds a device pointer; null when there is no
// RenderDevice instance.
IDirect3DDevice9* Direct3DDevice()
{
    RenderDevice* device = RenderDevice::GetInstance();
    return device != nullptr ? device->GetDevice() : nullptr;
}

// Copies row to row and column to column, so nothing is transposed here; that choice is left to
// the table call, SetMatrix or SetMatrixTranspose.
D3DXMATRIX ToD3DXMatrix(const Matrix4& matrix)
{
    D3DXMATRIX result{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.m[row][column] = matrix(row, column);
    return result;
}
} // namespace

void GpuShaderParameter::SetInt(int value)
{
    m_table->SetInt(Direct3DDevice(), m_handle, value);
}

void GpuShaderParameter::SetFloat(float value)
{
    m_table->SetFloat(Direct3DDevice(), m_handle, value);
}

void GpuShaderParameter::SetMatrix(const Matrix4& matrix)
{
    const D3DXMATRIX converted = ToD3DXMatrix(matrix);
    m_table->SetMatrix(Direct3DDevice(), m_handle, &converted);
}

void GpuShaderParameter::SetMatrixTranspose(const Matrix4& matrix)
{
    const D3DXMATRIX converted = ToD3DXMatrix(matrix);
    m_table->SetMatrixTranspose(Direct3DDevice(), m_handle, &converted);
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
    m_table->SetFloatArray(Direct3DDevice(), m_handle, values, count);
}

void GpuShaderParameter::SetVector4Array(const float* values, std::uint32_t count)
{
    // Converts vectors to floats: a count of 3 sends 12.
    SetFloatArray(values, 4 * count);
}

void GpuVertexShaderParameter::SetVectorArray(const Vector4* vectors, std::uint32_t count)
{
    static_assert(sizeof(D3DXVECTOR4) == 4 * sizeof(float), "a vector is its four floats");
    std::vector<D3DXVECTOR4> converted;
    // Components are copied by name, so Vector4 need not share D3DXVECTOR4's layout.
    converted.reserve(count);
    for (std::uint32_t index = 0; index < count; ++index)
        converted.push_back(D3DXVECTOR4{vectors[index].x, vectors[index].y, vectors[index].z, vectors[index].w});
    m_table->SetVectorArray(Direct3DDevice(), m_handle, converted.data(), count);
}
