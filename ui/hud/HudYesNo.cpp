/*
 * Turns the movie's two button messages into one onAnswer call carrying true or false; others
 * return false.
 */
#include "ui/hud/HudYesNo.h"

#include "ui/hud/HudCallbacks.h"

bool HudYesNo::HandleCallback(const String& message)
{
    if (message.Compare("triggerYes") == 0)
        HudCallbacks::Notify(onAnswer, true);
    else if (message.Compare("triggerNo") == 0)
        HudCallbacks::Notify(onAnswer, false);
    else
        return false;
    return true;
}
