#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// A binary XML stream's name table: every name once, with its index in the order the stream defines
// them. Readers and writers look a name up for every value, so the table keeps a hashed index of
// open-addressed slots beside the names: the cost of a value stays the same however many names a
// stream has (a tree with a section name per entry has thousands), and the index costs eight bytes a
// slot instead of a node and a second copy of the text per name. Texts compare byte by byte; a null
// text is the empty one.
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
    struct Slot
    {
        std::uint32_t hash = 0;
        // The name's index + 1; 0 = an empty slot.
        std::uint32_t position = 0;
    };

    std::size_t HomeOf(std::uint32_t hash) const;
    void Grow();

    std::vector<String> m_names;
    // A power of two of slots, at most half of them used; a hash's home slot is taken from the top
    // bits of its product with a large odd constant, shifted down by m_shift.
    std::vector<Slot> m_slots;
    std::uint32_t m_shift = 32;
};
