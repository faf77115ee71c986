/*
 * Keeps a light's falloff mode and distances in step with the shader constant that carries them.
 * Construction, setters, assignment and serialization store the members first, then call
 * PublishAttenuation, which writes all three as one vector into the light's material.
 */
#include "scene/lights/Attenuated.h"

#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "foundation/math/Vector3.h"
#include "render/shaders/ShaderMaterial.h"

namespace
{
// The index the choice list is passed with.
constexpr std::uint8_t kAttenuatedHintIndex = 0;
} // namespace

Attenuated::Attenuated()
{
    PublishAttenuation();
}

Attenuated::Attenuated(const Attenuated& other)
    : LightBase(other), m_falloffMode(other.m_falloffMode), m_near(other.m_near), m_far(other.m_far)
{
    PublishAttenuation();
}

void Attenuated::AssignAspect(const Attenuated& other)
{
    m_falloffMode = other.m_falloffMode;
    m_near = other.m_near;
    m_far = other.m_far;
    // LightBase's assignment swaps in a new material, so the constant must be written again even
    // when the values are equal.
    PublishAttenuation();
}

void Attenuated::SetFalloffMode(std::int32_t mode)
{
    m_falloffMode = mode;
    PublishAttenuation();
}

void Attenuated::SetNear(float nearDistance)
{
    m_near = nearDistance;
    PublishAttenuation();
}

void Attenuated::SetFar(float farDistance)
{
    m_far = farDistance;
    PublishAttenuation();
}

void Attenuated::SerializeAspect(Serializer& serializer)
{
    if (serializer.IsReading())
    {
        // Read before the newer names, so that a value stored under those wins; writing skips the
        // older names.
        serializer.Serialize("Near Falloff", m_near);
        serializer.Serialize("Far Falloff", m_far);
    }
    SerializerHintCombobox modes;
    modes.AddEntry("Linear", FALLOFF_LINEAR);
    modes.AddEntry("Smooth", FALLOFF_SMOOTH);
    PassHint(serializer, modes, kAttenuatedHintIndex);
    serializer.Serialize("Falloff Mode", m_falloffMode);
    serializer.Serialize("Falloff Near", m_near);
    serializer.Serialize("Falloff Far", m_far);
    PublishAttenuation();
}

void Attenuated::PublishAttenuation()
{
    // The mode travels as a float in x: the defaults publish (1, 1, 100).
    GetShaderMaterial()->SetVector3(ConstantName("Attenuation"),
                                    Vector3(static_cast<float>(m_falloffMode), m_near, m_far));
}
