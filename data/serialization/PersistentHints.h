#pragma once

#include "foundation/core/Guid.h"
#include "foundation/core/NonCopyable.h"

#include <vector>

class Cast;
class Object;

// Copies of objects kept as static members of the root cast "PersistentHints".
class PersistentHints : public NonCopyable
{
public:
    PersistentHints();
    ~PersistentHints() override;

    // Stores a copy of the object under the GUID (a generated one when it is not set); returns the GUID
    // the new member holds.
    Guid Add(Object& object, const Guid& guid);
    // Copies the object into the stored member with the GUID; does nothing when no member has it (a GUID
    // of a hint never added, or one the cast has lost): there is no member to copy into, and copying
    // would write through null.
    void Update(const Guid& guid, Object& object);

    Cast* GetCast() const { return m_cast; }

private:
    Cast* m_cast;
    std::vector<Object*> m_objects;
};
