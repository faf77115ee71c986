#pragma once

#include "audio/effects/SoundManagerBase.h"
#include "foundation/core/Singleton.h"

// The sounds of the menus and the heads-up display: button presses and roll-overs, pop-ups, character
// selection, unlocking and the map quiz's pins. The program has one, made, published (SetInstance) and
// deleted by the application, which registers the GUI sounds and updates it every frame; the Flash
// screens and widgets play through PlaySound. Unlike SoundManager it draws a variant at random each
// time, does not queue a sound whose file already waits on the timeline, and releases a control as soon
// as it reports stopped.
//
//   UiSoundManager::GetInstance()->PlaySound("sfx_buttonpress", 0.0f, 1);
//
// An owner-published singleton (kind 1), though not among the engine's list of them: the application
// creates it in its start-up and deletes it at teardown, which a singleton made on first use and
// deleted at process exit could not be.
class UiSoundManager : public SoundManagerBase<UiSoundManager>, public Singleton<UiSoundManager, 4, 1>
{
public:
    UiSoundManager();

    // Starts at the timeline's clock plus the delay.
    SoundControl* PlaySound(const String& name, float delay, std::uint32_t loopCount);
    // The GUI sounds from "[PP]/Common/Audio/Sfx/Gui/" and the map quiz's two from its own folder.
    void RegisterDefaultSounds();

private:
    static float SetUpControl(SoundControl& control, std::uint32_t loopCount);
};
