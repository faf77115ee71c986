#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The two cards the card duel turns over.
class HudKartenReveal : public UiBase
{
public:
    HudKartenReveal() { Init(HUD_MOVIE("HudKartenReveal.swf"), true, true); }

    void SetCardPlayer1(std::int32_t card) { SetInt("cardPlayer1", card); }
    void SetCardPlayer2(std::int32_t card) { SetInt("cardPlayer2", card); }
};
