/*
 * Combines a light's colour, multiplier and switch into one published constant. Each change is
 * stored first, then PublishColor writes what GetEffectiveColor computes into the light's
 * material.
 */
#include "scene/lights/Emitter.h"

#include "data/serialization/Serializer.h"
#include "render/shaders/ShaderMaterial.h"

Emitter::Emitter(const Color& colour) : m_colour(colour)
{
    PublishColor();
}

Emitter::Emitter(const Emitter& other)
    : LightBase(other), m_colour(other.m_colour), m_multiplier(other.m_multiplier), m_enabled(other.m_enabled)
{
    // The copy owns a new material, which lacks the constant until this call.
    PublishColor();
}

void Emitter::AssignAspect(const Emitter& other)
{
    m_colour = other.m_colour;
    m_multiplier = other.m_multiplier;
    m_enabled = other.m_enabled;
    PublishColor();
}

void Emitter::SetColor(const Color& colour)
{
    m_colour = colour;
    PublishColor();
}

void Emitter::SetMultiplier(float multiplier)
{
    m_multiplier = multiplier;
    PublishColor();
}

void Emitter::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    PublishColor();
}

Color Emitter::GetEffectiveColor() const
{
    // Switching off leaves m_multiplier intact for switching on again. Colour (1, 0.5, 0, 1) with
    // multiplier 2 gives (2, 1, 0, 2), unclamped and with alpha scaled too.
    const float scale = m_enabled ? m_multiplier : 0.0f;
    return Color(m_colour.r * scale, m_colour.g * scale, m_colour.b * scale, m_colour.a * scale);
}

void Emitter::SerializeAspect(Serializer& serializer)
{
    serializer.Serialize("Enabled?", m_enabled);
    serializer.Serialize("Color", m_colour);
    serializer.Serialize("Multiplier", m_multiplier);
    PublishColor();
}

void Emitter::PublishColor()
{
    GetShaderMaterial()->SetColor(ConstantName("Color"), GetEffectiveColor());
}
