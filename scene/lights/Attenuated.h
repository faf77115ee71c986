#pragma once

#include "scene/lights/LightBase.h"

#include <cstdint>

// The aspect of a light whose strength falls off with distance: a falloff mode (FALLOFF_LINEAR or
// FALLOFF_SMOOTH, the default), a near distance (1) and a far distance (100). It publishes
// prefix + "Attenuation" = (mode, near, far).
class Attenuated : public virtual LightBase
{
public:
    static constexpr std::int32_t FALLOFF_LINEAR = 0;
    static constexpr std::int32_t FALLOFF_SMOOTH = 1;

    void SetFalloffMode(std::int32_t mode);
    void SetNear(float nearDistance);
    void SetFar(float farDistance);
    std::int32_t GetFalloffMode() const { return m_falloffMode; }
    float GetNear() const { return m_near; }
    float GetFar() const { return m_far; }

protected:
    Attenuated();
    Attenuated(const Attenuated& other);
    void AssignAspect(const Attenuated& other);
    // Reading takes the older "Near Falloff" and "Far Falloff"; then "Falloff Mode" (a choice list),
    // "Falloff Near" and "Falloff Far", then publishes.
    void SerializeAspect(Serializer& serializer);

private:
    void PublishAttenuation();

    std::int32_t m_falloffMode = FALLOFF_SMOOTH;
    float m_near = 1.0f;
    float m_far = 100.0f;
};
