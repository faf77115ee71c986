/*
 * Loads its movie on construction and passes the given text to the movie's "helpText".
 */
#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A short help text.
class HudQuickHelp : public UiBase
{
public:
    HudQuickHelp() { Init(HUD_MOVIE("HudQuickHelp.swf"), true, true); }

    void SetHelpText(const Text& text) { SetWideString("helpText", text); }
};
