/*
 * Loads the bar's movie, applies the skin and remembers each share sent.
 */
#include "ui/hud/HudPercent.h"

#include "ui/hud/HudMovies.h"

HudPercent::HudPercent(std::int32_t skin)
{
    Init(HUD_MOVIE("HudPercent.swf"), true, true);
    SetSkin(skin);
}

void HudPercent::SetPercent(float share)
{
    m_percent = share;
    SetFloat("percent", share);
}
