/*
 * Serializes the single value and copies it only into another constant emitter, leaving other
 * kinds unchanged.
 */
#include "scene/particles/ConstantEmitter.h"

#include "data/serialization/Serializer.h"

void ConstantEmitter::Serialize(Serializer& serializer) { serializer.Serialize("Value", m_value); }

void ConstantEmitter::CopyTo(FloatEmitter& other) const
{
    if (auto* constant = dynamic_cast<ConstantEmitter*>(&other))
        constant->m_value = m_value;
}
