#include "render/shaders/PermutationState.h"

#include "foundation/diagnostics/Log.h"
#include "render/shaders/GpuPreprocessedLibrary.h"

namespace
{
std::uint32_t FieldMask(std::uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}
} // namespace

PermutationState::PermutationState(GpuPreprocessedLibrary& library, std::uint32_t totalBits)
    : m_library(library), m_totalBits(totalBits)
{
}

bool PermutationState::Next()
{
    const std::uint32_t old = m_index;
    ++m_index;
    return old != 0xFFFFFFFFu && std::uint64_t{m_index} != (std::uint64_t{1} << m_totalBits);
}

bool PermutationState::SetVariable(const String& name, std::uint32_t value)
{
    std::uint32_t shift = 0;
    for (const auto& [variableName, variable] : m_library.GetVariables())
    {
        if (variableName == name)
        {
            const std::uint32_t mask = FieldMask(variable.GetBits());
            // A default that does not fit the field either (a damaged library file) is cut to it: spilled
            // into the next field it would change the values of other variables.
            if (value > mask)
                value = variable.GetDefaultValue() & mask;
            // A field that would start at bit 32 or beyond has no place in the 32-bit index, and shifting by
            // that much is undefined: the index is left as it is (the loaders refuse such libraries).
            if (shift < 32)
                m_index = (m_index & ~(mask << shift)) | (value << shift);
            return true;
        }
        shift += variable.GetBits();
    }
    Log("Variable %s is not an option for this shader.", name.GetCString());
    return false;
}

std::uint32_t PermutationState::GetValue(const String& name) const
{
    std::uint32_t shift = 0;
    for (const auto& [variableName, variable] : m_library.GetVariables())
    {
        if (variableName == name)
            return shift < 32 ? (m_index >> shift) & FieldMask(variable.GetBits()) : 0;
        shift += variable.GetBits();
    }
    return 0;
}

String PermutationState::ToString() const
{
    String text = String::Format("Permutation: (%x)", m_index);
    for (const auto& [name, variable] : m_library.GetVariables())
        text.Append(String::Format("%s: %u, ", name.GetCString(), GetValue(name)).GetCString());
    return text;
}

ProgramDefines PermutationState::GetDefines() const
{
    ProgramDefines defines;
    defines.push_back(ProgramDefine{"_WINDOWS", "1"});
    for (const auto& [name, variable] : m_library.GetVariables())
        defines.push_back(ProgramDefine{name, String::Format("%d", static_cast<int>(GetValue(name)))});
    return defines;
}
