/*
 * Draws one signed random number per sample and scales it by the variance: base 5 and variance 2
 * give values from 3 up to just below 7.
 */
#include "scene/particles/LinearEmitter.h"

#include "data/serialization/Serializer.h"
#include "foundation/core/RandomGenerator.h"

void LinearEmitter::Serialize(Serializer& serializer)
{
    serializer.Serialize("Base Value", m_base);
    serializer.Serialize("Variance", m_variance);
}

float LinearEmitter::Sample() const { return m_base + m_variance * g_randomGenerator->GetFloatSigned(); }

void LinearEmitter::CopyTo(FloatEmitter& other) const
{
    // A target of another class is left unchanged.
    if (auto* linear = dynamic_cast<LinearEmitter*>(&other))
    {
        linear->m_base = m_base;
        linear->m_variance = m_variance;
    }
}
