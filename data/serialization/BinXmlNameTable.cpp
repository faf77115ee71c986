#include "data/serialization/BinXmlNameTable.h"

#include "foundation/core/HashTableCalcHash.h"

#include <bit>

namespace
{
constexpr std::size_t BIN_XML_NAME_TABLE_FIRST_SLOTS = 64;
}

std::size_t BinXmlNameTable::HomeOf(std::uint32_t hash) const
{
    // Names often differ only in a trailing number ("Node17", "Node18"), which moves the text hash by
    // small steps: the multiply spreads them over the top bits.
    return (hash * 0x9E3779B1u) >> m_shift;
}

std::int32_t BinXmlNameTable::Find(const char* text) const
{
    if (m_slots.empty())
        return -1;
    const std::uint32_t hash = StringCalcHash::CalcHash(text);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = HomeOf(hash);; slot = (slot + 1) & mask)
    {
        const Slot& entry = m_slots[slot];
        if (entry.position == 0)
            return -1;
        if (entry.hash == hash && StringCalcHash::Equals(m_names[entry.position - 1].GetCString(), text))
            return static_cast<std::int32_t>(entry.position - 1);
    }
}

std::uint16_t BinXmlNameTable::Add(const char* text)
{
    if ((m_names.size() + 1) * 2 > m_slots.size())
        Grow();
    m_names.emplace_back(text);
    const std::uint32_t hash = StringCalcHash::CalcHash(text);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = HomeOf(hash);
    while (m_slots[slot].position != 0)
        slot = (slot + 1) & mask;
    m_slots[slot] = Slot{hash, static_cast<std::uint32_t>(m_names.size())};
    return static_cast<std::uint16_t>(m_names.size() - 1);
}

void BinXmlNameTable::Clear()
{
    m_names.clear();
    m_slots.clear();
    m_shift = 32;
}

void BinXmlNameTable::Grow()
{
    std::vector<Slot> old(m_slots.empty() ? BIN_XML_NAME_TABLE_FIRST_SLOTS : m_slots.size() * 2);
    old.swap(m_slots);
    m_shift = 32 - static_cast<std::uint32_t>(std::countr_zero(m_slots.size()));
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& entry : old)
    {
        if (entry.position == 0)
            continue;
        std::size_t slot = HomeOf(entry.hash);
        while (m_slots[slot].position != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}
