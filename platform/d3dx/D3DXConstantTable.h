#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3dx/D3DXTypes.h"
#include "platform/d3dx/ShaderProgram.h"

class IDirect3DDevice9;

// The constants of one program and the way to set them on a device. The setters write the vertex or
// pixel float registers of the constant, by the kind of the program, in this layout:
// - scalars and vectors take one register per array element, their components from x on;
// - a matrix takes one register per column (column_major, the default) or per row (row_major).
//   SetMatrix makes element (r, c) of the constant the matrix's m[r][c]; SetMatrixTranspose makes it
//   m[c][r].
// Values beyond the constant's size are ignored; components a value does not fill become 0.
// Setters fail with D3DERR_INVALIDCALL for an unknown handle, a sampler, or a null device or value.
class ID3DXConstantTable : public D3D9Object
{
public:
    explicit ID3DXConstantTable(ShaderProgram program);

    HRESULT GetDesc(D3DXCONSTANTTABLE_DESC* description) const;
    // A constant by index (null past the end) or by name (null when absent). Only top-level constants
    // exist: a non-null parent finds nothing.
    D3DXHANDLE GetConstant(D3DXHANDLE parent, UINT index) const;
    D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) const;
    // One description per constant (count is in/out: room on entry, 1 on return).
    HRESULT GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* description, UINT* count) const;
    // The sampler stage of a sampler constant, UINT32_MAX for anything else.
    UINT GetSamplerIndex(D3DXHANDLE constant) const;

    HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, int value);
    HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value);
    HRESULT SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values, UINT count);
    HRESULT SetVectorArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vectors, UINT count);
    HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix);
    HRESULT SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix);

    const ShaderProgram& GetProgram() const { return m_program; }

private:
    const ShaderConstant* Find(D3DXHANDLE constant) const;
    // Writes the constant's registers: value(element, row, column) gives each component, for as many
    // components as the value has (limit counts scalars in element-row-column order).
    template <typename Value>
    HRESULT Write(IDirect3DDevice9* device, D3DXHANDLE constant, std::uint32_t limit, Value value);

    ShaderProgram m_program;
};

// The constant table of a program of size bytes; the caller gets one reference. E_FAIL when the bytes
// are not a program of the stand-in compiler.
HRESULT D3DXGetShaderConstantTable(const void* function, UINT size, ID3DXConstantTable** table);
