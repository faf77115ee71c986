/*
 * Turns the values given for a shader constant into float registers and sends them to a device.
 * The constructor lays out each constant's scalars once; a setter then looks up the constant,
 * wraps its source in a small function from scalar position to float, and hands both to Write.
 * Write copies through the prepared layout when that covers the value and otherwise walks the
 * constant again. Handles are pointers to the names held in m_program, so they are valid only
 * while the table lives.
 */
#include "platform/d3dx/D3DXConstantTable.h"

#include "platform/d3d9/Direct3DDevice9.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace
{
// Visits the first count scalars of the constant in the order values are given (element, row, column):
// visit(flat, row, column, register, component), the register counted from the constant's first. A
// matrix takes a register per column (column-major) or per row, a scalar or vector one per element.
template <typename Visit>
void ForEachScalar(const ShaderConstant& constant, std::uint64_t count, Visit visit)
{
    // Registers taken by one array element: a column-major float4x3 [2] has 6 for 2 elements, so
    // 3. The floor of 1 keeps elements apart when a program lists fewer registers than elements.
    const std::uint32_t perElement = std::max(constant.registerCount / constant.elements, 1u);
    // In that float4x3 [2], element 1, row 2, column 1 lands in register 3 + 1 = 4, component 2.
    // Row-major, with 4 registers per element, it lands in register 4 + 2 = 6, component 1.
    const bool byColumn = constant.parameterClass == D3DXPC_MATRIX_COLUMNS;
    const bool byRow = constant.parameterClass == D3DXPC_MATRIX_ROWS;
    std::uint64_t flat = 0;
    // The element loop is bounded by count alone, so callers must cap count at elements * rows *
    // columns. With zero rows or columns that cap is 0 and nothing is visited.
    for (std::uint32_t element = 0; flat < count; ++element)
        for (std::uint32_t row = 0; row < constant.rows && flat < count; ++row)
            for (std::uint32_t column = 0; column < constant.columns && flat < count; ++column, ++flat)
                visit(flat, row, column, element * perElement + (byColumn ? column : byRow ? row : 0),
                      byColumn ? row : column);
}
} // namespace

ID3DXConstantTable::ID3DXConstantTable(ShaderProgram program)
    : D3D9Object("ID3DXConstantTable"), m_program(std::move(program))
{
    // Write finds a layout by the constant's position in the program, so both lists must keep the
    // same order and length.
    for (const ShaderConstant& constant : m_program.constants)
        m_layouts.push_back(LayOut(constant));
}

ID3DXConstantTable::Layout ID3DXConstantTable::LayOut(const ShaderConstant& constant)
{
    // Past the registers of the last element that begins below them, no scalar is written.
    const std::uint32_t perElement = std::max(constant.registerCount / constant.elements, 1u);
    const std::uint32_t within = std::min(constant.registerCount, MAX_REGISTERS);
    // Rounds up, so an element that starts below the limit but ends past it is kept: with 10
    // registers and 4 per element, (10 + 3) / 4 = 3 elements, the third starting at register 8.
    const std::uint64_t elements = std::min<std::uint64_t>(constant.elements, (within + perElement - 1) / perElement);
    Layout layout;
    // A running maximum, because column-major order returns to low registers with each row: in a
    // float4x4 the scalars of row 0 reach 1, 2, 3, 4, and the first of row 1 goes back to register
    // 0 but still reaches 4.
    std::uint32_t reach = 0;
    ForEachScalar(constant, elements * constant.rows * constant.columns,
                  [&](std::uint64_t, std::uint32_t row, std::uint32_t column, std::uint32_t reg, std::uint32_t component) {
                      // The last element laid out may end past the last register: its scalars there are
                      // not written, but the registers it reaches are counted, so the device refuses it.
                      if (reg < constant.registerCount)
                          reach = std::max(reach, reg + 1);
                      // A scalar outside is stored with place 0, which is a real position, so
                      // readers must test inside before using place.
                      const bool inside = reg < within;
                      layout.push_back(Scalar{static_cast<std::uint16_t>(inside ? 4 * reg + component : 0),
                                              static_cast<std::uint16_t>(reach), static_cast<std::uint8_t>(row),
                                              static_cast<std::uint8_t>(column), inside});
                  });
    return layout;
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
    // Hands out the address of the stored name, which Find recognises without comparing text.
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
    // Bytes counts the scalars, not the registers they occupy: a float3 [2] gives 4 * 3 * 2 = 24,
    // although its two registers hold 32. A sampler counts as one component per element.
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
    // Integer constants live in float registers too, so the value is converted; beyond 2^24 it may
    // be rounded.
    return SetFloat(device, constant, static_cast<float>(value));
}

HRESULT ID3DXConstantTable::SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value)
{
    // The limit of 1 gives just the first scalar: a float4 becomes (value, 0, 0, 0), and later
    // registers of an array are not sent.
    return Write(device, Find(constant), 1, [value](std::uint32_t, std::uint32_t, std::uint32_t) { return value; });
}

HRESULT ID3DXConstantTable::SetFloatArray(IDirect3DDevice9* device, D3DXHANDLE constant, const float* values, UINT count)
{
    if (values == nullptr)
        return D3DERR_INVALIDCALL;
    // Write cuts count to the constant's size, so values is read up to the smaller of the two.
    return Write(device, Find(constant), count,
                 [values](std::uint32_t flat, std::uint32_t, std::uint32_t) { return values[flat]; });
}

HRESULT ID3DXConstantTable::SetVectorArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* vectors,
                                           UINT count)
{
    const ShaderConstant* found = Find(constant);
    // Checked here as well as in Write, because columns is read from found before Write runs.
    if (vectors == nullptr || found == nullptr)
        return D3DERR_INVALIDCALL;
    const std::uint32_t columns = found->columns;
    // One vector feeds one row: for a float3 [2] and two vectors the limit is 6, and flat 4 reads
    // vector 4 / 3 = 1, component y.
    return Write(device, found, count * columns, [vectors, columns](std::uint32_t flat, std::uint32_t, std::uint32_t column) {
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
    // Covers one matrix, so for an array the first element alone is set. An unknown constant gets
    // 0 here and is refused by Write.
    const std::uint32_t limit = found != nullptr ? found->rows * found->columns : 0;
    return Write(device, found, limit, [matrix](std::uint32_t, std::uint32_t row, std::uint32_t column) {
        return matrix->m[row][column];
    });
}

HRESULT ID3DXConstantTable::SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* matrix)
{
    if (matrix == nullptr)
        return D3DERR_INVALIDCALL;
    const ShaderConstant* found = Find(constant);
    const std::uint32_t limit = found != nullptr ? found->rows * found->columns : 0;
    return Write(device, found, limit, [matrix](std::uint32_t, std::uint32_t row, std::uint32_t column) {
        // The indices are swapped on reading, so the constant's element (3, 1) comes from m[1][3].
        return matrix->m[column][row];
    });
}

const ShaderConstant* ID3DXConstantTable::Find(D3DXHANDLE constant) const
{
    if (constant == nullptr)
        return nullptr;
    // Handles from this table match by address, without comparing text. This pass comes first so
    // that a handle selects its own entry even if another has the same name.
    for (const ShaderConstant& entry : m_program.constants)
        if (entry.name.c_str() == constant)
            return &entry;
    for (const ShaderConstant& entry : m_program.constants)
        if (std::strcmp(entry.name.c_str(), constant) == 0)
            return &entry;
    return nullptr;
}

template <typename Value>
HRESULT ID3DXConstantTable::Write(IDirect3DDevice9* device, const ShaderConstant* found, std::uint32_t limit, Value value)
{
    // Samplers have no float registers to write.
    if (device == nullptr || found == nullptr || found->registerSet == D3DXRS_SAMPLER)
        return D3DERR_INVALIDCALL;

    // On the stack: no device has more registers. Only the registers the value reaches are sent.
    float registers[4 * MAX_REGISTERS];
    std::uint32_t used = 0;
    // The subtraction needs found to point into m_program.constants, which holds for what Find
    // returns.
    const Layout& layout = m_layouts[static_cast<std::size_t>(found - m_program.constants.data())];
    // Widened before multiplying, since a 32-bit product could wrap and cut the value short.
    const std::uint64_t scalars = std::uint64_t{found->elements} * found->rows * found->columns;
    const std::uint64_t count = std::min<std::uint64_t>(limit, scalars);
    if (count <= layout.size())
    {
        // The reach of the last scalar given is the number of registers to send. It can exceed
        // MAX_REGISTERS, hence the cap on the fill below; zeroing first is what clears components
        // the value leaves out.
        used = count > 0 ? layout[count - 1].reach : 0;
        std::fill_n(registers, 4 * std::min(used, MAX_REGISTERS), 0.0f);
        for (std::uint32_t flat = 0; flat < count; ++flat)
            if (const Scalar& scalar = layout[flat]; scalar.inside)
                registers[scalar.place] = value(flat, scalar.row, scalar.column);
    }
    else
    {
        // Past the laid-out scalars: a constant reaching past the last register, which the device refuses
        // whole (it is told how far all the same).
        std::fill_n(registers, 4 * std::min(found->registerCount, MAX_REGISTERS), 0.0f);
        ForEachScalar(*found, count, [&](std::uint64_t flat, std::uint32_t row, std::uint32_t column, std::uint32_t reg,
                                         std::uint32_t component) {
            if (reg >= found->registerCount)
                return;
            if (reg < MAX_REGISTERS)
                registers[4 * reg + component] = value(static_cast<std::uint32_t>(flat), row, column);
            used = std::max(used, reg + 1);
        });
    }
    // Reached for a count of 0, for example: nothing to send counts as success and the device is
    // not called.
    if (used == 0)
        return D3D_OK;
    // Registers were counted from the constant's first; registerIndex moves them to their place on
    // the device.
    return m_program.IsVertexProgram() ? device->SetVertexShaderConstantF(found->registerIndex, registers, used)
                                       : device->SetPixelShaderConstantF(found->registerIndex, registers, used);
}

HRESULT D3DXGetShaderConstantTable(const void* function, UINT size, ID3DXConstantTable** table)
{
    if (table == nullptr)
        return E_FAIL;
    *table = nullptr;
    // The output is already null here, so bytes that cannot be read leave the caller with null and
    // E_FAIL.
    ShaderProgram program;
    if (!ShaderProgram::FromBytes(function, size, program))
        return E_FAIL;
    *table = new ID3DXConstantTable(std::move(program));
    return S_OK;
}
