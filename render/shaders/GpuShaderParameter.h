#pragma once

#include "platform/d3dx/D3DXTypes.h"

#include <cstdint>

class ID3DXConstantTable;
class Matrix4;
class Vector4;

// One constant of a program, reached through its program's constant table (not owned). Each setter
// hands the value and the render device's Direct3D device to the table. Call under the render device's
// lock or on the render thread that holds it.
class GpuShaderParameter
{
public:
    GpuShaderParameter(ID3DXConstantTable* table, D3DXHANDLE handle) : m_table(table), m_handle(handle) {}
    virtual ~GpuShaderParameter() = default;
    GpuShaderParameter(const GpuShaderParameter&) = delete;
    GpuShaderParameter& operator=(const GpuShaderParameter&) = delete;

    void SetInt(int value);
    void SetFloat(float value);
    void SetMatrix(const Matrix4& matrix);
    void SetMatrixTranspose(const Matrix4& matrix);
    void SetVector2(const float* values);
    void SetVector3(const float* values);
    void SetVector4(const float* values);
    void SetFloatArray(const float* values, std::uint32_t count);
    // count vectors of four floats.
    void SetVector4Array(const float* values, std::uint32_t count);

    ID3DXConstantTable* GetTable() const { return m_table; }
    D3DXHANDLE GetHandle() const { return m_handle; }

protected:
    ID3DXConstantTable* m_table;
    D3DXHANDLE m_handle;
};

class GpuVertexShaderParameter : public GpuShaderParameter
{
public:
    using GpuShaderParameter::GpuShaderParameter;

    void SetVectorArray(const Vector4* vectors, std::uint32_t count);
};

class GpuPixelShaderParameter : public GpuShaderParameter
{
public:
    using GpuShaderParameter::GpuShaderParameter;
};
