#pragma once

#include "foundation/text/String.h"
#include "render/shaders/ProgramDefines.h"

#include <cstdint>

class GpuPreprocessedLibrary;

// The current permutation of a library: an index whose bit fields hold the values of the library's
// variables, the first variable in byte-wise name order in the lowest bits.
class PermutationState
{
public:
    PermutationState(GpuPreprocessedLibrary& library, std::uint32_t totalBits);

    void Reset() { m_index = 0; }
    // Steps to the next index; false once every permutation was visited.
    bool Next();
    // Puts the value into the variable's field; a value that does not fit takes the variable's default.
    // False (and nothing changes) for a name the library does not have.
    bool SetVariable(const String& name, std::uint32_t value);
    std::uint32_t GetIndex() const { return m_index; }
    void SetIndex(std::uint32_t index) { m_index = index; }
    std::uint32_t GetTotalBits() const { return m_totalBits; }
    // The value of the variable in the current index; 0 for an unknown name.
    std::uint32_t GetValue(const String& name) const;

    // "Permutation: (<index in lower-case hex>)" and then "<name>: <value>, " for each variable.
    String ToString() const;
    // ("_WINDOWS", "1"), then (name, value) for each variable in name order.
    ProgramDefines GetDefines() const;

private:
    GpuPreprocessedLibrary& m_library;
    std::uint32_t m_totalBits;
    std::uint32_t m_index = 0;
};
