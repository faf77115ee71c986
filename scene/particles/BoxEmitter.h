#pragma once

#include "scene/particles/VectorEmitter.h"

// Uniform points in the axis-aligned box of half extents size ("Size") around the position; the x,
// y and z offsets are drawn in that order.
class BoxEmitter final : public VectorEmitter
{
public:
    OBJECT_CLASS_NAME(BoxEmitter)

    BoxEmitter() = default;
    BoxEmitter(const Vector3& position, const Vector3& size) : VectorEmitter(position), m_size(size) {}

    void Serialize(Serializer& serializer) override;
    Vector3 Sample() const override;
    // position = first, size = second - first.
    void SetCorners(const Vector3& first, const Vector3& second);
    const Vector3& GetSize() const { return m_size; }

protected:
    void CopyShapeTo(VectorEmitter& other) const override;

private:
    Vector3 m_size = Vector3::Zero;
};
