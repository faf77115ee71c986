/*
 * Loads a movie chosen by its owner and hands over its callbacks unfiltered.
 */
#include "ui/hud/HudGeneric.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

HudGeneric::HudGeneric(const String& name, bool isPath, bool visible)
{
    Init(isPath ? name : String(HUD_MOVIE("")) + name + String(".swf"), visible, true);
}

bool HudGeneric::HandleCallback(const String& message)
{
    HudCallbacks::Notify(onCallback, message);
    // Every message counts as handled, even with no delegate bound.
    return true;
}
