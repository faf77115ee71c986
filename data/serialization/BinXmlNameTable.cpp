/*
 * Names sit in a vector whose positions are their indexes, so entries must keep their order.
 */
#include "data/serialization/BinXmlNameTable.h"

#include "foundation/core/HashTableCalcHash.h"

std::int32_t BinXmlNameTable::Find(const char* text) const
{
    for (std::size_t index = 0; index < m_names.size(); ++index)
    {
        if (StringCalcHash::Equals(m_names[index].GetCString(), text))
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

std::uint16_t BinXmlNameTable::Add(const char* text)
{
    m_names.emplace_back(text);
    // The 65536th name gets index 65535; another would wrap to 0.
    return static_cast<std::uint16_t>(m_names.size() - 1);
}

void BinXmlNameTable::Clear()
{
    m_names.clear();
}
