#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The railway game's two trains: each player's name, icon and filled wagons (1 filled, 0 empty).
class HudTrains : public UiBase
{
public:
    HudTrains() { Init(HUD_MOVIE("HudEisenbahn.swf"), true, true); }

    void SetPlayerName(bool secondPlayer, const Text& name)
    {
        SetWideString(secondPlayer ? "player2Name" : "player1Name", name);
    }
    void SetPlayerIcon(bool secondPlayer, std::uint32_t icon) { SetUInt(secondPlayer ? "playerIcon2" : "playerIcon1", icon); }
    void SetWagonFilled(bool secondPlayer, std::uint32_t wagon, bool filled)
    {
        SetIntElement(secondPlayer ? "train2" : "train1", wagon, filled ? 1 : 0);
    }
};
