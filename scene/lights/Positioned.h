#pragma once

#include "foundation/math/Vector3.h"
#include "scene/lights/LightBase.h"

// The aspect of a light that has a place: a position, a position the user chose (0, 10, 0 by default)
// and the choice between them (the user's by default). It publishes prefix + "Position" = the chosen
// one; setting the other stores it and publishes the chosen one unchanged.
class Positioned : public virtual LightBase
{
public:
    void SetPosition(const Vector3& position);
    void SetUserPosition(const Vector3& position);
    void SetUseUserPosition(bool use);
    const Vector3& GetPosition() const { return m_position; }
    const Vector3& GetUserPosition() const { return m_userPosition; }
    bool GetUseUserPosition() const { return m_useUserPosition; }
    const Vector3& GetPublishedPosition() const { return m_useUserPosition ? m_userPosition : m_position; }

protected:
    Positioned();
    Positioned(const Positioned& other);
    void AssignAspect(const Positioned& other);
    // Reading takes an older "Position" into the user position; then "Use User Position?" and
    // "User Position", then publishes.
    void SerializeAspect(Serializer& serializer);

private:
    void PublishPosition();

    Vector3 m_position{0.0f, 0.0f, 0.0f};
    Vector3 m_userPosition{0.0f, 10.0f, 0.0f};
    bool m_useUserPosition = true;
};
