#pragma once

#include "data/files/File.h"
#include "data/serialization/Object.h"
#include "data/serialization/XmlSerializerToObject.h"

#include <string>

// Reads the object from "<Root>...</Root>" in the XML serializer's format; true when the object asked
// the serializer for a refresh.
inline bool ReadFromXml(Object& object, const std::string& xml)
{
    std::string text = xml;
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);
    object.Serialize(reader);
    return reader.NeedsRefresh();
}
