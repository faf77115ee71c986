/*
 * Runs the number pad: it loads the movie, moves the selection on the key grid and passes typed
 * values and the close request to the delegates.
 */
#include "ui/hud/HudNumPad.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"
#include "ui/hud/HudNavigation.h"

HudNumPad::HudNumPad(bool commaVisible)
{
    // Init is told not to call the movie's init function, which runs below once the comma setting
    // is in place.
    Init(HUD_MOVIE("HudNumPad.swf"), false, false);
    SetBool("isCommaVisible", commaVisible);
    CallFunction(INIT_FUNCTION);
}

std::int32_t HudNumPad::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HudNavigation::Grid(GetHotspots(), index, direction);
}

bool HudNumPad::HandleCallback(const String& message)
{
    if (message.Compare("closeNumPad") == 0)
    {
        HudCallbacks::Notify(onClose);
        return true;
    }
    if (!message.StartsWith("numPadValueChanged:"))
        return false;
    String value;
    // A message without a readable value notifies nobody but still counts as handled.
    if (HudCallbacks::TextAfterSeparator(message, value))
        HudCallbacks::Notify(onValueChanged, value);
    return true;
}
