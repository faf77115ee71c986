#include "ui/hud/HudKofferpacken.h"

#include "foundation/diagnostics/Log.h"
#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudCorrectIcon.h"
#include "ui/hud/HudMovies.h"

#include <algorithm>

HudKofferpacken::HudKofferpacken()
{
    Init(HUD_MOVIE("HudKofferPacken.swf"), true, true);
}

void HudKofferpacken::TriggerAiAnswer(std::int32_t answer)
{
    SetInt("aiButtonId", answer);
    CallMethod("triggerAnswer");
}

void HudKofferpacken::Shuffle()
{
    CallMethod("shuffle");
    for (std::uint32_t answer = 0; answer < ANSWER_COUNT; ++answer)
        SetIntElement("answerState", answer, 0);
}

void HudKofferpacken::SetCorrectIconVisible(std::int32_t answer, bool visible)
{
    HudCorrectIcon::SetVisible(*this, answer, visible);
}

std::int32_t HudKofferpacken::GetVisibleAnswers() const
{
    std::int32_t count = 0;
    GetInt("visibleAnswers", count);
    return count;
}

std::vector<std::int32_t> HudKofferpacken::GetAnswerOrder() const
{
    std::vector<std::int32_t> order(ANSWER_COUNT, 0);
    for (std::int32_t answer = 0; answer < ANSWER_COUNT; ++answer)
    {
        std::int32_t place = 0;
        GetIntElement("answerMapping", static_cast<std::uint32_t>(answer), place);
        if (place < 0 || place >= ANSWER_COUNT)
        {
            Log("HudKofferpacken::GetAnswerOrder: place %d of object %d is outside the list; ignored", place, answer);
            continue;
        }
        order[static_cast<std::size_t>(place)] = answer;
    }
    // The board has ANSWER_COUNT places: a larger or negative count is damage in the movie, and padding
    // the list up to it would let a wild number size the list and add places for objects that are not
    // there.
    order.resize(static_cast<std::size_t>(std::clamp(GetVisibleAnswers(), 0, ANSWER_COUNT)));
    return order;
}

std::int32_t HudKofferpacken::NextHotspot(std::int32_t index, std::int32_t direction) const
{
    return HotspotInDirection(index, direction);
}

bool HudKofferpacken::HandleCallback(const String& message)
{
    return HudCallbacks::NotifyNumberAfter(message, "triggerAnswer:", onAnswer);
}
