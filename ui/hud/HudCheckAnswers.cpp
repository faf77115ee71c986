/*
 * Connects the answer grid's movie to its owner, leaving icon writes, selection movement and
 * callback parsing to shared helpers.
 */
#include "ui/hud/HudCheckAnswers.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudCorrectIcon.h"
#include "ui/hud/HudMovies.h"
#include "ui/hud/HudNavigation.h"

HudCheckAnswers::HudCheckAnswers()
{
    Init(HUD_MOVIE("HudCheckAnswers.swf"), true, true);
}

void HudCheckAnswers::SetCorrectIconVisible(std::int32_t answer, bool visible)
{
    HudCorrectIcon::SetVisible(*this, answer, visible);
}

std::int32_t HudCheckAnswers::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HudNavigation::Grid(GetHotspots(), index, direction);
}

bool HudCheckAnswers::HandleCallback(const String& message)
{
    // The number is passed on as the movie wrote it, without a shift to 0-based: "triggerAnswer:3"
    // calls onAnswer with 3.
    return HudCallbacks::NotifyNumberAfter(message, "triggerAnswer:", onAnswer);
}
