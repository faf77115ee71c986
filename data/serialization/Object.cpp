/*
 * Supplies the empty default field list and the named section around a lone object's fields.
 */
#include "data/serialization/Object.h"

#include "data/serialization/Serializer.h"

void Object::Serialize(Serializer&)
{
}

void SerializeObject(Serializer& serializer, Object& object)
{
    serializer.BeginSection(object.GetName().GetCString());
    object.Serialize(serializer);
    serializer.EndSection();
}
