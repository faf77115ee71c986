/*
 * Loads the card duel's movie, leaves selection moves to the base class's geometric search and
 * turns the movie's "selectedCard:" messages into onCardSelected calls.
 */
#include "ui/hud/HudKartenduell.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

HudKartenduell::HudKartenduell()
{
    Init(HUD_MOVIE("HudKartenduell.swf"), true, true);
}

std::int32_t HudKartenduell::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HotspotInDirection(index, direction);
}

bool HudKartenduell::HandleCallback(const String& message)
{
    return HudCallbacks::NotifyNumbered(message, "selectedCard:", 1, CARD_COUNT, onCardSelected);
}
