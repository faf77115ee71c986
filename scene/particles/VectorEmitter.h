#pragma once

#include "data/serialization/Object.h"
#include "foundation/math/Vector3.h"

#include <cstdint>

// A random source of one point for new particles (where they start, or their first velocity): a
// position ("Position") and the shape around it. The key names an extra copy inside a
// GenericVectorEmitter; it is not stored.
class VectorEmitter : public Object
{
public:
    VectorEmitter() = default;
    explicit VectorEmitter(const Vector3& position) : m_position(position) {}
    ~VectorEmitter() override = default;

    void Serialize(Serializer& serializer) override;
    virtual Vector3 Sample() const = 0;
    virtual bool IsActive() const { return true; }
    virtual void SetPosition(const Vector3& position) { m_position = position; }
    virtual const Vector3& GetPosition() const { return m_position; }
    // Takes the other's key, position and, when it is of this class, its own fields.
    virtual void CopyFrom(const VectorEmitter& other);
    // Gives the other this emitter's position and, when it is of this class, its own fields.
    virtual void CopyTo(VectorEmitter& other) const;

    std::int32_t GetKey() const { return m_key; }
    void SetKey(std::int32_t key) { m_key = key; }

protected:
    // The fields after the position, for emitters of the same class.
    virtual void CopyShapeTo(VectorEmitter& other) const = 0;

private:
    std::int32_t m_key = 0;
    Vector3 m_position = Vector3::Zero;
};
