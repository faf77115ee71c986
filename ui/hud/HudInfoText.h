/*
 * Loads its movie on construction and passes the given text to the movie's "infoText".
 */
#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A line of information text.
class HudInfoText : public UiBase
{
public:
    HudInfoText() { Init(HUD_MOVIE("HudInfoText.swf"), true, true); }

    void SetInfoText(const Text& text) { SetWideString("infoText", text); }
};
