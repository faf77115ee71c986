#pragma once

#include "foundation/core/Guid.h"
#include "foundation/core/NonCopyable.h"

#include <cstdint>

class Object;

// One member of a cast. A static member's object belongs to the code that added it; otherwise the cast
// deletes the object when the member is removed.
class CastMember : public NonCopyable
{
public:
    CastMember(Object* object, std::uint8_t isStatic, const Guid& guid) : m_object(object), m_static(isStatic), m_guid(guid) {}

    Object* GetObject() const { return m_object; }
    bool IsStatic() const { return m_static != 0; }
    const Guid& GetGuid() const { return m_guid; }
    void SetGuid(const Guid& guid) { m_guid = guid; }

private:
    Object* m_object;
    std::uint8_t m_static;
    Guid m_guid;
};
