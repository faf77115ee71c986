#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A broken-screen overlay: the movie alone.
class HudBrokenScreen : public UiBase
{
public:
    HudBrokenScreen() { Init(HUD_MOVIE("HudBrokenScreen.swf"), true, true); }
};
