#pragma once

#include "data/serialization/Object.h"

#include <cstdint>

// What a hint tells an editor about a field.
enum class SerializerHintKind : std::int32_t
{
    Range = 0,
    Filename = 1,
    Combobox = 2,
    ToolTip = 3,
    Callback = 4,
    Flags = 6,
    ObjectLink = 9,
};

// The base of the editor hints. A hint serialises its kind as "Type" and its own fields in the section
// "AdditionalData".
class SerializerHint : public Object
{
public:
    explicit SerializerHint(SerializerHintKind kind) : m_kind(kind) {}

    void Serialize(Serializer& serializer) override;

    SerializerHintKind GetKind() const { return m_kind; }

protected:
    // The fields of the hint's kind; nothing in the base.
    virtual void SerializeAdditionalData(Serializer& serializer);

private:
    SerializerHintKind m_kind;
};
