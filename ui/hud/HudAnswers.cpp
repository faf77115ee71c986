/*
 * Passes the answers' texts, states, icons and locks to the movie as array elements indexed by
 * answer, and turns the movie's messages into onAnswer calls. A message goes first to the common
 * commands, then if needed to HandleCallback, and in either case on to the callback delegate.
 */
#include "ui/hud/HudAnswers.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"
#include "ui/hud/HudNavigation.h"

HudAnswers::HudAnswers(std::int32_t layout)
{
    HudMovies::InitChoice(*this, {HUD_MOVIE("HudAnswers.swf"), HUD_MOVIE("HudAnswersThin.swf")}, layout, true, true);
}

void HudAnswers::SetAnswerText(std::uint32_t answer, const Text& text)
{
    SetWideStringElement("answerTexts", answer, text);
}

void HudAnswers::SetAnswerState(std::uint32_t answer, std::int32_t state)
{
    SetIntElement("answerState", answer, state);
}

void HudAnswers::SetAnswerIcons(std::uint32_t answer, std::int32_t first, std::int32_t second)
{
    SetIntElement("firstAnswerIcons", answer, first);
    SetIntElement("secondAnswerIcons", answer, second);
}

void HudAnswers::SetAnswerLocked(std::uint32_t answer, bool locked)
{
    SetBoolElement("answerLocked", answer, locked);
}

std::int32_t HudAnswers::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HudNavigation::Stacked(GetHotspots(), index, direction);
}

void HudAnswers::OnFlashCallback(const String& message)
{
    // The result is kept because the delegate must hear handled messages too; for an answer,
    // onAnswer has already run by then.
    const bool handled = HandleCommonCallbackShifted(message, HOTSPOT_SHIFT_X) || HandleCallback(message);
    // The game that shows the answers hears their messages as it hears every HUD widget's.
    NotifyCallbackDelegate(message);
    if (!handled)
        LogUnhandledCallback(message);
}

bool HudAnswers::HandleCallback(const String& message)
{
    // "triggerAnswer1" reaches onAnswer as 0 and "triggerAnswer4" as 3.
    return HudCallbacks::NotifyNumbered(message, "triggerAnswer", 1, ANSWER_COUNT, onAnswer);
}
