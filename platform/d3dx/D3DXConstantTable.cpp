#include "platform/d3dx/D3DXConstantTable.h"

#include "platform/d3d9/Direct3DDevice9.h"

#include <cstring>
#include <utility>
#include <vector>

ID3DXConstantTable::ID3DXConstantTable(ShaderProgram program)
    : D3D9Object("ID3DXConstantTable"), m_program(std::move(program))
{
}

HRESULT ID3DXConstantTable::GetDesc(D3DXCONSTANTTABLE_DESC* description) const
{
    if (description == nullptr)
        return D3DERR_INVALIDCALL;
    description->Creator = "Velmora HLSL stand-in";
    description->Version = m_program.version;
    description->Constants = static_cast<UINT>(m_program.constants.size());
    return D3D_OK;
}

D3DXHANDLE ID3DXConstantTable::GetConstant(D3DXHANDLE parent, UINT index) const
{
    if (parent != nullptr || index >= m_program.constants.size())
        return nullptr;
    return m_program.constants[index].name.c_str();
}

D3DXHANDLE ID3DXConstantTable::GetConstantByName(D3DXHANDLE parent, const char* name) const
{
    if (parent != nullptr || name == nullptr)
        return nullptr;
    const ShaderConstant* constant = Find(name);
    return constant != nullptr ? constant->name.c_str() : nullptr;
}

HRESULT ID3DXConstantTable::GetConstantDesc(D3DXHANDLE constant, D3DXCONSTANT_DESC* description, UINT* count) const
{
    const ShaderConstant* found = Find(constant);
    if (found == nullptr || description == nullptr || count == nullptr || *count == 0)
        return D3DERR_INVALIDCALL;
    *count = 1;
    const UINT components = found->registerSet == D3DXRS_SAMPLER ? 1 : found->rows * found->columns;
    *description = D3DXCONSTANT_DESC{found->name.c_str(), found->registerSet, found->registerIndex,
                                     found->registerCount, found->parameterClass, found->type,
                                     found->rows,          found->columns,       found->elements,
                                     0,                    4 * components * found->elements, nullptr};
    return D3D_OK;
}

UINT ID3DXConstantTable::GetSamplerIndex(D3DXHANDLE constant) const
{
    const ShaderConstant* found = Find(constant);
    return found != nullptr && found->registerSet == D3DXRS_SAMPLER ? found->registerIndex : UINT32_MAX;
}

HRESULT ID3DXConstantTable::SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, int value)
{
    return SetFloat(device, constant, static_cast<float>(value));
}

HRESULT ID3DXConstantTable::SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value)
{
    return Write(device, constant, 1, [value](std::uint32_t, std::uint32_t, std::uint32_t) { return value; });
}

HRESULT ID3DXConstantTable::SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values, UINT count)
{
    if (values == nullptr)
        return D3DERR_INVALIDCALL;
    return Write(device, constant, count, [values](std::uint32_t flat, std::uint32_t, std::uint32_t) { return values[flat]; });
}

HRESULT ID3DXConstantTable::SetVectorArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vectors,
                                           UINT count)
{
    const ShaderConstant* found = Find(constant);
    if (vectors == nullptr || found == nullptr)
        return D3DERR_INVALIDCALL;
    const std::uint32_t columns = found->columns;
    return Write(device, constant, count * columns, [vectors, columns](std::uint32_t flat, std::uint32_t, std::uint32_t column) {
        const D3DXVECTOR4& vector = vectors[flat / columns];
        const float components[4] = {vector.x, vector.y, vector.z, vector.w};
        return components[column];
    });
}

HRESULT ID3DXConstantTable::SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix)
{
    if (matrix == nullptr)
        return D3DERR_INVALIDCALL;
    const ShaderConstant* found = Find(constant);
    const std::uint32_t limit = found != nullptr ? found->rows * found->columns : 0;
    return Write(device, constant, limit, [matrix](std::uint32_t, std::uint32_t row, std::uint32_t column) {
        return matrix->m[row][column];
    });
}

HRESULT ID3DXConstantTable::SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix)
{
    if (matrix == nullptr)
        return D3DERR_INVALIDCALL;
    const ShaderConstant* found = Find(constant);
    const std::uint32_t limit = found != nullptr ? found->rows * found->columns : 0;
    return Write(device, constant, limit, [matrix](std::uint32_t, std::uint32_t row, std::uint32_t column) {
        return matrix->m[column][row];
    });
}

const ShaderConstant* ID3DXConstantTable::Find(D3DXHANDLE constant) const
{
    if (constant == nullptr)
        return nullptr;
    for (const ShaderConstant& entry : m_program.constants)
        if (entry.name.c_str() == constant)
            return &entry;
    for (const ShaderConstant& entry : m_program.constants)
        if (std::strcmp(entry.name.c_str(), constant) == 0)
            return &entry;
    return nullptr;
}

template <typename Value>
HRESULT ID3DXConstantTable::Write(IDirect3DDevice9* device, D3DXHANDLE constant, std::uint32_t limit, Value value)
{
    const ShaderConstant* found = Find(constant);
    if (device == nullptr || found == nullptr || found->registerSet == D3DXRS_SAMPLER)
        return D3DERR_INVALIDCALL;

    const std::uint32_t perElement = found->registerCount / found->elements > 0 ? found->registerCount / found->elements : 1;
    std::vector<float> registers(4 * static_cast<std::size_t>(found->registerCount), 0.0f);
    std::uint32_t used = 0;
    std::uint32_t flat = 0;
    for (std::uint32_t element = 0; element < found->elements && flat < limit; ++element)
        for (std::uint32_t row = 0; row < found->rows && flat < limit; ++row)
            for (std::uint32_t column = 0; column < found->columns && flat < limit; ++column, ++flat)
            {
                std::uint32_t offset = element * perElement;
                std::uint32_t component = column;
                if (found->parameterClass == D3DXPC_MATRIX_COLUMNS)
                {
                    offset += column;
                    component = row;
                }
                else if (found->parameterClass == D3DXPC_MATRIX_ROWS)
                {
                    offset += row;
                }
                if (offset >= found->registerCount)
                    continue;
                registers[4 * offset + component] = value(flat, row, column);
                used = offset + 1 > used ? offset + 1 : used;
            }
    if (used == 0)
        return D3D_OK;
    return m_program.IsVertexProgram() ? device->SetVertexShaderConstantF(found->registerIndex, registers.data(), used)
                                       : device->SetPixelShaderConstantF(found->registerIndex, registers.data(), used);
}

HRESULT D3DXGetShaderConstantTable(const void* function, UINT size, ID3DXConstantTable** table)
{
    if (table == nullptr)
        return E_FAIL;
    *table = nullptr;
    ShaderProgram program;
    if (!ShaderProgram::FromBytes(function, size, program))
        return E_FAIL;
    *table = new ID3DXConstantTable(std::move(program));
    return S_OK;
}
