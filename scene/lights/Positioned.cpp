/*
 * Holds two positions and the choice between them, and writes the chosen one to the light's shader
 * material. Construction, copying, assignment, the setters and serialising all end in
 * PublishPosition, so the constant follows the stored state.
 */
#include "scene/lights/Positioned.h"

#include "data/serialization/Serializer.h"
#include "render/shaders/ShaderMaterial.h"

Positioned::Positioned()
{
    PublishPosition();
}

Positioned::Positioned(const Positioned& other)
    : LightBase(other), m_position(other.m_position), m_userPosition(other.m_userPosition),
      m_useUserPosition(other.m_useUserPosition)
{
    PublishPosition();
}

void Positioned::AssignAspect(const Positioned& other)
{
    m_position = other.m_position;
    m_userPosition = other.m_userPosition;
    m_useUserPosition = other.m_useUserPosition;
    PublishPosition();
}

void Positioned::SetPosition(const Vector3& position)
{
    m_position = position;
    PublishPosition();
}

void Positioned::SetUserPosition(const Vector3& position)
{
    m_userPosition = position;
    PublishPosition();
}

void Positioned::SetUseUserPosition(bool use)
{
    m_useUserPosition = use;
    PublishPosition();
}

void Positioned::SerializeAspect(Serializer& serializer)
{
    // Read first, so that a "User Position" in the same data overrides the older value. Writing
    // skips it, which leaves "User Position" as the one name the value is written under.
    if (serializer.IsReading())
        serializer.Serialize("Position", m_userPosition);
    serializer.Serialize("Use User Position?", m_useUserPosition);
    serializer.Serialize("User Position", m_userPosition);
    PublishPosition();
}

void Positioned::PublishPosition()
{
    GetShaderMaterial()->SetVector3(ConstantName("Position"), GetPublishedPosition());
}
