/*
 * Wraps a 32-bit number as a small value type, passed by copy and compared by that number alone.
 */
#pragma once

#include <cstdint>

// The handle of an editable object that editor components belong to; 0 names none.
class EditorObjectId
{
public:
    constexpr EditorObjectId() = default;
    // Explicit, so a plain integer cannot turn into a handle unnoticed.
    constexpr explicit EditorObjectId(std::uint32_t value) : m_value(value) {}

    void Set(std::uint32_t value) { m_value = value; }
    void Clear() { m_value = 0; }
    constexpr std::uint32_t Get() const { return m_value; }
    constexpr bool IsNone() const { return m_value == 0; }

    friend constexpr bool operator==(EditorObjectId a, EditorObjectId b) { return a.m_value == b.m_value; }
    // Orders by number, which lets handles be sorted or serve as std::map keys.
    friend constexpr bool operator<(EditorObjectId a, EditorObjectId b) { return a.m_value < b.m_value; }
    friend constexpr bool operator>(EditorObjectId a, EditorObjectId b) { return a.m_value > b.m_value; }

private:
    std::uint32_t m_value = 0;
};
