#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// A binary XML stream's name table: every name once, with its index in the order the stream defines
// them. A name is looked up by comparing it with every entry in order; texts compare byte by byte, and a
// null text is the empty one.
//
//   BinXmlNameTable names;
//   const std::uint16_t id = names.Add("Id");
//   names.Find("Id");   // id; -1 for a text that is not in the table
class BinXmlNameTable
{
public:
    // The index of the text, or -1.
    std::int32_t Find(const char* text) const;
    // Adds a text that is not in the table yet and returns its index; the caller keeps the count below
    // the format's name limit.
    std::uint16_t Add(const char* text);
    const String& GetName(std::uint16_t index) const { return m_names[index]; }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_names.size()); }
    void Clear();

private:
    std::vector<String> m_names;
};
