/*
 * Steers the sorting board's movie and reports the words and markers picked in it. Indices from
 * the game are raised by one on the way out.
 */
#include "ui/hud/HudSortieren.h"

#include "foundation/diagnostics/Log.h"
#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

HudSortieren::HudSortieren()
{
    Init(HUD_MOVIE("HudSortieren.swf"), true, true);
}

void HudSortieren::SortCorrectAnswer()
{
    // The order matters: the movie is told to take the correct answer, then to sort it, and only
    // then to resolve it.
    CallMethod("sortCorrectAnswer");
    CallMethod("sortAnswer");
    ResolveAnswer(true);
}

void HudSortieren::ResolveAnswer(bool correct)
{
    // The outcome is written first so that the movie has it when resolveAnswer runs.
    SetBool("isAnswerCorrect", correct);
    CallMethod("resolveAnswer");
}

void HudSortieren::SetSelection(std::int32_t answer, std::int32_t marker)
{
    // Words 0 to 7 become 1 to 8, and NO_ANSWER (-1) becomes 0.
    SetInt("selectedAnswer", answer + 1);
    SetInt("selectedMarker", marker + 1);
}

void HudSortieren::SetCorrectAnswerSlot(std::int32_t slot)
{
    SetInt("correctAnswerSlot", slot + 1);
}

void HudSortieren::SetDescriptorTexts(const Text& first, const Text& second)
{
    SetWideStringElement("descriptorText", 0, first);
    SetWideStringElement("descriptorText", 1, second);
}

std::int32_t HudSortieren::GetSlotPosition(std::uint32_t marker) const
{
    std::int32_t answer = NO_ANSWER;
    GetIntElement("slotPositions", marker, answer);
    return answer;
}

bool HudSortieren::HandleCallback(const String& message)
{
    // Markers are tried only if the message was no word selection; one that matches neither is
    // left unhandled and unlogged.
    if (!HudCallbacks::NotifyNumbered(message, "selectAnswer:", 1, ANSWER_COUNT, onAnswerSelected) &&
        !HudCallbacks::NotifyNumbered(message, "selectMarker:", 1, MARKER_COUNT, onMarkerSelected))
        return false;
    Log("DoFlashCallback: %s", message.GetCString());
    return true;
}
