/*
 * Passes the transform through the serializer as one section; BeginSection and EndSection must
 * stay paired.
 */
#include "render/cameras/RenderObject.h"

#include "data/serialization/Serializer.h"
#include "data/serialization/ValueSerialization.h"

void RenderObject::Serialize(Serializer& serializer)
{
    serializer.BeginSection("Transformation");
    SerializeFields(serializer, m_transform);
    serializer.EndSection();
}
