/*
 * Holds one float that serves as both sample and maximum, so a table sized by the maximum, such as
 * the particle colours by life time, fits exactly.
 */
#pragma once

#include "scene/particles/FloatEmitter.h"

// Always the same value ("Value").
class ConstantEmitter final : public FloatEmitter
{
public:
    OBJECT_CLASS_NAME(ConstantEmitter)

    explicit ConstantEmitter(float value = 0.0f) : FloatEmitter(KIND_CONSTANT), m_value(value) {}

    void Serialize(Serializer& serializer) override;
    float Sample() const override { return m_value; }
    float GetMaximum() const override { return m_value; }
    void CopyTo(FloatEmitter& other) const override;

    float GetValue() const { return m_value; }

private:
    float m_value;
};
