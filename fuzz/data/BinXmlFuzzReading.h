#pragma once

#include "data/serialization/Serializer.h"
#include "tests/data/serialization/SerializableSample.h"

#include <algorithm>
#include <cstdint>

// The object structure the binary-XML fuzz target reads and its seed program writes: a sample object
// with one field of every value type, a map of texts and a list of entry sections.
inline void SerializeFuzzDocument(Serializer& serializer, SerializableSample& sample, Serializer::StringMap& map,
                                  std::int32_t (&entries)[8])
{
    SerializeObject(serializer, sample);
    serializer.SerializeStringMap("Entries", map);
    const std::uint32_t count = serializer.BeginContainer("List", 8, 0);
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, 8); ++i)
    {
        serializer.BeginSection("Entry");
        serializer.Serialize("value", entries[i]);
        serializer.EndSection();
    }
    serializer.EndContainer();
}
