/*
 * Keeps two orientations, each with the direction derived from it, and publishes the chosen
 * direction to the light's shader material. A new orientation is stored, then normalised and
 * turned into a direction by Orient, and PublishDirection follows.
 */
#include "scene/lights/Oriented.h"

#include "data/serialization/Serializer.h"
#include "render/shaders/ShaderMaterial.h"

Oriented::Oriented()
{
    PublishDirection();
}

Oriented::Oriented(const Oriented& other)
    : LightBase(other), m_orientation(other.m_orientation), m_userOrientation(other.m_userOrientation),
      m_direction(other.m_direction), m_userDirection(other.m_userDirection),
      m_useUserOrientation(other.m_useUserOrientation)
{
    PublishDirection();
}

void Oriented::AssignAspect(const Oriented& other)
{
    m_orientation = other.m_orientation;
    m_userOrientation = other.m_userOrientation;
    // Copied without calling Orient, since the other light's directions already match its
    // orientations.
    m_direction = other.m_direction;
    m_userDirection = other.m_userDirection;
    m_useUserOrientation = other.m_useUserOrientation;
    PublishDirection();
}

void Oriented::SetOrientation(const Quaternion& orientation)
{
    m_orientation = orientation;
    Orient(m_orientation, m_direction);
    PublishDirection();
}

void Oriented::SetUserOrientation(const Quaternion& orientation)
{
    m_userOrientation = orientation;
    Orient(m_userOrientation, m_userDirection);
    PublishDirection();
}

void Oriented::SetUseUserOrientation(bool use)
{
    m_useUserOrientation = use;
    PublishDirection();
}

void Oriented::SerializeAspect(Serializer& serializer)
{
    serializer.Serialize("Use User Orientation?", m_useUserOrientation);
    serializer.Serialize("User Orientation", m_userOrientation);
    // Data may hold an orientation that is not normalised, and its direction is not stored, so
    // both are settled here before publishing.
    Orient(m_userOrientation, m_userDirection);
    PublishDirection();
}

void Oriented::Orient(Quaternion& orientation, Vector3& direction)
{
    orientation.Normalize();
    // The identity leaves (0, 0, 1) as it is; a half turn about the X axis gives (0, 0, -1).
    direction = orientation.Rotate(Vector3::UnitZ);
}

void Oriented::PublishDirection()
{
    GetShaderMaterial()->SetVector3(ConstantName("Direction"), GetPublishedDirection());
}
