/*
 * Adds a radius to the base class's position and turns two random angles into a point on the
 * sphere.
 */
#include "scene/particles/SphereEmitter.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/RandomGenerator.h"

#include <cmath>
#include <numbers>

void SphereEmitter::Serialize(Serializer& serializer)
{
    VectorEmitter::Serialize(serializer);
    serializer.Serialize("radius", m_radius);
}

Vector3 SphereEmitter::Sample() const
{
    constexpr float pi = std::numbers::pi_v<float>;
    // Shifts the draw to a longitude starting at -pi: 0.75 gives pi / 2.
    const float phi = g_randomGenerator->GetFloat() * 2.0f * pi - pi;
    const float theta = g_randomGenerator->GetFloat() * pi;
    const Vector3 direction(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    return GetPosition() + m_radius * direction;
}

void SphereEmitter::CopyShapeTo(VectorEmitter& other) const
{
    // Another kind of emitter keeps its own shape fields.
    if (auto* sphere = dynamic_cast<SphereEmitter*>(&other))
        sphere->m_radius = m_radius;
}
