#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// A row of dice on the left or the right of the screen: how many show and their values.
class HudDice : public UiBase
{
public:
    explicit HudDice(bool left)
    {
        Init(left ? HUD_MOVIE("HudDiceLeft.swf") : HUD_MOVIE("HudDiceRight.swf"), true, true);
    }

    void SetVisibleDices(std::int32_t count) { SetInt("visibleDices", count); }
    void SetDiceValue(std::uint32_t dice, std::int32_t value) { SetIntElement("diceValues", dice, value); }
};
