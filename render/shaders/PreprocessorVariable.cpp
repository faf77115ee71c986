#include "render/shaders/PreprocessorVariable.h"

#include <bit>
#include <cstdint>

PreprocessorVariable::PreprocessorVariable(const String& name, std::uint32_t value) : m_name(name)
{
    AddValue(value);
}

PreprocessorVariable::PreprocessorVariable(const String& name, std::uint32_t highestValue, std::uint32_t bits,
                                           std::uint32_t defaultValue)
    : m_name(name), m_highestValue(highestValue), m_bits(bits), m_defaultValue(defaultValue)
{
}

void PreprocessorVariable::SetHighestValue(std::uint32_t highestValue)
{
    m_highestValue = highestValue;
    // ceil(log2(h + 1)) is the bit width of h, counted exactly in integers: a float logarithm times 1/ln 2
    // rounds large values and can give a bit too few (h = 2^21 would get 21 bits, not 22), so no such
    // constant is kept.
    m_bits = static_cast<std::uint32_t>(std::bit_width(highestValue));
    if (m_bits == 0)
        m_bits = 1;
}

void PreprocessorVariable::AddValue(std::uint32_t value)
{
    if (value > m_highestValue)
        SetHighestValue(value);
    m_usedValues.insert(value);
    while (m_firstUnused <= UINT32_MAX && m_usedValues.count(static_cast<std::uint32_t>(m_firstUnused)) != 0)
        ++m_firstUnused;
    ChooseDefault();
}

void PreprocessorVariable::ChooseDefault()
{
    if (m_firstUnused <= m_highestValue)
    {
        m_defaultValue = static_cast<std::uint32_t>(m_firstUnused);
        return;
    }
    SetHighestValue(m_highestValue + 1);
    m_defaultValue = m_highestValue;
}
