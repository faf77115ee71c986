#pragma once

#include "data/serialization/Object.h"

// The studio's reverb: decay time, pre-delay and damping of the master reverb, and the dry and wet
// levels. The stage owns one and serializes it with its own data; reading it applies the values to the
// SoundEngine, and destroying it puts the engine's reverb back to the defaults.
class SoundSettings : public Object
{
public:
    OBJECT_CLASS_NAME(SoundSettings)

    static constexpr float DEFAULT_DRY_LEVEL = 1.0f;

    SoundSettings() = default;
    ~SoundSettings() override;

    void Serialize(Serializer& serializer) override;
    // Hands the values to the engine.
    void Apply() const;

    float reverbDecayTime = 0.0f;
    float reverbPreDelay = 0.0f;
    float reverbDamping = 0.0f;
    float dryLevel = DEFAULT_DRY_LEVEL;
    float wetLevel = 0.0f;
};
