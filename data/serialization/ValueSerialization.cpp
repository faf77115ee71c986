/*
 * Serializes foundation value types through local copies of their fields, which go back into the
 * object only on a read.
 */
#include "data/serialization/ValueSerialization.h"

#include "data/serialization/Serializer.h"
#include "foundation/math/Sphere.h"
#include "foundation/math/Transform.h"
#include "foundation/text/Filename.h"

bool SerializeFields(Serializer& serializer, Transform& transform)
{
    Vector3 position = transform.GetPosition();
    Quaternion rotation = transform.GetRotation();
    Vector3 scale = transform.GetScale();
    bool changed = serializer.Serialize("Translation", position);
    // The |= evaluates its right side every time; a || would skip the remaining fields once one
    // had changed.
    changed |= serializer.Serialize("Rotation", rotation);
    changed |= serializer.Serialize("Scale", scale);
    if (serializer.IsReading())
    {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        transform.SetScale(scale);
    }
    return changed;
}

bool SerializeFields(Serializer& serializer, Sphere& sphere)
{
    Vector3 center = sphere.GetCenter();
    float radius = sphere.GetRadius();
    bool changed = serializer.Serialize("Center", center);
    changed |= serializer.Serialize("Radius", radius);
    // The sphere is rebuilt from both values; one that the read did not find still holds what the
    // sphere had.
    if (serializer.IsReading())
        sphere = Sphere(center, radius);
    return changed;
}

bool SerializeFields(Serializer& serializer, Filename& filename)
{
    String path = filename.Get();
    const bool changed = serializer.Serialize("Filename", path);
    // An unchanged path is not assigned back, so the filename is left untouched.
    if (changed)
        filename = path;
    return changed;
}
