#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector2i.h"

#include <array>
#include <cstdint>

// The hot spot of each Flash cursor type: where in the 64 x 64 cursor movie the mouse position lies, in
// the 1280 x 720 layout. Read from "[CP]/MetaData/Cursor.xml" as the member "CursorSettings" of the cast
// "MetaData/Cursor", one Vector2i per type under "Offset_<type name>"; an offset the file lacks stays
// (0, 0).
class CursorSettings final : public Object
{
public:
    OBJECT_CLASS_NAME(CursorSettings)

    static constexpr std::int32_t TYPE_COUNT = 4;
    // The type names in type order: 0 the arrow, 1 and 2 the players' pointers, 3 the cross-hair.
    static constexpr std::array<const char*, TYPE_COUNT> TYPE_NAMES = {"Default", "Player1", "Player2", "CrossHair"};

    CursorSettings();

    void Serialize(Serializer& serializer) override;

    // (0, 0) for a type outside 0 to 3.
    Vector2i GetOffset(std::int32_t type) const;
    void SetOffset(std::int32_t type, const Vector2i& offset);

private:
    std::array<Vector2i, TYPE_COUNT> m_offsets{};
};
