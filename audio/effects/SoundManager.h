#pragma once

#include "audio/effects/SoundManagerBase.h"

// A minigame's named sound effects. Each minigame owns one and updates it every frame (four times the
// frame time while fast-forwarding). A name's variants play in turn and are reshuffled after each cycle,
// so the same file does not come twice in a row; finished controls are released once they have played
// past their start.
//
//   SoundManager sounds;
//   sounds.RegisterSound("[PP]/Common/Audio/Sfx/Gui/", "sfx_ffw_start");
//   sounds.PlaySoundDelayed("sfx_ffw_start", 0.0f, 1);
//   sounds.PlaySoundQueued("sfx_ffw_loop", 0.0f, 0);   // endless, after the start sound
//   sounds.Update(dt);
class SoundManager : public SoundManagerBase<SoundManager>
{
public:
    SoundManager();

    // Starts at the timeline's clock plus the delay: the common way to play a sound.
    SoundControl* PlaySoundDelayed(const String& name, float delay, std::uint32_t loopCount);
    // FadeTo for every started control.
    void FadeAll(float duration, float targetVolume);

private:
    static float SetUpControl(SoundControl& control, std::uint32_t loopCount);
};
