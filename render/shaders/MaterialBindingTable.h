#pragma once

#include "render/shaders/ShaderMaterialBinding.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ShaderMaterial;
class ShaderParameters;

// The shader-material binding registry's bindings by material: for each material, the bindings it has
// with the parameter sets it was drawn with. They are not kept in fixed HashTables (1024 materials, 32
// parameter sets each): such a table neither grows nor gives single entries up, and materials come and go
// all through a show (every minigame loads its own), so the dropped materials' entries would fill it for
// good and every later material would find no room for its bindings. So the materials sit in one
// open-addressing table that drops its entries (linear probing over a power-of-two capacity that doubles
// before it is half full; a removal moves the following entries of the run back, so no tombstones build
// up), found on the path of every draw, and each material's bindings in a short list of any length.
// Holds no counts and no lock: the registry does both.
class MaterialBindingTable
{
public:
    // A binding and what it was built for: the parameters with their current vertex and pixel
    // permutations (kept here so that checking them needs no visit to the binding).
    struct Bound
    {
        const ShaderParameters* parameters;
        std::uint32_t vertexPermutation;
        std::uint32_t pixelPermutation;
        ShaderMaterialBinding* binding;
    };
    using Bindings = std::vector<Bound>;

    MaterialBindingTable();

    // The material's bindings; null when it has none.
    Bindings* Find(const ShaderMaterial* material)
    {
        for (std::size_t slot = HomeOf(material);; slot = (slot + 1) & m_mask)
        {
            Entry& entry = m_entries[slot];
            if (entry.material == material)
                return &entry.bindings;
            if (entry.material == nullptr)
                return nullptr;
        }
    }
    // The material's bindings, an empty list when it had none.
    Bindings& FindOrAdd(const ShaderMaterial* material);
    // Forgets the material and its list.
    void Erase(const ShaderMaterial* material);
    void Clear();

    // Calls visit(material, bindings) for every material, in no particular order; the visit may change
    // the list but not the table.
    template <typename Visit>
    void ForEach(Visit&& visit)
    {
        for (Entry& entry : m_entries)
        {
            if (entry.material != nullptr)
                visit(entry.material, entry.bindings);
        }
    }

private:
    struct Entry
    {
        const ShaderMaterial* material = nullptr;
        Bindings bindings;
    };

    std::size_t HomeOf(const ShaderMaterial* material) const
    {
        // Heap addresses are 16-byte aligned: the low bits carry nothing. A multiplicative hash spreads
        // the rest over the top bits, which the shift keeps.
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
        constexpr unsigned kAlignmentBits = 4;
        return static_cast<std::size_t>(((reinterpret_cast<std::uintptr_t>(material) >> kAlignmentBits) * kGoldenRatio) >>
                                        m_shift);
    }
    void Grow();

    std::vector<Entry> m_entries;
    std::size_t m_mask = 0;
    unsigned m_shift = 0;
    std::size_t m_count = 0;
};
