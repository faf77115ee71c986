/*
 * Sets the rules by which SoundManagerBase plays sounds here, with variants taken in turn, and
 * prepares each control's volume, reverb and loops.
 */
#include "audio/effects/SoundManager.h"

#include "audio/engine/SoundControl.h"

SoundManager::SoundManager()
    : SoundManagerBase(this, Rules{.owner = "SoundManager",
                                   .variants = VariantChoice::InTurn,
                                   .mergeWaiting = false,
                                   .releaseWhenStopped = false,
                                   .setUp = &SetUpControl})
{
}

float SoundManager::SetUpControl(SoundControl& control, std::uint32_t loopCount)
{
    control.SetVolume(FULL_VOLUME);
    control.SetReverbLevels(REVERB_SEND_LEVEL, REVERB_SEND_LEVEL);
    control.SetLoopCount(static_cast<std::int32_t>(loopCount));
    // The playing time over all loops: a length of 1.5 looped 4 times gives 6.
    return control.GetLength() * static_cast<float>(loopCount);
}

SoundControl* SoundManager::PlaySoundDelayed(const String& name, float delay, std::uint32_t loopCount)
{
    // The delay becomes a point on the manager's clock: 0.5 at clock 12 means 12.5.
    return PlaySoundAt(name, GetClock() + delay, loopCount);
}

void SoundManager::FadeAll(float duration, float targetVolume)
{
    for (SoundControl* control : GetActive())
        FadeTo(control, duration, targetVolume);
}
