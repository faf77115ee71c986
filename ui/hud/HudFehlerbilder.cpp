/*
 * Exchanges points with the picture movie as two-element arrays, x at index 0 and y at 1, and
 * forwards the player's confirmation.
 */
#include "ui/hud/HudFehlerbilder.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

HudFehlerbilder::HudFehlerbilder()
{
    Init(HUD_MOVIE("HudFehlerbilder.swf"), true, true);
}

void HudFehlerbilder::SetPlayerCoordinates(std::int32_t x, std::int32_t y)
{
    SetBool("playerHasSet", true);
    SetIntElement("playerCoordinates", 0, x);
    SetIntElement("playerCoordinates", 1, y);
}

void HudFehlerbilder::SetResolveCoordinates(std::int32_t x, std::int32_t y)
{
    SetIntElement("resolveCoordinates", 0, x);
    SetIntElement("resolveCoordinates", 1, y);
}

Vector2i HudFehlerbilder::GetPlayerCoordinates() const
{
    Vector2i point;
    GetIntElement("playerCoordinates", 0, point.x);
    GetIntElement("playerCoordinates", 1, point.y);
    return point;
}

bool HudFehlerbilder::HandleCallback(const String& message)
{
    if (message.Compare("confirmed") != 0)
        return false;
    // The message carries no point; an owner that needs the mark reads it with
    // GetPlayerCoordinates.
    HudCallbacks::Notify(onConfirmed);
    return true;
}
