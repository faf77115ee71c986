#pragma once

#include "data/serialization/Object.h"

// The talking settings shared by the characters of one model and outfit: "Intensity" (1.0), the jaw
// animation's weight and the graph parameter's value while the character talks, and "Speed" (0.7), the
// jaw animation's playback speed. A member "ChinWagData" of the character's data cast.
class ChinWagData : public Object
{
public:
    OBJECT_CLASS_NAME(ChinWagData)

    static constexpr float DEFAULT_INTENSITY = 1.0f;
    static constexpr float DEFAULT_SPEED = 0.7f;

    ChinWagData() : Object(String(kClassName)) {}

    void Serialize(Serializer& serializer) override;

    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    float m_intensity = DEFAULT_INTENSITY;
    float m_speed = DEFAULT_SPEED;
};
