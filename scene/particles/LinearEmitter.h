#pragma once

#include "scene/particles/FloatEmitter.h"

// Uniform values around a base: base + variance * s with s uniform in [-1, 1) ("Base Value",
// "Variance").
class LinearEmitter final : public FloatEmitter
{
public:
    OBJECT_CLASS_NAME(LinearEmitter)

    LinearEmitter(float base = 0.0f, float variance = 0.0f)
        : FloatEmitter(KIND_LINEAR), m_base(base), m_variance(variance)
    {
    }

    void Serialize(Serializer& serializer) override;
    float Sample() const override;
    float GetMaximum() const override { return m_base + m_variance; }
    void CopyTo(FloatEmitter& other) const override;

    float GetBase() const { return m_base; }
    float GetVariance() const { return m_variance; }

private:
    float m_base;
    float m_variance;
};
