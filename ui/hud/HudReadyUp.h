#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// The ready-up title every minigame shows before it starts.
class HudReadyUp : public UiBase
{
public:
    HudReadyUp() { Init(HUD_MOVIE("HudReadyUp.swf"), true, true); }

    void SetTitleText(const Text& text) { SetWideString("titleText", text); }
};
