/*
 * Moves five reverb values between a serializer and the SoundEngine. Each field goes through
 * SerializeField, which pairs it with a tooltip; Apply then sends the whole set to the engine in
 * two calls.
 */
#include "audio/engine/SoundSettings.h"

#include "audio/engine/SoundEngine.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHints.h"

namespace
{
// The index the tooltip hints are passed with.
constexpr std::uint8_t kHintIndex = 0;

void SerializeField(Serializer& serializer, const char* name, const char* tooltip, float& value)
{
    SerializerHintToolTip hint(tooltip);
    // The hint goes in ahead of its value and stays alive until Serialize has returned.
    PassHint(serializer, hint, kHintIndex);
    serializer.Serialize(name, value);
}
} // namespace

SoundSettings::~SoundSettings()
{
    // The engine keeps its own copies, so without this reset and the Apply below these values
    // would outlast the object.
    reverbDecayTime = reverbPreDelay = reverbDamping = 0.0f;
    dryLevel = DEFAULT_DRY_LEVEL;
    wetLevel = 0.0f;
    Apply();
}

void SoundSettings::Serialize(Serializer& serializer)
{
    // The bracketed ranges are tooltip text: Apply passes a decay time of 4 on as 4.
    SerializeField(serializer, "Reverb Decay Time", "[0..3] Specifies the reverb decay time.", reverbDecayTime);
    SerializeField(serializer, "Reverb Pre Delay", "[0..0.1] Specifies the delay before the reverb will be heard.",
                   reverbPreDelay);
    SerializeField(serializer, "Reverb Damping",
                   "[0..2] Specifies the high frequency damping that should be performed - this is a low-pass "
                   "filter performed on the samples that are fed to the reverb engine. The range of this "
                   "parameter is 0.0 to 2.0, relative to the playback frequency of the sample.",
                   reverbDamping);
    SerializeField(serializer, "Dry Level", "[0..1] Volume factor of the sound without reverb.", dryLevel);
    SerializeField(serializer, "Wet Level", "[0..1] Factor of the reverb sound.", wetLevel);
    // Applied after the last field, so the engine gets no half-read mix.
    if (serializer.IsReading())
        Apply();
}

void SoundSettings::Apply() const
{
    SoundEngine* engine = SoundEngine::GetInstance();
    engine->SetMasterReverb(reverbDecayTime, reverbPreDelay, reverbDamping);
    engine->SetReverbLevels(dryLevel, wetLevel);
}
