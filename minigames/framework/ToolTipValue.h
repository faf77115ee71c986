#pragma once

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"

// Declares one value with its tool tip, as the framework's settings and scenes describe their fields.
template <typename T>
void SerializeWithToolTip(Serializer& serializer, const char* name, T& value, const char* tip)
{
    SerializerHintToolTip hint{String(tip)};
    PassHint(serializer, hint, 0);
    serializer.Serialize(name, value);
}
