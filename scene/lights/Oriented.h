#pragma once

#include "foundation/math/Quaternion.h"
#include "foundation/math/Vector3.h"
#include "scene/lights/LightBase.h"

// The aspect of a light that points somewhere: an orientation, one the user chose, both the identity
// by default, and the choice between them (the user's by default). Each orientation is kept normalised
// with its direction, the base direction (0, 0, 1) turned by it. It publishes prefix + "Direction" =
// the chosen direction; setting the other stores it and publishes the chosen one unchanged.
class Oriented : public virtual LightBase
{
public:
    void SetOrientation(const Quaternion& orientation);
    void SetUserOrientation(const Quaternion& orientation);
    void SetUseUserOrientation(bool use);
    const Quaternion& GetOrientation() const { return m_orientation; }
    const Quaternion& GetUserOrientation() const { return m_userOrientation; }
    bool GetUseUserOrientation() const { return m_useUserOrientation; }
    const Vector3& GetDirection() const { return m_direction; }
    const Vector3& GetUserDirection() const { return m_userDirection; }
    const Vector3& GetPublishedDirection() const { return m_useUserOrientation ? m_userDirection : m_direction; }

protected:
    Oriented();
    Oriented(const Oriented& other);
    void AssignAspect(const Oriented& other);
    // "Use User Orientation?" and "User Orientation" (normalised, its direction recomputed), then
    // publishes.
    void SerializeAspect(Serializer& serializer);

private:
    // Normalises the orientation and turns the base direction by it.
    static void Orient(Quaternion& orientation, Vector3& direction);
    void PublishDirection();

    Quaternion m_orientation;
    Quaternion m_userOrientation;
    Vector3 m_direction = Vector3::UnitZ;
    Vector3 m_userDirection = Vector3::UnitZ;
    bool m_useUserOrientation = true;
};
