// The Serialize members of foundation value types, kept here so that foundation needs no serializer.

#include "data/serialization/Serializer.h"
#include "foundation/math/Sphere.h"
#include "foundation/math/Transform.h"
#include "foundation/text/Filename.h"

bool Transform::Serialize(Serializer& serializer)
{
    bool changed = serializer.Serialize("Translation", m_position);
    changed |= serializer.Serialize("Rotation", m_rotation);
    changed |= serializer.Serialize("Scale", m_scale);
    if (serializer.IsReading())
    {
        m_dirty = true;
    }
    return changed;
}

bool Sphere::Serialize(Serializer& serializer)
{
    bool changed = serializer.Serialize("Center", m_center);
    changed |= serializer.Serialize("Radius", m_radius);
    return changed;
}

bool Filename::Serialize(Serializer& serializer)
{
    return serializer.Serialize("Filename", m_path);
}
