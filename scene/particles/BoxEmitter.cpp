/*
 * Picks a point by scaling one signed random number per axis with the size and adding the base
 * class's position.
 */
#include "scene/particles/BoxEmitter.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/RandomGenerator.h"

void BoxEmitter::Serialize(Serializer& serializer)
{
    VectorEmitter::Serialize(serializer);
    serializer.Serialize("Size", m_size);
}

Vector3 BoxEmitter::Sample() const
{
    // Separate statements fix the order of the draws; as constructor arguments they could be
    // evaluated in any order.
    const float x = m_size.x * g_randomGenerator->GetFloatSigned();
    const float y = m_size.y * g_randomGenerator->GetFloatSigned();
    const float z = m_size.z * g_randomGenerator->GetFloatSigned();
    return GetPosition() + Vector3(x, y, z);
}

void BoxEmitter::SetCorners(const Vector3& first, const Vector3& second)
{
    SetPosition(first);
    m_size = second - first;
}

void BoxEmitter::CopyShapeTo(VectorEmitter& other) const
{
    if (auto* box = dynamic_cast<BoxEmitter*>(&other))
        box->m_size = m_size;
}
