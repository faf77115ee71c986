#pragma once

#include "data/serialization/ObjectLink.h"
#include "data/serialization/SerializerValueTypes.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/Guid.h"
#include "foundation/math/Color.h"
#include "foundation/math/Quaternion.h"
#include "foundation/math/Rectf.h"
#include "foundation/math/Recti.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2i.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector3i.h"
#include "foundation/math/Vector4.h"
#include "foundation/math/Vector4i.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <map>
#include <vector>

class SerializerHint;

// The one interface through which objects describe their fields. An object's Serialize calls one value
// operation per field with the field's name and a reference to it, so the same code reads and writes.
//
// Readers (direction ToObject) store what they find in the field and return true when that changed
// the field; a value missing from the data leaves the field as it was and returns false. The writer
// (direction FromObject) returns false from every value operation.
class Serializer
{
public:
    // Values flow out of the object (writing).
    static constexpr std::int32_t DIRECTION_FROM_OBJECT = 0;
    // Values flow into the object (reading).
    static constexpr std::int32_t DIRECTION_TO_OBJECT = 1;
    // Flag bit: hints are written (only the binary writer acts on it).
    static constexpr std::int32_t FLAG_HINT_OUTPUT = 1;

    // Told after every value lookup of the XML reader: section path, value name, the element found
    // (an XmlNode) or null.
    using LookupDelegate = Delegate<void, const char*, const char*, void*>;
    using StringMap = std::map<String, String>;

    Serializer(std::int32_t direction, std::int32_t flags) : m_direction(direction), m_flags(flags) {}
    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;
    virtual ~Serializer() = default;

    std::int32_t GetDirection() const { return m_direction; }
    bool IsReading() const { return m_direction == DIRECTION_TO_OBJECT; }
    std::int32_t GetFlags() const { return m_flags; }

    // Structure. EndSection returns true when anything in the closed section changed.
    virtual void BeginSection(const char* name) = 0;
    virtual bool EndSection() = 0;

    // Values: one Serialize per type of SERIALIZER_VALUE_TYPES.
    SERIALIZER_VALUE_TYPES(SERIALIZER_DECLARE_VALUE)

    // A byte block allocated with new[]. Reading replaces the caller's block: the old one is deleted and
    // data and size then describe the new block, which the caller owns.
    virtual bool SerializeBlob(const char* name, std::uint8_t*& data, std::uint32_t& size) = 0;

    // A section of entries taken by position. count: entries the caller writes; kind: 0 for object
    // lists, 2 for key-value maps (readers ignore both). Returns the number of entries to read.
    virtual std::uint32_t BeginContainer(const char* name, std::uint32_t count, std::int32_t kind) = 0;
    virtual bool EndContainer() = 0;

    // Editor hints; only the binary writer with FLAG_HINT_OUTPUT stores them.
    virtual void HintTarget(const Guid& guid, std::uint8_t index);
    virtual void Hint(SerializerHint& hint, std::uint8_t index);

    // An ordered map of texts as a container of "<name>_pair<i>" sections with "Key" and "Value".
    // Reading replaces the map and returns true when the number of pairs changed; writing returns false.
    bool SerializeStringMap(const char* name, StringMap& map);

    void AddLookupObserver(const LookupDelegate& observer) { m_lookupObservers.push_back(observer); }
    // Tells every observer, in order of addition, about one lookup in the current section path.
    void NotifyLookup(const char* valueName, void* element) const;

    // The links a reader filled since the list was last cleared; the cast system resolves them.
    const std::vector<ObjectLinkBase*>& GetReadLinks() const { return m_readLinks; }
    void ClearReadLinks() { m_readLinks.clear(); }

    // The names of the open sections, each followed by "/".
    const String& GetSectionPath() const { return m_sectionPath; }

    // Set by an object whose read value changed the shape of its fields (an editor view of it must be
    // built again); the owner of the serializer reads and clears it.
    void SetRefresh(bool refresh) { m_refresh = refresh; }
    bool NeedsRefresh() const { return m_refresh; }

protected:
    void AddReadLink(ObjectLinkBase& link) { m_readLinks.push_back(&link); }
    void PushSectionPath(const char* name);
    void PopSectionPath();

private:
    std::int32_t m_direction;
    std::int32_t m_flags;
    std::vector<ObjectLinkBase*> m_readLinks;
    String m_sectionPath;
    // The path's length before each open section's name was appended.
    std::vector<std::int32_t> m_sectionPathLengths;
    std::vector<LookupDelegate> m_lookupObservers;
    bool m_refresh = false;
};
