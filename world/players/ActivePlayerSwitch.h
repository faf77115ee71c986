#pragma once

class Player;

// How a player becomes the active one of the match (Player::SetActive): the minigame manager installs
// its switch, which marks the players' HUD panels and moves the cursor; until then, and in programs
// without a match, this base makes nothing active. Installed and used on the main thread.
//
//   ActivePlayerSwitch::Install(&manager);
//   player.SetActive();
//   ActivePlayerSwitch::Install(nullptr);
class ActivePlayerSwitch
{
public:
    virtual ~ActivePlayerSwitch() = default;

    virtual void SetActivePlayer(Player& /*player*/) {}

    // The installed switch, or the base.
    static ActivePlayerSwitch& Current();
    // Null puts the base back.
    static void Install(ActivePlayerSwitch* activeSwitch);
};
