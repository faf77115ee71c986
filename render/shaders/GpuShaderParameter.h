#pragma once

#include "platform/d3dx/D3DXTypes.h"

#include <cstdint>
#include <vector>

class ID3DXConstantTable;
class Matrix4;
class Vector4;

// One constant of a program, reached through its program's constant table (not owned). Each setter
// hands the value and the render device's Direct3D device to the table, unless this parameter sent the
// same value the same way last and no other parameter has written its registers since (the device state
// cache keeps their writers): constants are set again for every draw, mostly to what they hold already.
// Call under the render device's lock or on the render thread that holds it.
class GpuShaderParameter
{
public:
    GpuShaderParameter(ID3DXConstantTable* table, D3DXHANDLE handle);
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
    // How the table was asked to write the floats last sent: each way lays them into the registers
    // differently.
    enum class Form
    {
        None,
        Floats,
        Matrix,
        MatrixTranspose,
        Vectors,
    };

    // send() unless the floats, in that form, are what the registers hold from this parameter already.
    template <typename Send>
    void SendIfChanged(Form form, const float* values, std::uint32_t count, Send send);

    ID3DXConstantTable* m_table;
    D3DXHANDLE m_handle;

private:
    // The constant's float registers, of the vertex or the pixel program kind.
    bool m_vertex = false;
    std::uint32_t m_firstRegister = 0;
    std::uint32_t m_registerCount = 0;
    Form m_sentForm = Form::None;
    std::vector<float> m_sent;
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
