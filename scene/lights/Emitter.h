#pragma once

#include "foundation/math/Color.h"
#include "scene/lights/LightBase.h"

// The aspect of a light that gives light: a colour, a multiplier and a switch. It publishes
// prefix + "Color" = colour x multiplier (all four components) while enabled, and (0, 0, 0, 0) while not.
//
//   light.SetMultiplier(2.0f); // "pointLightColor" becomes twice the colour
class Emitter : public virtual LightBase
{
public:
    void SetColor(const Color& colour);
    void SetMultiplier(float multiplier);
    void SetEnabled(bool enabled);
    const Color& GetColor() const { return m_colour; }
    float GetMultiplier() const { return m_multiplier; }
    bool IsEnabled() const { return m_enabled; }
    // The value published.
    Color GetEffectiveColor() const;

protected:
    explicit Emitter(const Color& colour = Color(1.0f, 1.0f, 1.0f, 1.0f));
    Emitter(const Emitter& other);
    // Takes the other's values and publishes them.
    void AssignAspect(const Emitter& other);
    // "Enabled?", "Color", "Multiplier", then publishes.
    void SerializeAspect(Serializer& serializer);

private:
    void PublishColor();

    Color m_colour;
    float m_multiplier = 1.0f;
    bool m_enabled = true;
};
