/*
 * Passes a hint's kind, then its own fields, through one serializer, with the same code for
 * reading and writing.
 */
#include "data/serialization/SerializerHint.h"

#include "data/serialization/Serializer.h"

void SerializerHint::Serialize(Serializer& serializer)
{
    // The serializer takes integers by reference, so the enum goes through a local and back.
    std::uint32_t type = static_cast<std::uint32_t>(m_kind);
    serializer.Serialize("Type", type);
    m_kind = static_cast<SerializerHintKind>(type);
    serializer.BeginSection("AdditionalData");
    SerializeAdditionalData(serializer);
    serializer.EndSection();
}

void SerializerHint::SerializeAdditionalData(Serializer&)
{
}
