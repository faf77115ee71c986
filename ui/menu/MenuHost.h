#pragma once

#include "foundation/text/String.h"

#include <cstdint>

class MainMenuScreen;
class MenuStage;
class NamesTable;
class RandomGenerator;
class UiCharacter;

// What the main menu's screens may ask of the menu that holds them: its stage (slots, characters,
// lights, picking), its names table and draws, becoming the current screen, the camera flights that
// hold the input, the moderator's voice-overs, saving the profile and the start of a minigame.
//
//   MenuHost& menu = GetOwner();
//   const std::int32_t slot = menu.GetStage().PickCharacter(x, y);
//   menu.QueueNumberedVoiceOver("GEN_PLAYER_NUMBER_%02d.wav", 3);
class MenuHost
{
public:
    // What a screen asks for when no minigame is to start.
    static constexpr std::int32_t NO_START = -1;

    virtual MenuStage& GetStage() = 0;
    virtual const NamesTable& GetNames() const = 0;
    // The draws of the screens' voice-overs and comments.
    virtual RandomGenerator& GetRandomGenerator() const = 0;

    virtual void SetCurrentScreen(MainMenuScreen* screen) = 0;
    // The current screen is ready, no camera flight or save holds the input.
    virtual bool IsInteractive() const = 0;
    virtual void SetInteractive(bool interactive) = 0;
    // Flies the camera along the file's animation (no input until it arrives); jumpToEnd arrives at once.
    virtual void PlayCamera(const String& file, bool backwards, bool jumpToEnd) = 0;

    // A voice-over in the menu's queue; playToEnd: later ones wait for it; speaker: whose jaw moves (none
    // for an off-stage voice).
    virtual void QueueVoiceOver(const String& path, bool playToEnd, UiCharacter* speaker) = 0;
    // A moderator's line drawn from count numbered files: the format (from the voice-over folder, with
    // "%02d" for the number) gets a number from 1 to count.
    virtual void QueueNumberedVoiceOver(const char* fileFormat, std::int32_t count) = 0;
    // The game state waits for the queued voice-overs before it starts a game.
    virtual void SetWaitingForVoiceOver(bool waiting) = 0;

    // Saves the profile now, or once the running save has ended; the loading screen's logo shows while
    // the menu waits (fading in over logoFadeSeconds).
    virtual void SaveProfile(float logoFadeSeconds) = 0;
    // Blocks the menu behind the logo (shown at once) until the running save has ended.
    virtual void WaitForRunningSave() = 0;

    // The minigame to start (NO_START for none).
    virtual void SetStartRequest(std::int32_t minigame) = 0;

protected:
    ~MenuHost() = default;
};
