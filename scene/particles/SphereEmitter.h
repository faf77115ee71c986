#pragma once

#include "scene/particles/VectorEmitter.h"

// Points on the surface of the sphere of the radius ("radius") around the position: the longitude is
// drawn first, then the polar angle, each uniform, so points gather towards the poles.
class SphereEmitter final : public VectorEmitter
{
public:
    OBJECT_CLASS_NAME(SphereEmitter)

    SphereEmitter() = default;
    SphereEmitter(const Vector3& position, float radius) : VectorEmitter(position), m_radius(radius) {}

    void Serialize(Serializer& serializer) override;
    Vector3 Sample() const override;
    void SetRadius(float radius) { m_radius = radius; }
    float GetRadius() const { return m_radius; }

protected:
    void CopyShapeTo(VectorEmitter& other) const override;

private:
    float m_radius = 0.0f;
};
