/*
 * Writes two stopwatch readings and their active marks into one movie; a mark is followed by an
 * immediate update, a reading is not.
 */
#include "ui/hud/HudTime.h"

#include "ui/hud/HudMovies.h"
#include "ui/hud/HudTimeFormat.h"

HudTime::HudTime()
{
    Init(HUD_MOVIE("HudTime.swf"), true, true);
}

void HudTime::SetActive(bool secondClock, bool active)
{
    SetBool(secondClock ? "isTime2Active" : "isTime1Active", active);
    UiBase::Update();
}

void HudTime::SetTime(bool secondClock, float seconds)
{
    SetChars(secondClock ? "time2" : "time1", HudTimeFormat::Stopwatch(seconds).GetCString());
}
