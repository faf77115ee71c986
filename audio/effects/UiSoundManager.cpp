/*
 * Gives the shared manager the rules for interface sounds and the table of sounds registered at
 * start-up. PlaySound only turns a delay into a start time; queuing, starting and release happen
 * in the base class during its Update.
 */
#include "audio/effects/UiSoundManager.h"

#include "audio/engine/SoundControl.h"

namespace
{
constexpr const char* kGuiFolder = "[PP]/Common/Audio/Sfx/Gui/";
constexpr const char* kMapQuizFolder = "[PP]/Common/MiniGames/WoLiegtWasMiniGame/AudioSamples/";

struct DefaultSound
{
    const char* folder;
    const char* name;
};

constexpr DefaultSound kDefaultSounds[] = {
    {kGuiFolder, "sfx_buttonpress"},      {kGuiFolder, "sfx_buttonrollover"},    {kGuiFolder, "sfx_click"},
    {kGuiFolder, "sfx_ready"},            {kGuiFolder, "sfx_confirm"},           {kGuiFolder, "sfx_startgame"},
    {kGuiFolder, "sfx_popupopen"},        {kGuiFolder, "sfx_popupclose"},        {kGuiFolder, "sfx_presscharacter"},
    {kGuiFolder, "sfx_rollovercharacter"}, {kGuiFolder, "sfx_arrows"},           {kGuiFolder, "sfx_unlock"},
    {kMapQuizFolder, "sfx_place_pin"},    {kMapQuizFolder, "sfx_pin_result"},
};
} // namespace

UiSoundManager::UiSoundManager()
    : SoundManagerBase(this, Rules{.owner = "UiSoundManager",
                                   .variants = VariantChoice::AtRandom,
                                   .mergeWaiting = true,
                                   .releaseWhenStopped = true,
                                   .setUp = &SetUpControl})
{
}

float UiSoundManager::SetUpControl(SoundControl& control, std::uint32_t loopCount)
{
    control.SetReverbLevels(REVERB_SEND_LEVEL, REVERB_SEND_LEVEL);
    control.SetVolume(FULL_VOLUME);
    // Gives the timeline its end time: 0.4 s played three times lasts 1.2 s, while a loop count of
    // 0 gives 0, so an endless sound does not hold back what is queued after it.
    const float duration = control.GetLength() * static_cast<float>(loopCount);
    control.SetLoopCount(static_cast<std::int32_t>(loopCount));
    return duration;
}

SoundControl* UiSoundManager::PlaySound(const String& name, float delay, std::uint32_t loopCount)
{
    // The clock moves only in Update, so even a delay of 0 starts the sound at the next update,
    // not in this call.
    return PlaySoundAt(name, GetClock() + delay, loopCount);
}

void UiSoundManager::RegisterDefaultSounds()
{
    // Meant to run once: a second call would add the same files again as further variants.
    for (const DefaultSound& sound : kDefaultSounds)
        RegisterSound(sound.folder, sound.name);
}
