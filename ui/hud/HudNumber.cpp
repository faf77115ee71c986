/*
 * Shows a number or short text in one of two movies, chosen by size.
 */
#include "ui/hud/HudNumber.h"

#include "foundation/text/Text.h"
#include "ui/hud/HudMovies.h"

HudNumber::HudNumber(std::int32_t size)
{
    HudMovies::InitChoice(*this, {HUD_MOVIE("HudNumber.swf"), HUD_MOVIE("HudNumberSmall.swf")}, size, true, true);
}

void HudNumber::SetNumberInt(std::int32_t number)
{
    SetNumber(Text(number));
}
