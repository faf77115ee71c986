/*
 * Copying runs through CopyTo, which passes the position and leaves the shape to the derived
 * class.
 */
#include "scene/particles/VectorEmitter.h"

#include "data/serialization/Serializer.h"

void VectorEmitter::Serialize(Serializer& serializer) { serializer.Serialize("Position", m_position); }

void VectorEmitter::CopyFrom(const VectorEmitter& other)
{
    // Taken here because CopyTo leaves the key out.
    m_key = other.m_key;
    other.CopyTo(*this);
}

void VectorEmitter::CopyTo(VectorEmitter& other) const
{
    other.m_position = m_position;
    CopyShapeTo(other);
}
