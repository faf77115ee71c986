#pragma once

#include "scene/particles/VectorEmitter.h"

#include <cstdint>

// Points on a ring (or, filled, a disc) of the radius around the position, in the plane whose normal
// is the axis "plane" names (0 x, 1 y, 2 z; another value gives the position alone). A ring is widened
// by "ringWidth" and the points spread along the normal by "height". Drawn in the order: angle,
// distance, offset along the normal. Filled discs place points at radius * u^2, gathering them
// towards the centre.
class CircleEmitter final : public VectorEmitter
{
public:
    OBJECT_CLASS_NAME(CircleEmitter)

    static constexpr std::int32_t PLANE_X = 0;
    static constexpr std::int32_t PLANE_Y = 1;
    static constexpr std::int32_t PLANE_Z = 2;

    CircleEmitter() = default;
    CircleEmitter(const Vector3& position, float radius) : VectorEmitter(position), m_radius(radius) {}

    void Serialize(Serializer& serializer) override;
    Vector3 Sample() const override;
    void SetRadius(float radius) { m_radius = radius; }
    void SetPlane(std::int32_t plane) { m_plane = plane; }
    void SetFilled(bool filled) { m_filled = filled; }
    void SetRingWidth(float width) { m_ringWidth = width; }
    void SetHeight(float height) { m_height = height; }

protected:
    void CopyShapeTo(VectorEmitter& other) const override;

private:
    float m_radius = 0.0f;
    std::int32_t m_plane = PLANE_Y;
    bool m_filled = false;
    float m_ringWidth = 0.0f;
    float m_height = 0.0f;
};
