#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>

class UiCamera;
class UiCharacter;
class VoiceOverPlayer;

// What the show intro needs of the minigame framework that owns it beyond the menus' interfaces
// (UiMiniGames, UiGameWorld, UiScene): the moderator character, the game camera, and per side the
// character that stands for the side (the team character of a side that plays as a team and has one,
// else the player's own character) and the player whose name the voice-overs speak. The game installs
// its implementation (SetInstance) at start-up, before any show can start; a show has all of them.
//
//   UiCharacter* moderator = ScreenWorld::Current().GetModerator();
class ScreenWorld : public Singleton<ScreenWorld, 4, 1>
{
public:
    virtual ~ScreenWorld() = default;

    // The installed implementation.
    static ScreenWorld& Current();

    // Not owned by the caller.
    virtual UiCharacter* GetModerator() const = 0;
    virtual UiCamera* GetGameCamera() const = 0;
    // Side 0 or 1.
    virtual UiCharacter* GetSideCharacter(std::int32_t side) const = 0;
    virtual VoiceOverPlayer* GetVoicePlayer(std::int32_t side) const = 0;
};
