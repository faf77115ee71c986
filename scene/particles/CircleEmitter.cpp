/*
 * Picks a point in polar form, an angle and a distance, then lays it into the chosen plane with a
 * separate offset along the normal.
 */
#include "scene/particles/CircleEmitter.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/RandomGenerator.h"

#include <cmath>
#include <numbers>

void CircleEmitter::Serialize(Serializer& serializer)
{
    VectorEmitter::Serialize(serializer);
    serializer.Serialize("radius", m_radius);
    serializer.Serialize("plane", m_plane);
    serializer.Serialize("filled", m_filled);
    serializer.Serialize("ringWidth", m_ringWidth);
    serializer.Serialize("height", m_height);
}

Vector3 CircleEmitter::Sample() const
{
    const float angle = 2.0f * std::numbers::pi_v<float> * g_randomGenerator->GetFloat();
    float distance = 0.0f;
    if (m_filled)
    {
        const float u = g_randomGenerator->GetFloat();
        // With u = 0.5 the distance is a quarter of the radius, so half of the points fall within
        // that quarter.
        distance = m_radius * u * u;
    }
    else
    {
        // The width is centred on the radius: radius 10 and width 2 give distances from 9 to 11.
        distance = m_radius + m_ringWidth * g_randomGenerator->GetFloatSigned() * 0.5f;
    }
    const float offset = m_height * g_randomGenerator->GetFloatSigned() * 0.5f;
    const float c = distance * std::cos(angle);
    const float s = distance * std::sin(angle);
    switch (m_plane)
    {
    case PLANE_X:
        return GetPosition() + Vector3(offset, c, s);
    case PLANE_Y:
        return GetPosition() + Vector3(s, offset, c);
    case PLANE_Z:
        return GetPosition() + Vector3(c, s, offset);
    // The random numbers are already drawn here, so an unknown plane uses up as many as a valid
    // one.
    default:
        return GetPosition();
    }
}

void CircleEmitter::CopyShapeTo(VectorEmitter& other) const
{
    if (auto* circle = dynamic_cast<CircleEmitter*>(&other))
    {
        circle->m_radius = m_radius;
        circle->m_plane = m_plane;
        circle->m_filled = m_filled;
        circle->m_ringWidth = m_ringWidth;
        circle->m_height = m_height;
    }
}
