#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// The time to reach, in the middle (layout 0) or at the top (layout 1) of the screen.
class HudTargetTime : public UiBase
{
public:
    explicit HudTargetTime(std::int32_t layout)
    {
        HudMovies::InitChoice(*this, {HUD_MOVIE("HudTargetTime.swf"), HUD_MOVIE("HudTargetTimeTop.swf")}, layout,
                              true, true);
    }

    void SetTargetTime(const Text& time) { SetWideString("targetTime", time); }
};
