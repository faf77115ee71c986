#pragma once

#include <cstdint>

class Serializer;

// Serialises count (1 to 4) floats as the matching value type of the serializer: a float, a Vector2, a
// Vector3, a Vector4, or a Color when color is set (count 4). Returns the serializer's answer; the
// floats hold the value read.
bool SerializeComponents(Serializer& serializer, const char* name, float* values, std::int32_t count, bool color);
