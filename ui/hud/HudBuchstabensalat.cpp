/*
 * Bridges the letter board's movie and the game: setters write movie variables, and callback
 * strings come back through HandleCallback. Letter and position messages carry no value, so
 * NotifyRead fetches it from the movie before calling the delegate. Hotspot messages carry their
 * numbers in the text itself.
 */
#include "ui/hud/HudBuchstabensalat.h"

#include "ui/base/HotspotManager.h"
#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

namespace
{
constexpr const char* NEXT_HOTSPOT = "nextActiveHotspot:";
} // namespace

HudBuchstabensalat::HudBuchstabensalat()
{
    Init(HUD_MOVIE("HudBuchstabensalat.swf"), false, true);
}

void HudBuchstabensalat::SetLetterCorrect(bool correct)
{
    // The flag is written first because "resolve" runs on the movie's current variables.
    SetBool("isLetterCorrect", correct);
    CallMethod("resolve");
}

bool HudBuchstabensalat::IsPositionSolved(std::uint32_t position) const
{
    bool solved = false;
    GetBoolElement("resultArray", position, solved);
    return solved;
}

bool HudBuchstabensalat::HandleCallback(const String& message)
{
    if (message.Compare("letterSelected") == 0)
        NotifyRead("selectedLetter", onLetterSelected);
    else if (message.Compare("positionSelected") == 0)
        NotifyRead("selectedPosition", onPositionSelected);
    else if (message.StartsWith(NEXT_HOTSPOT))
        NextActiveHotspot(message);
    else if (message.Compare("UnregisterHotspots") == 0)
    {
        ClearHotspots();
        // The widget's own hotspots are cleared even when no manager exists.
        if (HotspotManager* manager = HotspotManager::GetInstance())
            manager->ClearHotspots();
    }
    else
        return false;
    return true;
}

void HudBuchstabensalat::NotifyRead(const char* name, const Delegate<void, std::int32_t>& delegate)
{
    // Starts at 0 because the read's result is not checked and the delegate is called regardless.
    std::int32_t value = 0;
    GetInt(name, value);
    HudCallbacks::Notify(delegate, value);
}

// "nextActiveHotspot:a:b": a after the first ':', b after the second.
void HudBuchstabensalat::NextActiveHotspot(const String& message)
{
    String rest;
    std::int32_t first = 0;
    if (!HudCallbacks::TextAfterSeparator(message, rest) || !HudCallbacks::NumberAfterSeparator(message, first))
        return;
    std::int32_t second = 0;
    // For "nextActiveHotspot:3:7", rest is "3:7", so this yields 7; without a second ':' second
    // stays 0 and the delegate is still called.
    HudCallbacks::NumberAfterSeparator(rest, second);
    HudCallbacks::Notify(onNextHotspot, first, second);
}
