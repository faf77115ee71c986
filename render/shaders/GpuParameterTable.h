#pragma once

#include "foundation/core/HashTable.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "platform/d3dx/D3DXConstantTable.h"

#include <cstdint>

// The constants of one program by name: one Parameter (GpuVertexShaderParameter or
// GpuPixelShaderParameter) per constant of the program's constant table, keyed by the table's own copy
// of the constant's name. Owns the parameters. The capacity is 64 entries, or the next power of two
// that holds every constant of a larger table: with 64 only, the constants past the 64th would find no
// room and no parameter, and their values would never reach the device.
template <typename Parameter>
class GpuParameterTable : public NonCopyable
{
public:
    static constexpr std::uint32_t MINIMUM_CAPACITY = 64;

    using Table = HashTable<const char*, Parameter*, StringCalcHash, unsigned short>;

    explicit GpuParameterTable(ID3DXConstantTable* constants) : m_table(CapacityFor(ConstantCount(constants)))
    {
        m_table.InitEntries();
        const UINT count = ConstantCount(constants);
        for (UINT index = 0; index < count; ++index)
        {
            const D3DXHANDLE handle = constants->GetConstant(nullptr, index);
            D3DXCONSTANT_DESC description{};
            UINT descriptions = 1;
            if (handle == nullptr || constants->GetConstantDesc(handle, &description, &descriptions) < 0)
                continue;
            Parameter* parameter = new Parameter(constants, handle);
            if (!m_table.Insert(description.Name, parameter))
                delete parameter;
        }
    }

    ~GpuParameterTable() override
    {
        for (auto& entry : m_table)
            delete entry.value;
    }

    // Null when the program has no constant of that name.
    Parameter* Find(const char* name) const
    {
        const auto found = m_table.Find(name);
        return found != m_table.end() ? found->value : nullptr;
    }

    std::int32_t GetCount() const { return m_table.GetCount(); }

    // The name of the n-th entry in table order; empty past the last.
    String GetName(std::int32_t n) const
    {
        std::int32_t index = 0;
        for (const auto& entry : m_table)
            if (index++ == n)
                return String(entry.key);
        return String();
    }

private:
    static UINT ConstantCount(ID3DXConstantTable* constants)
    {
        D3DXCONSTANTTABLE_DESC description{};
        return constants != nullptr && constants->GetDesc(&description) >= 0 ? description.Constants : 0;
    }

    static unsigned short CapacityFor(UINT count)
    {
        std::uint32_t capacity = MINIMUM_CAPACITY;
        while (capacity < count && capacity < Table::MaxCapacity)
            capacity *= 2;
        return static_cast<unsigned short>(capacity);
    }

    Table m_table;
};
