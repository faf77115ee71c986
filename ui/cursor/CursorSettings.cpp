/*
 * Stores one offset per cursor type under a name built from the type, with range-checked access by
 * type number.
 */
#include "ui/cursor/CursorSettings.h"

#include "data/serialization/Serializer.h"
#include "foundation/text/String.h"

#include <cstddef>

CursorSettings::CursorSettings() : Object(String())
{
}

void CursorSettings::Serialize(Serializer& serializer)
{
    // Names and offsets share the index, so type 2 is stored as "Offset_Player2"; reordering
    // TYPE_NAMES would hand stored offsets to other types.
    for (std::size_t type = 0; type < m_offsets.size(); ++type)
        serializer.Serialize(String::Format("Offset_%s", TYPE_NAMES[type]).GetCString(), m_offsets[type]);
}

Vector2i CursorSettings::GetOffset(std::int32_t type) const
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (type < 0 || type >= TYPE_COUNT)
        return Vector2i();
    return m_offsets[static_cast<std::size_t>(type)];
}

void CursorSettings::SetOffset(std::int32_t type, const Vector2i& offset)
{
    if (type >= 0 && type < TYPE_COUNT)
        m_offsets[static_cast<std::size_t>(type)] = offset;
}
