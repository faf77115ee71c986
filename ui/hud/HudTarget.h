#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A target overlay: the movie alone.
class HudTarget : public UiBase
{
public:
    HudTarget() { Init(HUD_MOVIE("HudTarget.swf"), true, true); }
};
