/*
 * Picks the serializer's value type by the number of floats, going through a local value for the
 * vector and colour types.
 */
#include "scene/materials/MaterialValueSerialization.h"

#include "data/serialization/Serializer.h"

bool SerializeComponents(Serializer& serializer, const char* name, float* values, std::int32_t count, bool color)
{
    float* v = values;
    bool read = false;
    switch (count)
    {
    case 1:
        return serializer.Serialize(name, v[0]);
    case 2:
    {
        // The local starts from the floats, so copying it back whatever the answer keeps them when
        // the serializer leaves it alone.
        Vector2 value(v[0], v[1]);
        read = serializer.Serialize(name, value);
        v[0] = value.x, v[1] = value.y;
        return read;
    }
    case 3:
    {
        Vector3 value(v[0], v[1], v[2]);
        read = serializer.Serialize(name, value);
        v[0] = value.x, v[1] = value.y, v[2] = value.z;
        return read;
    }
    default:
        break;
    }
    // Counts other than 1 to 3 arrive here and use v[0] to v[3]; color has no effect on shorter
    // runs.
    if (color)
    {
        Color value(v[0], v[1], v[2], v[3]);
        read = serializer.Serialize(name, value);
        v[0] = value.r, v[1] = value.g, v[2] = value.b, v[3] = value.a;
        return read;
    }
    Vector4 value(v[0], v[1], v[2], v[3]);
    read = serializer.Serialize(name, value);
    v[0] = value.x, v[1] = value.y, v[2] = value.z, v[3] = value.w;
    return read;
}
