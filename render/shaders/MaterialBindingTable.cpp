/*
 * Hash table from material pointers to bindings, using linear probing in an array whose size is a
 * power of two. A null material marks a free slot, so null cannot be a key. Growth keeps at least
 * half the slots free, which lets every probe loop end, and Erase closes the gap it makes instead
 * of leaving a marker.
 */
#include "render/shaders/MaterialBindingTable.h"

namespace
{
constexpr unsigned kInitialBits = 6;
} // namespace

MaterialBindingTable::MaterialBindingTable()
{
    Clear();
}

// The reference points into the entry array, so a later growth, Erase or Clear can invalidate it.
MaterialBindingTable::Bindings& MaterialBindingTable::FindOrAdd(const ShaderMaterial* material)
{
    if (Bindings* found = Find(material))
        return *found;
    // With 64 slots the 32nd material still fits, and the 33rd (66 > 64) doubles the array first.
    // The home slot is computed afterwards because growth changes it.
    if (2 * (m_count + 1) > m_entries.size())
        Grow();
    std::size_t slot = HomeOf(material);
    while (m_entries[slot].material != nullptr)
        slot = (slot + 1) & m_mask;
    m_entries[slot].material = material;
    ++m_count;
    return m_entries[slot].bindings;
}

void MaterialBindingTable::Erase(const ShaderMaterial* material)
{
    std::size_t hole = HomeOf(material);
    while (m_entries[hole].material != material)
    {
        if (m_entries[hole].material == nullptr)
            return;
        hole = (hole + 1) & m_mask;
    }
    // Move back every later entry of the run that may stand in the hole (its home is not between the
    // hole and itself), so that lookups never meet a gap before their entry.
    for (std::size_t next = (hole + 1) & m_mask; m_entries[next].material != nullptr; next = (next + 1) & m_mask)
    {
        const std::size_t home = HomeOf(m_entries[next].material);
        // Distances are masked to survive wrap-around. With mask 63, hole 62 and next 1, home 63
        // gives 0 < 3 and the entry stays; home 62 gives 63 < 3, false, and it moves.
        const bool homeAfterHole = ((home - hole - 1) & m_mask) < ((next - hole) & m_mask);
        if (homeAfterHole)
            continue;
        m_entries[hole] = std::move(m_entries[next]);
        hole = next;
    }
    // The hole is now the last slot vacated, perhaps not the one the material was found in.
    m_entries[hole].material = nullptr;
    m_entries[hole].bindings.clear();
    --m_count;
}

void MaterialBindingTable::Clear()
{
    m_entries.clear();
    m_entries.resize(std::size_t{1} << kInitialBits);
    m_mask = m_entries.size() - 1;
    m_shift = 64 - kInitialBits;
    m_count = 0;
}

void MaterialBindingTable::Grow()
{
    std::vector<Entry> old = std::move(m_entries);
    m_entries = std::vector<Entry>(old.size() * 2);
    m_mask = m_entries.size() - 1;
    // One less per doubling, so 64 minus the shift remains the base-2 logarithm of the size.
    --m_shift;
    for (Entry& entry : old)
    {
        if (entry.material == nullptr)
            continue;
        std::size_t slot = HomeOf(entry.material);
        // Keys are already distinct, so only a free slot is sought.
        while (m_entries[slot].material != nullptr)
            slot = (slot + 1) & m_mask;
        m_entries[slot] = std::move(entry);
    }
}
