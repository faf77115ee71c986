#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A signal lamp; it starts off.
class HudSignal : public UiBase
{
public:
    HudSignal()
    {
        Init(HUD_MOVIE("HudSignal.swf"), true, true);
        SetActive(false);
    }

    void SetActive(bool active) { SetBool("isActive", active); }
};
