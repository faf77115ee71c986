#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <set>

// A name that a shader's preprocessor conditions test, with the values it takes: it occupies `bits`
// bits of the permutation index, and a value that does not fit falls back to the default value.
class PreprocessorVariable
{
public:
    // Found in a source: highest value 0, no bits, then AddValue (value).
    PreprocessorVariable(const String& name, std::uint32_t value);
    // Read from a library file; no used values.
    PreprocessorVariable(const String& name, std::uint32_t highestValue, std::uint32_t bits, std::uint32_t defaultValue);

    // Bits = the bits that hold h, at least 1.
    void SetHighestValue(std::uint32_t highestValue);
    // Raises the highest value to v when needed, notes v as used and chooses the default again.
    void AddValue(std::uint32_t value);
    // The smallest value from 0 up that no condition compares against; when every value up to the
    // highest is used, the highest value grows by one and becomes the default.
    void ChooseDefault();

    const String& GetName() const { return m_name; }
    std::uint32_t GetHighestValue() const { return m_highestValue; }
    std::uint32_t GetBits() const { return m_bits; }
    std::uint32_t GetDefaultValue() const { return m_defaultValue; }
    // 2 to the power of the bits.
    std::uint64_t GetValueCount() const { return std::uint64_t{1} << m_bits; }

private:
    String m_name;
    std::uint32_t m_highestValue = 0;
    std::uint32_t m_bits = 0;
    std::uint32_t m_defaultValue = 0;
    std::set<std::uint32_t> m_usedValues;
    // The smallest value that m_usedValues lacks.
    std::uint64_t m_firstUnused = 0;
};
