#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// The frame of the catching game: the movie alone.
class HudFangenFrame : public UiBase
{
public:
    HudFangenFrame() { Init(HUD_MOVIE("HudFangenFrame.swf"), true, true); }
};
