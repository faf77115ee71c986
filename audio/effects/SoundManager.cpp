#include "audio/effects/SoundManager.h"

SoundManager::SoundManager()
    : SoundManagerBase(Rules{.owner = "SoundManager",
                             .variants = VariantChoice::InTurn,
                             .mergeWaiting = false,
                             .releaseWhenStopped = false})
{
}

SoundControl* SoundManager::PlaySoundDelayed(const String& name, float delay, std::uint32_t loopCount)
{
    return PlaySoundAt(name, GetClock() + delay, loopCount);
}

void SoundManager::FadeAll(float duration, float targetVolume)
{
    for (SoundControl* control : GetActive())
        FadeTo(control, duration, targetVolume);
}
