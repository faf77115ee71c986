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
// its implementation (SetInstance); until then, and in programs without a game, this base answers
// none of them.
//
//   UiCharacter* moderator = ScreenWorld::Current().GetModerator();
class ScreenWorld : public Singleton<ScreenWorld, 4, 1>
{
public:
    virtual ~ScreenWorld() = default;

    // The installed implementation, or the base.
    static ScreenWorld& Current();

    // Not owned by the caller; null without one.
    virtual UiCharacter* GetModerator() const { return nullptr; }
    virtual UiCamera* GetGameCamera() const { return nullptr; }
    // Side 0 or 1.
    virtual UiCharacter* GetSideCharacter(std::int32_t /*side*/) const { return nullptr; }
    virtual VoiceOverPlayer* GetVoicePlayer(std::int32_t /*side*/) const { return nullptr; }
};
