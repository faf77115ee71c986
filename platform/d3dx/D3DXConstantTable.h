#pragma once

#include "platform/d3d9/D3D9Object.h"
#include "platform/d3dx/D3DXTypes.h"
#include "platform/d3dx/ShaderProgram.h"

#include <cstdint>
#include <vector>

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
    // The most float registers a program kind has (vertex programs).
    static constexpr std::uint32_t MAX_REGISTERS = D3D9_VERTEX_SHADER_FLOAT_CONSTANTS;

    // Where a scalar of a constant goes: its place in the registers from the constant's first (4 x
    // register + component), how many registers the scalars up to it write, and its row and column.
    // A scalar past the constant's registers or past MAX_REGISTERS is not written (inside false).
    struct Scalar
    {
        std::uint16_t place;
        std::uint16_t reach;
        std::uint8_t row;
        std::uint8_t column;
        bool inside;
    };
    using Layout = std::vector<Scalar>;

    // The scalars of the constant up to the last one whose register lies below MAX_REGISTERS, in the
    // order values are given (element, row, column): constants are set by the hundreds every frame.
    static Layout LayOut(const ShaderConstant& constant);
    const ShaderConstant* Find(D3DXHANDLE constant) const;
    // Writes the registers of the constant found (null: refused): value(flat, row, column) gives each
    // component, for as many components as the value has (limit counts scalars in element-row-column order).
    template <typename Value>
    HRESULT Write(IDirect3DDevice9* device, const ShaderConstant* found, std::uint32_t limit, Value value);

    ShaderProgram m_program;
    // One per constant, in the program's order.
    std::vector<Layout> m_layouts;
};

// The constant table of a program of size bytes; the caller gets one reference. E_FAIL when the bytes
// are not a program of the stand-in compiler.
HRESULT D3DXGetShaderConstantTable(const void* function, UINT size, ID3DXConstantTable** table);
